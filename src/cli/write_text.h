// The tool's own texts (cli/texts.h, Shift_JIS) written to a standard
// stream in the form it shows them: as they are, or in UTF-8.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/streams.h"

namespace formasse {

// One of the tool's texts, or n bytes of it (whole characters).
void write_text(Stream s, const char* text);
void write_text(Stream s, const char* text, std::size_t n);

// One of the tool's texts in UTF-8 whatever the stream, for the faces that
// always write UTF-8 (the list, the working).
void append_text_utf8(const char* text, std::string& out);

}  // namespace formasse
