/*
 * Splits a command line in one forward pass into room the caller supplies, allocating nothing; a
 * separate scan with a simpler quote rule skips the program's own token.
 */
#include "text/command_line.h"

namespace formasse {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::size_t split_command_line(const char* line, char* text) {
    std::size_t count = 0;
    const char* p = line;
    for (;;) {
        while (is_blank(*p)) ++p;
        if (*p == '\0') return count;
        bool quoted = false;
        while (*p != '\0' && (quoted || !is_blank(*p))) {
            // Tested before the plain quote, so that a\"b gives a"b and leaves quoted alone.
            // Reading p[1] stays in bounds because p[0] is not the zero byte.
            if (p[0] == '\\' && p[1] == '"') {
                *text++ = '"';
                p += 2;
            } else if (*p == '"') {
                quoted = !quoted;
                ++p;
            } else {
                *text++ = *p++;
            }
        }
        // The blank or the end that ended the argument makes room for its
        // zero byte.
        *text++ = '\0';
        ++count;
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
