#include "text/utf8_char.h"

namespace formasse {

namespace {

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

Utf8Char read_utf8_char(std::string_view text, std::size_t at) {
    const unsigned char first = static_cast<unsigned char>(text[at]);
    const Utf8Char invalid{first, 1, false};
    if (first < 0x80) return {first, 1, true};
    std::size_t length;
    char32_t code;
    // The range of the second byte, narrower than 80-BF after E0 (overlong),
    // ED (surrogates), F0 (overlong) and F4 (past U+10FFFF).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1Fu;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0Fu;
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07u;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else {
        return invalid;
    }
    if (text.size() - at < length) return invalid;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[at + i]);
        if (!is_continuation(b) || (i == 1 && (b < low || b > high))) return invalid;
        code = (code << 6) | (b & 0x3Fu);
    }
    return {code, length, true};
}

std::string_view nth_utf8_char(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size(); ++n) {
        const std::size_t length = read_utf8_char(text, at).length;
        if (n == index) return text.substr(at, length);
        at += length;
    }
    return {};
}

}  // namespace formasse
