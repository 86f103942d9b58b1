#include "formula/round.h"

#include "runtime/single_store.h"

namespace formasse {

std::int16_t decimal_places = default_decimal_places;

Extended round_to_places(float value, int places) {
    // 10 to the places as a product of tens: exact in a double for every
    // number of decimals, the same value pow() gives, without pow's code
    // and tables in the static program.
    double scale = 1.0;
    for (int i = 0; i < places; ++i) scale *= 10.0;
    const Extended ten_to_places = extend(scale);
    // t is held in single precision: from 2^24 upward it has no fraction
    // left, and floor and ceil then change nothing.
    const float t = to_single(ten_to_places * extend(value));
    const float f = to_single(floor(extend(t)));
    float r = f;
    if (extend(t) - extend(f) >= extend(0.5)) r = to_single(ceil(extend(t)));
    return extend(r) / ten_to_places;
}

}  // namespace formasse
