#include "platform/fpu.h"

#include <cmath>

#include "platform/console.h"

namespace formasse {

float to_single(long double v) {
    float f = static_cast<float>(v);
    if (std::isinf(f)) overflow_stop();
    return f;
}

void overflow_stop() {
    err_write_text("Floating point error: Overflow.\n");
    err_write_text("Abnormal program termination\n");
    process_exit(3);
}

}  // namespace formasse
