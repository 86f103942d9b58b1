#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/memory.h"

namespace formasse {

void make_resident(void* start, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    // Linux 5.14 and later; an older kernel refuses the advice and the
    // pages come one fault at a time, as without it.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(start) + size;
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)size;
#endif
}

}  // namespace formasse
