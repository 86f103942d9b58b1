// Splitting a command line into arguments, for systems that hand the
// program one line of text (Windows, as DOS did) instead of an argv.
#pragma once

#include <cstddef>

namespace formasse {

// The arguments on line: blanks and tabs separate them, a run of them
// counting once; a pair of double quotes groups blanks into one argument
// and is removed (an unpaired one groups to the end of the line); a
// backslash directly before a double quote gives a literal double quote,
// any other backslash is itself. A pair of quotes with nothing between
// them is an empty argument.
//
// The arguments are written one after the other into text, each ended by
// a zero byte; none is longer than its part of the line, so
// strlen(line) + 1 bytes hold them all. Returns how many there are.
std::size_t split_command_line(const char* line, char* text);

// Where the arguments start: past the program's own token at the start of
// line, which ends at the first blank or tab outside double quotes and
// knows no backslash rule (Windows paths end directories in backslashes,
// as in "C:\Program Files\", and never hold a double quote).
const char* skip_program_token(const char* line);

}  // namespace formasse
