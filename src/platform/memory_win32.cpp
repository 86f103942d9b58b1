#include "platform/memory.h"

namespace formasse {

// Windows commits a program's data at load time; there is nothing to ask.
void make_resident(void*, std::size_t) {}

}  // namespace formasse
