// Real substances, from water to insulin, for the scans and benchmarks
// that want formulas as people weigh them.
#pragma once

#include <cstddef>

namespace formasse_test {

// Real substances, from water to insulin: salts with their water of
// crystallisation, complexes, minerals, organic and biological molecules.
extern const char* const compounds[];
extern const std::size_t compound_count;

}  // namespace formasse_test
