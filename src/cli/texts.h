// Every text of the tool's own, in Shift_JIS: those it writes to standard
// output, and the one for standard error when standard output could not
// be written (the overflow stop's report is ASCII, in
// runtime/overflow_stop.cpp).
#pragma once

namespace formasse {
namespace texts {

extern const char wrong_argument_count[];
// The usage screen for "/?", "--help" and "-h": six lines of usage, then two credit lines.
constexpr int usage_line_count = 8;
extern const char* const usage_lines[usage_line_count];
extern const char decimals_out_of_range[];
extern const char missing_file_before[];
extern const char missing_file_after[];
// The result line, kept as the pieces of its printf template, formatted
// twice: first with the number of decimals, which gives the format of the
// line, then with the formula for its "%s" and the weight for its
// "%.<n>f". Between the pieces go the formula, as typed, and the weight.
extern const char result_before_formula[];
extern const char result_before_weight[];
extern const char result_after_weight[];
extern const char no_stable_isotope_note[];
extern const char invalid_formula[];
// "formasse" and the version, for --version.
extern const char version[];
// Written to standard error when standard output could not be written.
extern const char output_failed[];

}  // namespace texts
}  // namespace formasse
