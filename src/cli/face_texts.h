// The texts of the command line's UTF-8 faces (the list and the working),
// in UTF-8: the default command line's texts (texts.h) are its contract
// in Shift_JIS, and the faces reuse them converted where they say the
// same thing (the decimals, the data file).
#pragma once

namespace formasse {
namespace face_texts {

// The short usage of --list --help and --working --help.
extern const char list_usage[];
extern const char working_usage[];
// Before the argument an option fault is in (a line end follows it).
extern const char unknown_option[];
// How to see the usage, after a usage error.
extern const char see_list_usage[];
extern const char see_working_usage[];
// --working takes one formula.
extern const char working_operand_count[];
// A list file that cannot be opened or read: before and after its name.
extern const char unreadable_before[];
extern const char unreadable_after[];
extern const char read_failed_after[];

}  // namespace face_texts
}  // namespace formasse
