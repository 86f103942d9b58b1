// The tool's own texts (cli/texts.h, Shift_JIS) written to a standard
// stream in the form it shows them: as they are, or in UTF-8.
#pragma once

#include <cstddef>

#include "runtime/streams.h"

namespace formasse {

// One of the tool's texts, or n bytes of it (whole characters).
void write_text(Stream s, const char* text);
void write_text(Stream s, const char* text, std::size_t n);

}  // namespace formasse
