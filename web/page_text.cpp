#include "page_text.h"

#include <cstdlib>
#include <cstring>

namespace formasse {

namespace {

// The length of the UTF-8 character s starts with, or 0 when the bytes
// are none (overlong forms, surrogates and code points above U+10FFFF
// included).
std::size_t utf8_length(const char* s, std::size_t n) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c < 0x80) return 1;
    const std::size_t more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    if (more == 0 || more >= n) return 0;
    for (std::size_t k = 1; k <= more; ++k) {
        if (!is_utf8_continuation(s[k])) return 0;
    }
    const unsigned char c1 = static_cast<unsigned char>(s[1]);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) {
        return 0;
    }
    return more + 1;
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
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s);
    text_add(t, "\"", 1);
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c == '"' || c == '\\') {
            const char escaped[] = {'\\', static_cast<char>(c)};
            text_add(t, escaped, 2);
            ++i;
        } else if (c < 0x20) {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            text_add(t, escaped, sizeof escaped);
            ++i;
        } else if (const std::size_t k = utf8_length(s + i, n - i)) {
            text_add(t, s + i, k);
            i += k;
        } else {
            text_add(t, "\\ufffd");
            ++i;
        }
    }
    text_add(t, "\"", 1);
}

const char* text_of(const PageText& t) { return t.bytes != nullptr ? t.bytes : ""; }

std::size_t utf8_characters(const char* s, std::size_t n) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!is_utf8_continuation(s[i])) ++chars;
    }
    return chars;
}

}  // namespace formasse
