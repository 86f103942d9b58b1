// Rounding to a number of decimals the way it is done by hand: halves go
// upward (toward +infinity).
#pragma once

#include <cstdint>

#include "numeric/extended.h"

namespace formasse {

// The number of decimals, 0 to 6; set once by the command line, and the
// default where it gives none.
extern std::int16_t decimal_places;
constexpr std::int16_t default_decimal_places = 1;

// value rounded to places decimals, in extended precision and not narrowed:
// every caller stores the result (or its negation) to single precision.
Extended round_to_places(float value, int places);

}  // namespace formasse
