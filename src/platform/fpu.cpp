/*
 * Narrows long double to float, stopping when the result is infinite.
 */
#include "platform/fpu.h"

#include <cmath>

namespace formasse {

float to_single(long double v) {
    float f = static_cast<float>(v);
    if (std::isinf(f)) overflow_stop();
    return f;
}

}  // namespace formasse
