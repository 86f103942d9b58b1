// Shift_JIS text in UTF-8, by a table of the two-byte characters it may
// hold, so that no converter or locale data is needed at run time.
#pragma once

#include <cstddef>

namespace formasse {

struct SjisCharacter {
    unsigned short sjis;        // lead byte << 8 | trail byte
    unsigned short code_point;  // its Unicode character, U+0800 to U+FFFF
};

// The UTF-8 form of n bytes of Shift_JIS text, written to out: whole
// characters, as many as room bytes hold. table holds count characters,
// sorted by their Shift_JIS code. Returns how many bytes of text were
// converted and sets written to the number of bytes written. Bytes below
// 0x80 pass as they are; a two-byte character missing from the table, a
// lone lead byte at the end and any other byte above 0x7F become U+FFFD.
// No character takes more than three bytes, so a room of 3 * n takes the
// whole text.
std::size_t utf8_from_sjis(const SjisCharacter* table, std::size_t count, const char* text,
                           std::size_t n, char* out, std::size_t room, std::size_t& written);

}  // namespace formasse
