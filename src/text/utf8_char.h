// UTF-8 read one character at a time, as a person's typed text is read:
// each character is a code point, and each byte that is no part of a
// well-formed character is a character of its own.
#pragma once

#include <cstddef>
#include <string_view>

namespace formasse {

struct Utf8Char {
    char32_t code;       // the code point; for an invalid byte, the byte
    std::size_t length;  // its bytes: 1 to 4, 1 for an invalid byte
    bool valid;          // false: a byte that begins no well-formed character
};

// The character that starts at byte at of text (at < text.size()).
// Well-formed is the shortest form of a code point up to U+10FFFF that is
// no surrogate; anything else (an overlong form, a surrogate, a cut or
// lone continuation byte) is read one byte at a time.
Utf8Char read_utf8_char(std::string_view text, std::size_t at);

}  // namespace formasse
