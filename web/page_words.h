// The sentences the page shows beside the tool's own output, in Japanese
// (UTF-8): what the engine's answers come with, in one place. The tool's
// own texts (cli/texts.h) are quoted from there, never written again.
#pragma once

#include <string>

namespace formasse {

// The tool's text (cli/texts.h, Shift_JIS) in UTF-8.
std::string tool_text_utf8(const char* text);

// 「typed」を「formula」として計算しました。
std::string notice_words(const std::string& typed, const std::string& formula);

// Why a run stopped on a number too large for single precision.
extern const char overflow_words[];

// What the page says about a data file the user picked: the line read,
// and a warning ("" for none). encoding is guess_encoding's answer.
void data_report_words(std::size_t elements, const char* encoding, std::string& text, std::string& warning);

// What the page says of a spreadsheet's UTF-8 CSV it put in the tool's
// form: whether it had a BOM, and how many characters became "?".
std::string utf8_data_words(bool bom, std::size_t replaced);

// What the page says when it goes back to the shipped data.
extern const char shipped_data_words[];

}  // namespace formasse
