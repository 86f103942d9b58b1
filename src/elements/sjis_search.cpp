#include "elements/sjis_search.h"

#include <cstring>

#include "text/lead_bytes.h"

namespace formasse {

namespace {

// Walks s character by character; returns the first match, or the last
// one when want_last is set.
const char* mbs_walk(const char* s, char c, bool want_last) {
    const char* found = nullptr;
    const char* p = s;
    while (*p != '\0') {
        if (is_lead_byte(static_cast<unsigned char>(*p))) {
            // A lead byte with nothing after it ends the string.
            if (p[1] == '\0') break;
            p += 2;
            continue;
        }
        if (*p == c) {
            if (!want_last) return p;
            found = p;
        }
        ++p;
    }
    return found;
}

}  // namespace

const char* mbs_find_first(const char* s, char c) { return mbs_walk(s, c, false); }

const char* mbs_find_last(const char* s, char c) { return mbs_walk(s, c, true); }

char* remove_char(char* text, char c) {
    char* p;
    while ((p = mbs_find_first(text, c)) != nullptr) {
        std::memmove(p, p + 1, std::strlen(p + 1) + 1);
    }
    return text;
}

}  // namespace formasse
