// The textbook's way of writing a formula, read as the evaluator reads
// one: what a person types, from a textbook or through a Japanese input
// method, to the bytes of the formula, with a map back from every byte
// to the character it came from, so that whatever is wrong with the
// formula is shown at the character the person typed.
//
// The rule, character by character of the typed UTF-8 text:
// - the full-width letters, digits, brackets, '.' and '*' (U+FF10-FF19,
//   U+FF21-FF3A, U+FF41-FF5A, "（）［］．＊") are their ASCII forms;
// - the middle dots "・" U+30FB, "･" U+FF65, "·" U+00B7, "∙" U+2219,
//   "•" U+2022, "⋅" U+22C5 and the Greek "·" U+0387 are '.';
// - the subscript digits U+2080-2089 are digits;
// - the blanks (space, no-break space U+00A0, ideographic space U+3000)
//   are dropped, except a run of blanks that would join what it parts if
//   it went: a digit after it and a digit, letter or closer before it
//   ("CuSO4 5H2O", "H2O 3"), or a small letter after it and a letter
//   before it ("C o"), or a byte that begins no character before it and
//   anything after it (which it could complete: "\xE3 \x81\x82" is no
//   "あ"). Such a run is kept as typed, and so is a text of
//   nothing but blanks: the evaluator fails on the first blank, and the
//   reason is that blank's. Before and after are the converted characters
//   next to the run; blanks at either end are dropped.
// - everything else is kept as its bytes, whatever they are (the tab,
//   the zero-width space, an invalid UTF-8 byte, a NUL): the evaluator
//   fails on the first of them that is not ASCII formula text, and the
//   reason can name it (character_names.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace formasse {

struct Notation {
    // The formula as bytes. It may hold NUL bytes, as typed: see
    // evaluator_text.
    std::string formula;
    // origin[i] is the typed character (0-based, counted by
    // read_utf8_char: one per code point, one per invalid byte) that byte
    // i of formula came from; origin[formula.size()] is the number of
    // typed characters, for a failure at the end of the formula.
    std::vector<std::size_t> origin;
    // formula differs from the typed bytes.
    bool changed;
    // formula holds a NUL byte.
    bool holds_nul;
};

// Reads typed (UTF-8 as a person typed it, invalid bytes possible) into
// out, reusing out's storage.
void read_notation(std::string_view typed, Notation& out);

// The ASCII byte the rule reads the code point c as, or 0 for one kept as
// typed (NUL too). ASCII stands for itself.
char notation_byte(char32_t c);

// What stands for a NUL byte in the text handed to the evaluator: a byte
// that no formula has and that is no lead byte, so that the evaluator
// fails on it as on any character it cannot use.
constexpr char nul_stand_in = '\x7f';

// The C string the evaluator is given for n.formula. The evaluator reads
// a C string, and would stop at a NUL and weigh what came before it (the
// page's "#f=H2O%00Cl" would weigh H2O); handed this instead, it sees each
// NUL as nul_stand_in and answers what it answers for a character it
// cannot use there: the text is no formula (status 5), failing at the NUL
// or at a fault the evaluator finds before it, and origin still points at
// the typed NUL, which character_names.h names. n.formula itself when it
// holds no NUL (no copy); otherwise the copy is made in scratch.
const char* evaluator_text(const Notation& n, std::string& scratch);

}  // namespace formasse
