#include "formula/round.h"

#include <cmath>

#include "platform/fpu.h"

namespace formasse {

std::int16_t decimal_places = 1;

long double round_to_places(float value, int places) {
    // 10 to the places as a product of tens: exact in a double for every
    // number of decimals, the same value pow() gives, without pow's code
    // and tables in the static program.
    double scale = 1.0;
    for (int i = 0; i < places; ++i) scale *= 10.0;
    // t is held in single precision: from 2^24 upward it has no fraction
    // left, and floor and ceil then change nothing.
    const float t = to_single(static_cast<long double>(scale) * value);
    const float f = to_single(std::floor(static_cast<long double>(t)));
    float r = f;
    if (static_cast<long double>(t) - f >= 0.5L) r = to_single(std::ceil(static_cast<long double>(t)));
    return static_cast<long double>(r) / scale;
}

}  // namespace formasse
