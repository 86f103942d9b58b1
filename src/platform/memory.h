// Memory that a run is about to fill.
#pragma once

#include <cstddef>

namespace formasse {

// Backs the pages of [start, start + size) with memory at once where the
// system can, in one call instead of a page fault on the first write to
// each page; does nothing where it cannot. The contents stay as they are.
void make_resident(void* start, std::size_t size);

}  // namespace formasse
