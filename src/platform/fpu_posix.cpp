#include "platform/fpu.h"

namespace formasse {

// Linux on x86-64 starts every process with the x87 unit at 64-bit
// precision and round-to-nearest, which is what the arithmetic needs.
void fpu_init() {}

}  // namespace formasse
