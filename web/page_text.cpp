#include "page_text.h"

#include <cstdlib>
#include <cstring>

#include "text/utf8.h"

namespace formasse {

namespace {

// The length of the UTF-8 character s starts with when it may stand in a
// JSON string as it is, or 0.
std::size_t plain_json_length(const char* s, std::size_t n) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == '"' || c == '\\' || c < 0x20) return 0;
    return utf8_length(s, n);
}

}  // namespace

void text_clear(PageText& t) {
    t.size = 0;
    if (t.bytes != nullptr) t.bytes[0] = '\0';
}

void text_add(PageText& t, const char* s, std::size_t n) {
    if (t.size + n + 1 > t.room) {
        std::size_t room = t.room < 256 ? 256 : t.room;
        while (room < t.size + n + 1) room *= 2;
        char* grown = static_cast<char*>(std::realloc(t.bytes, room));
        // Out of memory: the page's module has nothing to go on with.
        if (grown == nullptr) std::abort();
        t.bytes = grown;
        t.room = room;
    }
    std::memcpy(t.bytes + t.size, s, n);
    t.size += n;
    t.bytes[t.size] = '\0';
}

void text_add(PageText& t, const char* s) { text_add(t, s, std::strlen(s)); }

void text_add_number(PageText& t, std::size_t n) {
    char digits[24];
    std::size_t i = sizeof digits;
    do {
        digits[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    text_add(t, digits + i, sizeof digits - i);
}

void text_add_json(PageText& t, const char* s, std::size_t n) {
    static const char hex[] = "0123456789abcdef";
    text_add(t, "\"", 1);
    std::size_t i = 0;
    while (i < n) {
        // The characters that need no escape go in one piece: a string is
        // mostly those, and the page's working is thousands of strings.
        std::size_t end = i;
        while (end < n) {
            const std::size_t k = plain_json_length(s + end, n - end);
            if (k == 0) break;
            end += k;
        }
        text_add(t, s + i, end - i);
        if (end == n) break;
        i = end;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            const char escaped[] = {'\\', static_cast<char>(c)};
            text_add(t, escaped, 2);
        } else if (c < 0x20) {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            text_add(t, escaped, sizeof escaped);
        } else {
            text_add(t, "\\ufffd");
        }
        ++i;
    }
    text_add(t, "\"", 1);
}

const char* text_of(const PageText& t) { return t.bytes != nullptr ? t.bytes : ""; }

}  // namespace formasse
