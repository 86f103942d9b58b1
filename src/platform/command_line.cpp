/*
 * Cuts a raw command line into arguments at blanks outside double quotes. skip_program_token
 * passes over the leading program token, and split_command_line takes what follows.
 */
#include "platform/command_line.h"

namespace formasse {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> split_command_line(const char* line) {
    std::vector<std::string> args;
    const char* p = line;
    for (;;) {
        while (is_blank(*p)) ++p;
        if (*p == '\0') return args;
        std::string arg;
        bool quoted = false;
        while (*p != '\0' && (quoted || !is_blank(*p))) {
            // Only a backslash right before a quote is special: \\" gives one backslash and a
            // literal quote, and leaves the quoting state alone.
            if (p[0] == '\\' && p[1] == '"') {
                arg += '"';
                p += 2;
            } else if (*p == '"') {
                quoted = !quoted;
                ++p;
            } else {
                arg += *p++;
            }
        }
        // A bare "" still yields an empty argument.
        args.push_back(arg);
    }
}

const char* skip_program_token(const char* line) {
    const char* p = line;
    while (is_blank(*p)) ++p;
    bool quoted = false;
    while (*p != '\0' && (quoted || !is_blank(*p))) {
        if (*p == '"') quoted = !quoted;
        ++p;
    }
    return p;
}

}  // namespace formasse
