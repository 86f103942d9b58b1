#include "platform/arguments.h"

namespace formasse {

// The shell split the command line already.
const char* const* program_arguments(int&, char** argv) { return argv; }

}  // namespace formasse
