/*
 * Builds an argv-style array from the system's single command line, or passes argv through when
 * there is none, and converts one argument to UTF-8 by collecting the pieces the platform emits.
 */
#include "runtime/arguments.h"

#include <cstdlib>
#include <cstring>

#include "os/os.h"
#include "text/command_line.h"

namespace formasse {

const char* const* program_arguments(int& argc, char** argv) {
    const char* line = raw_command_line();
    if (line == nullptr) return argv;
    const char* rest = skip_program_token(line);
    // Kept for the whole run; a command line is 32 KB at most.
    char* text = static_cast<char*>(std::malloc(std::strlen(rest) + 1));
    const std::size_t count = text != nullptr ? split_command_line(rest, text) : 0;
    const char** args = static_cast<const char**>(std::malloc((count + 2) * sizeof(const char*)));
    if (text == nullptr || args == nullptr) std::abort();
    args[0] = argc > 0 ? argv[0] : "";
    const char* next = text;
    // The arguments lie end to end in text, each with its NUL: after a five-character first one,
    // the second starts at text + 6.
    for (std::size_t i = 1; i <= count; ++i) {
        args[i] = next;
        next += std::strlen(next) + 1;
    }
    args[count + 1] = nullptr;
    argc = static_cast<int>(count + 1);
    return args;
}

namespace {

// The emit callback takes no context pointer, so the target string is passed through this
// variable; calls must not overlap.
std::string* utf8_target;

void add_to_target(const char* bytes, std::size_t n) { utf8_target->append(bytes, n); }

}  // namespace

void argument_in_utf8(const char* arg, std::string& out) {
    // Cleared first because the callback appends, and may not be called at all; arg must not point
    // into out.
    out.clear();
    utf8_target = &out;
    raw_user_bytes_in_utf8(arg, std::strlen(arg), add_to_target);
    utf8_target = nullptr;
}

}  // namespace formasse
