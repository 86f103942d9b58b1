// Numbers to and from decimal text, as the C library converts them, with
// the tool's everyday cases done here. A run converts a handful of
// numbers; the library's general routines are large, and running their
// code for the first time costs a run more than the rest of its
// arithmetic.
#pragma once

#include <cstddef>

namespace formasse {

// strtod(text, nullptr): leading white space skipped, the conversion stops
// at the first character that cannot continue the number, no number at
// all gives 0. Plain decimals of up to 15 significant digits (63.546,
// 1.00794, 12) are converted here, exactly; anything else (a sign, an
// exponent, hexadecimal, inf or nan, longer digit runs) by strtod itself.
double text_to_double(const char* text);

// Room for any float printed by fixed_text, its zero byte included.
constexpr std::size_t fixed_text_room = 48;

// printf("%.*f", places, value) for places 0 to 6 (asserted: no other
// count fits the digits' room): the exact binary value
// rounded to that many decimals, halves to even, no decimal point for 0
// places, "-" for a set sign bit (also before "inf" and "nan").
// Writes a zero-terminated text of at most fixed_text_room bytes into out
// and returns its length.
std::size_t fixed_text(float value, int places, char* out);

}  // namespace formasse
