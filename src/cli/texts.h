// Every text the tool writes to standard output, in Shift_JIS.
#pragma once

namespace formasse {
namespace texts {

extern const char wrong_argument_count[];
extern const char usage_1[];
extern const char usage_2[];
extern const char usage_3[];
extern const char usage_4[];
extern const char usage_5[];
extern const char usage_6[];
extern const char credit_1[];
extern const char credit_2[];
extern const char decimals_out_of_range[];
extern const char missing_file_before[];
extern const char missing_file_after[];
// A printf format that makes the result line's format: its one argument
// is the number of decimals.
extern const char result_template[];
extern const char no_stable_isotope_note[];
extern const char invalid_formula[];
// Written to standard error when standard output could not be written.
extern const char output_failed[];

}  // namespace texts
}  // namespace formasse
