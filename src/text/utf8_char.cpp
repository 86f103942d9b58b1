#include "text/utf8_char.h"

#include "text/utf8.h"

namespace formasse {

Utf8Char read_utf8_char(std::string_view text, std::size_t at) {
    const unsigned char first = static_cast<unsigned char>(text[at]);
    const Utf8Char invalid{first, 1, false};
    if (first < 0x80) return {first, 1, true};
    const std::size_t length = utf8_announced_length(first);
    if (length == 1) return invalid;
    // The first byte's bits of the code point: 5, 4 or 3 of them.
    char32_t code = first & (0x7Fu >> length);
    // The range of the second byte, narrower than 80-BF after E0 (overlong),
    // ED (surrogates), F0 (overlong) and F4 (past U+10FFFF).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
    if (text.size() - at < length) return invalid;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[at + i]);
        if (!is_utf8_continuation(text[at + i]) || (i == 1 && (b < low || b > high))) return invalid;
        code = (code << 6) | (b & 0x3Fu);
    }
    return {code, length, true};
}

}  // namespace formasse
