// Counting and cutting UTF-8 by the one rule the tool reads typed text by
// (read_utf8_char, utf8_char.h): a character is a well-formed sequence,
// and every byte that begins none counts as a character of its own.
// Positions shown to a person, cuts and the JSON of any bytes all count
// by it.
#pragma once

#include <cstddef>

namespace formasse {

// Whether byte c continues a UTF-8 character rather than beginning one.
inline bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length its first byte announces for a character: 2 to 4, or 1 for
// a byte that begins none (ASCII or not).
std::size_t utf8_announced_length(unsigned char first);

// The length of the well-formed character the n bytes at s start with, or
// 0 when they start none (n is at least 1).
std::size_t utf8_length(const char* s, std::size_t n);

// The bytes of the character at s: its length, or 1 for a byte that
// begins none.
inline std::size_t utf8_step(const char* s, std::size_t n) {
    // ASCII, nearly every byte of a formula, without the call.
    if (n > 0 && static_cast<unsigned char>(*s) < 0x80) return 1;
    const std::size_t k = utf8_length(s, n);
    return k > 0 ? k : 1;
}

// The characters of n bytes.
std::size_t utf8_characters(const char* s, std::size_t n);

// The byte offset of character number chars (0-based) of the n bytes at
// s, or n when they have no more.
std::size_t utf8_offset(const char* s, std::size_t n, std::size_t chars);

}  // namespace formasse
