#include "platform/fpu.h"

namespace formasse {

// WebAssembly arithmetic always rounds to nearest; there is no mode to set.
void fpu_init() {}

}  // namespace formasse
