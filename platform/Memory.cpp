#include "platform/Memory.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Memory {

void ReturnLargeBlocksToSystem()
{
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it after each freed picture, which
    // would put the next pictures on the heap, where freed space is rarely given back.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace Memory
