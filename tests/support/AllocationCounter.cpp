/*
 * Replaces every global operator new and delete, and on glibc builds without a sanitizer also
 * malloc, calloc, realloc and free, with wrappers that bump thread-local counters and then call
 * the C allocator. The counters only move while watchDepth on the calling thread is above zero.
 * ScopedAllocationCount raises that depth for its lifetime and records the counts it started from,
 * so allocations() and deallocations() report differences since it was made. When malloc is
 * wrapped, raw allocation goes to glibc's __libc_* entry points, so one operator new is never
 * counted twice by also passing through the replaced malloc.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// The C allocator is only wrapped where its own entry points can be reached (glibc) and no
// sanitizer brings its own allocator.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define GRAVELO_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GRAVELO_TEST_SANITIZED 1
#endif
// ThreadSanitizer's runtime defines the global operator new and delete itself, so under it
// nothing is replaced and nothing counted; the allocation tests run in the other builds.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define GRAVELO_TEST_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define GRAVELO_TEST_TSAN 1
#endif
#if defined(__GLIBC__) && ! defined(GRAVELO_TEST_SANITIZED)
// Only glibc exposes the __libc_* entry points the wrappers forward to, and a sanitizer brings its
// own malloc, so wrapping is skipped in those builds.
#define GRAVELO_TEST_WATCH_MALLOC 1
#else
#define GRAVELO_TEST_WATCH_MALLOC 0
#endif

#if GRAVELO_TEST_WATCH_MALLOC
extern "C"
{
    // Declared by hand because glibc's headers do not declare these internal entry points.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}
#endif

namespace
{
// Plain thread-locals with constant initialisation in static TLS: safe to touch from
// inside malloc, even while a thread is being set up.
#if defined(__GNUC__)
#define GRAVELO_STATIC_TLS __attribute__ ((tls_model ("initial-exec")))
#else
#define GRAVELO_STATIC_TLS
#endif
// A depth rather than a flag, so that with nested scopes on one thread counting goes on until the
// outermost one ends.
thread_local int watchDepth GRAVELO_STATIC_TLS = 0;
// Never reset: each scope reads the difference from the value it saw at construction.
thread_local std::size_t allocationCount GRAVELO_STATIC_TLS = 0;
thread_local std::size_t deallocationCount GRAVELO_STATIC_TLS = 0;

void noteAllocation() noexcept
{
    if (watchDepth > 0)
        ++allocationCount;
}

void noteDeallocation() noexcept
{
    if (watchDepth > 0)
        ++deallocationCount;
}

void* rawAllocate (std::size_t size) noexcept
{
#if GRAVELO_TEST_WATCH_MALLOC
    // Zero is raised to one byte so that a zero-size new still gets a distinct non-null pointer.
    return __libc_malloc (size == 0 ? 1 : size);
#else
    return std::malloc (size == 0 ? 1 : size);
#endif
}

void* rawAllocateAligned (std::size_t size, std::size_t alignment) noexcept
{
    // posix_memalign rejects alignments below sizeof(void*); for example, a request for 4-byte
    // alignment on a 64-bit target becomes 8.
    if (alignment < sizeof (void*))
        alignment = sizeof (void*);
#if GRAVELO_TEST_WATCH_MALLOC
    return __libc_memalign (alignment, size == 0 ? 1 : size);
#else
    void* p = nullptr;
    return posix_memalign (&p, alignment, size == 0 ? 1 : size) == 0 ? p : nullptr;
#endif
}

void rawFree (void* p) noexcept
{
#if GRAVELO_TEST_WATCH_MALLOC
    __libc_free (p);
#else
    std::free (p);
#endif
}

void* allocateOrThrow (std::size_t size)
{
    // Counted before the attempt, so an allocation that fails and throws bad_alloc still counts.
    noteAllocation();
    if (void* p = rawAllocate (size))
        return p;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    if (void* p = rawAllocateAligned (size, static_cast<std::size_t> (alignment)))
        return p;
    throw std::bad_alloc();
}

void* allocateNoThrow (std::size_t size) noexcept
{
    noteAllocation();
    return rawAllocate (size);
}

void* allocateAlignedNoThrow (std::size_t size, std::align_val_t alignment) noexcept
{
    noteAllocation();
    return rawAllocateAligned (size, static_cast<std::size_t> (alignment));
}

void release (void* p) noexcept
{
    // Deleting a null pointer is not counted, matching the null check in free below.
    if (p == nullptr)
        return;
    noteDeallocation();
    rawFree (p);
}
} // namespace

namespace gravelo::test
{
// The starting counts are read before the depth rises, so the constructor itself adds nothing to
// the difference.
ScopedAllocationCount::ScopedAllocationCount() noexcept
    : allocationsAtStart (allocationCount), deallocationsAtStart (deallocationCount)
{
    ++watchDepth;
}

ScopedAllocationCount::~ScopedAllocationCount() noexcept
{
    --watchDepth;
}

std::size_t ScopedAllocationCount::allocations() const noexcept
{
    // Unsigned difference; for example, 7 at the start and 10 now gives 3.
    return allocationCount - allocationsAtStart;
}

std::size_t ScopedAllocationCount::deallocations() const noexcept
{
    return deallocationCount - deallocationsAtStart;
}

bool watchesMalloc() noexcept
{
    return GRAVELO_TEST_WATCH_MALLOC != 0;
}
} // namespace gravelo::test

//==============================================================================
// Replacements of the global allocation functions for the whole test program.
#if ! defined(GRAVELO_TEST_TSAN)
void* operator new (std::size_t size)
{
    return allocateOrThrow (size);
}
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow (size); }
void* operator new (std::size_t size, std::align_val_t al) { return allocateAlignedOrThrow (size, al); }
void* operator new[] (std::size_t size, std::align_val_t al) { return allocateAlignedOrThrow (size, al); }
void* operator new (std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept { return allocateAlignedNoThrow (size, al); }
void* operator new[] (std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept { return allocateAlignedNoThrow (size, al); }

// Size and alignment arguments are ignored: memory from __libc_malloc, __libc_memalign, malloc and
// posix_memalign can all be released by the same free.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
#endif

#if GRAVELO_TEST_WATCH_MALLOC
// These definitions take the place of the C library's own, so allocations that JUCE or other
// libraries make on a watched thread are counted too.
extern "C"
{
    void* malloc (std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size) noexcept
    {
        // Each realloc call counts as one allocation, whatever it does with p.
        noteAllocation();
        return __libc_realloc (p, size);
    }

    void free (void* p) noexcept
    {
        // free(nullptr) is not counted, but it is still passed on to glibc.
        if (p != nullptr)
            noteDeallocation();
        __libc_free (p);
    }
}
#endif
