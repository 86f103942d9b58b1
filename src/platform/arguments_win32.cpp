#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/arguments.h"
#include "platform/command_line.h"

namespace formasse {

namespace {
std::vector<std::string> arguments;
std::vector<const char*> argument_texts;
}  // namespace

// The C runtime's own argv follows the Microsoft rules (2n backslashes
// before a quote, doubled quotes); the tool splits the raw line itself so
// that an argument means what it meant on DOS.
const char* const* program_arguments(int& argc, char** argv) {
    arguments.assign(1, argc > 0 ? std::string(argv[0]) : std::string());
    for (std::string& a : split_command_line(skip_program_token(GetCommandLineA()))) {
        arguments.push_back(std::move(a));
    }
    argument_texts.clear();
    for (const std::string& a : arguments) argument_texts.push_back(a.c_str());
    argc = static_cast<int>(argument_texts.size());
    return argument_texts.data();
}

}  // namespace formasse
