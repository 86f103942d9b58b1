// Rounding to a number of decimals the way it is done by hand: halves go
// upward (toward +infinity).
#pragma once

#include "formula/weigh.h"
#include "numeric/extended.h"

namespace formasse {

// value rounded to places decimals, in extended precision and not narrowed:
// every caller stores the result (or its negation) to single precision.
Extended round_to_places(float value, int places);

}  // namespace formasse
