// The two-byte characters of the tool's texts, by which the texts are
// shown in UTF-8 (text/sjis_utf8.h). The table is defined by the texts:
// texts_test checks that it holds exactly theirs.
#pragma once

#include <cstddef>

#include "text/sjis_utf8.h"

namespace formasse {

// Sorted by Shift_JIS code.
extern const SjisCharacter text_characters[];
extern const std::size_t text_character_count;

}  // namespace formasse
