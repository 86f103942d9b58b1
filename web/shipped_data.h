// The element data file shipped with the tool, built into the page, which
// has no directory to find it in.
#pragma once

#include <cstddef>

namespace formasse {

extern const char shipped_data[];
extern const std::size_t shipped_data_size;

}  // namespace formasse
