// The program's arguments as the system delivers them.
#pragma once

#include <string>

namespace formasse {

// The arguments in argv order: [0] the program as it was called, then
// the formula and the number of decimals (when given); argc is set to
// their count. POSIX hands them over split already (argc, argv); Windows
// hands over one command line, split here by the DOS
// conventions (text/command_line.h). The result lives for the whole run.
const char* const* program_arguments(int& argc, char** argv);

// An argument as UTF-8, for the faces that read a formula as typed text
// (--working): as it is on POSIX, where the terminal that typed it reads
// UTF-8 as the faces write it; on Windows taken from the ANSI code page in
// which the command line came. Replaces what out held.
void argument_in_utf8(const char* arg, std::string& out);

}  // namespace formasse
