#include "platform/arguments.h"

namespace formasse {

// The shell split the command line already.
std::vector<std::string> program_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace formasse
