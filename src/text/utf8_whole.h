// UTF-8 text handed on in pieces, which may end inside a character.
#pragma once

#include <cstddef>

namespace formasse {

// How many of the n bytes are whole characters: all of them, less the
// first bytes of a character cut off at the end. A byte that cannot begin
// or continue a character counts as whole (its reader shows U+FFFD).
std::size_t utf8_whole_length(const char* text, std::size_t n);

}  // namespace formasse
