// Compiled into the standalone application only: a plug-in leaves its host's allocator alone.
//
// The pedal's images are large blocks (several MB each at big window scales) that are freed and
// made again at another size on every resize, theme change and panel. glibc raises its mmap
// threshold to the size of any mapped block that is freed; after that such images come from the
// heap, where small allocations made meanwhile pin the holes they leave, and over a rehearsal of
// resizing the process keeps tens of MB it no longer uses. A fixed threshold keeps every large
// block in a mapping of its own, given back to the system as soon as its image goes.
#include <cstdlib> // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>

namespace
{
constexpr int kLargeBlockBytes = 128 * 1024; // glibc's own starting threshold

[[maybe_unused]] const bool largeBlocksMapped = mallopt (M_MMAP_THRESHOLD, kLargeBlockBytes) == 1;
} // namespace
#endif
