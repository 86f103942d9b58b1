/*
 * Narrows an extended value to float and stops on an infinite result.
 */
#include "runtime/single_store.h"

#include <cmath>

namespace formasse {

bool overflow_ends_formula = false;

float to_single(Extended v) {
    const float f = narrow(v);
    if (std::isinf(f)) overflow_stop();
    return f;
}

}  // namespace formasse
