#pragma once

#include <cstddef>

// Counts heap use on the calling thread while a ScopedAllocationCount is alive: every form
// of global operator new and delete (plain, array, sized, aligned, nothrow) and, on glibc
// builds without a sanitizer, malloc, calloc, realloc and free as well. Other threads (the
// message thread, timers) are never counted.
//
//     gravelo::test::ScopedAllocationCount count;
//     processor.processBlock (buffer, midi);
//     EXPECT_EQ (count.allocations(), 0u);
namespace gravelo::test
{
class ScopedAllocationCount
{
public:
    ScopedAllocationCount() noexcept;
    ~ScopedAllocationCount() noexcept;

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

    // Allocations (new, malloc, calloc, realloc) and releases (delete, free) so far.
    std::size_t allocations() const noexcept;
    std::size_t deallocations() const noexcept;

private:
    std::size_t allocationsAtStart, deallocationsAtStart;
};

// True when the C allocation functions are watched too, not only operator new/delete.
bool watchesMalloc() noexcept;
} // namespace gravelo::test
