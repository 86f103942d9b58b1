/*
 * Steps from character to character starting at the first byte, so counting and finding an offset
 * take time in proportion to the bytes passed.
 */
#include "text/utf8.h"

#include <string_view>

#include "text/utf8_char.h"

namespace formasse {

std::size_t utf8_announced_length(unsigned char first) {
    // C0 and C1 could begin only overlong forms, and F5 to FF begin nothing up to U+10FFFF, so
    // they fall through to 1.
    if (first >= 0xC2 && first <= 0xDF) return 2;
    if (first >= 0xE0 && first <= 0xEF) return 3;
    if (first >= 0xF0 && first <= 0xF4) return 4;
    return 1;
}

std::size_t utf8_length(const char* s, std::size_t n) {
    const Utf8Char c = read_utf8_char(std::string_view(s, n), 0);
    return c.valid ? c.length : 0;
}

std::size_t utf8_characters(const char* s, std::size_t n) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < n; i += utf8_step(s + i, n - i)) ++chars;
    return chars;
}

std::size_t utf8_offset(const char* s, std::size_t n, std::size_t chars) {
    std::size_t i = 0;
    for (; i < n && chars > 0; --chars) i += utf8_step(s + i, n - i);
    return i < n ? i : n;
}

}  // namespace formasse
