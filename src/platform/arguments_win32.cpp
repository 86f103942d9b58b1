#include <windows.h>

#include <utility>

#include "platform/arguments.h"
#include "platform/command_line.h"

namespace formasse {

// The C runtime's own argv follows the Microsoft rules (2n backslashes
// before a quote, doubled quotes); the tool splits the raw line itself so
// that an argument means what it meant on DOS.
std::vector<std::string> program_arguments(int argc, char** argv) {
    std::vector<std::string> args{argc > 0 ? std::string(argv[0]) : std::string()};
    for (std::string& a : split_command_line(skip_program_token(GetCommandLineA()))) {
        args.push_back(std::move(a));
    }
    return args;
}

}  // namespace formasse
