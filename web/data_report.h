// What the page says about a data file the user picked: how many element
// lines the tool can weigh with, and a guess at what else the file is
// when it is clearly no Shift_JIS element table (a spreadsheet's UTF-8 or
// UTF-16 text, or no text at all), and the first line whose symbol is not
// the one of its place (the tool reads the lines by position).
#pragma once

#include <cstddef>

#include "page_text.h"

namespace formasse {

// "shift_jis", "utf-8", "utf-16" or "binary", from the file's first bytes.
const char* guess_encoding(const char* bytes, std::size_t n);

// The JSON of formasse_data_report, in place of what out held, for the
// file name holds (bytes), as the tool reads it: user tells whether it is
// the user's file or the shipped one. Puts the process-wide state back as
// a process starts with it first (restart_process), and leaves the element
// table filled from the file.
void make_data_report_json(PageText& out, const char* name, const char* bytes, std::size_t n, bool user);

}  // namespace formasse
