#include "platform/arguments.h"

namespace formasse {

// The page hands over the arguments split already.
const char* const* program_arguments(int&, char** argv) { return argv; }

}  // namespace formasse
