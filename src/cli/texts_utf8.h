// The tool's own texts as standard output and standard error show them.
//
// The texts are kept once, as Shift_JIS bytes; their UTF-8 form is made
// from them here, with a table of just the two-byte characters they use,
// so that no converter or locale data is needed at run time. The table is
// defined by the texts (texts_test checks that it holds exactly theirs).
#pragma once

#include <cstddef>

namespace formasse {

struct SjisCharacter {
    unsigned short sjis;        // lead byte << 8 | trail byte
    unsigned short code_point;  // its Unicode character (all in the BMP)
};

// The two-byte characters of the tool's texts, sorted by Shift_JIS code.
extern const SjisCharacter text_characters[];
extern const std::size_t text_character_count;

// The UTF-8 form of n bytes of Shift_JIS text, written to out: whole
// characters, as many as room bytes hold. Returns how many bytes of text
// were converted and sets written to the number of bytes written. Bytes
// below 0x80 pass as they are; a two-byte character missing from the
// table, a lone lead byte at the end and any other byte above 0x7F become
// U+FFFD. No character takes more than three bytes, so a room of 3 * n
// takes the whole text.
std::size_t utf8_from_sjis(const char* text, std::size_t n, char* out, std::size_t room,
                           std::size_t& written);

// Collects one of the tool's texts (or n bytes of it, whole characters)
// for standard output, in the form it shows (runtime/streams.h, out_form).
void out_text(const char* text, std::size_t n);
void out_text(const char* text);

// Writes one of the tool's texts to standard error at once, in the form
// standard error shows (runtime/streams.h, err_form), by the rule of
// standard output.
void err_text(const char* text);

}  // namespace formasse
