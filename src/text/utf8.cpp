#include "text/utf8.h"

namespace formasse {

std::size_t utf8_announced_length(unsigned char first) {
    if (first >= 0xC2 && first <= 0xDF) return 2;
    if (first >= 0xE0 && first <= 0xEF) return 3;
    if (first >= 0xF0 && first <= 0xF4) return 4;
    return 1;
}

std::size_t utf8_length(const char* s, std::size_t n) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c < 0x80) return 1;
    const std::size_t length = utf8_announced_length(c);
    if (length == 1 || length > n) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!is_utf8_continuation(s[k])) return 0;
    }
    // The second byte's range that the first leaves open: no overlong
    // three- or four-byte form, no surrogate, nothing past U+10FFFF.
    const unsigned char c1 = static_cast<unsigned char>(s[1]);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) {
        return 0;
    }
    return length;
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
