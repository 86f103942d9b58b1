// The models data_file_fuzz checks the page's data files against: the
// Shift_JIS table a browser's decoder gives, from the system's converter;
// a spreadsheet's UTF-8 CSV in Shift_JIS; its lines and field 7 as the
// UTF-8 file states them; and JSON, strictly.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "utf8_data.h"

namespace formasse_fuzz {

struct SjisTables {
    std::vector<formasse::SjisCode> page;             // as the page hands it: by code point, each once
    std::unordered_map<char32_t, std::string> first;  // each character's first code, its bytes
};

// The table of CP932: each pair of bytes and each half-width katakana that
// decodes to one character other than U+FFFD, below U+10000, with the
// first code in their order that gives it.
SjisTables cp932_tables();

// A UTF-8 text (well-formed) in Shift_JIS: every line end CR LF, each
// character its first code or a "?", counted in lost.
std::string model_sjis(const std::string& utf8, const SjisTables& tables, std::size_t& lost);

// The text split at its line ends (CR LF, LF, a CR alone), the piece
// after the last one included.
std::vector<std::string> utf8_lines(const std::string& text);

// The bytes split at CR LF, the piece after the last one included; false
// for a CR or LF that stands alone.
bool crlf_lines(const std::string& bytes, std::vector<std::string>& lines);

// Field 7 as a UTF-8 line states it: the line as far as a zero byte, its
// quotes dropped, the seventh piece between commas; false without one.
bool stated_field_7(const std::string& line, std::string& field);

// Whether the text is one JSON object and nothing else.
bool one_json_object(const std::string& text);

}  // namespace formasse_fuzz
