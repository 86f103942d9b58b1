#include "platform/memory.h"

namespace formasse {

// WebAssembly memory is backed when it grows; there is nothing to ask for.
void make_resident(void*, std::size_t) {}

}  // namespace formasse
