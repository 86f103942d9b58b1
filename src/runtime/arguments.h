// The program's arguments as the system delivers them.
#pragma once

namespace formasse {

// The arguments in argv order: [0] the program as it was called, then
// the formula and the number of decimals (when given); argc is set to
// their count. POSIX hands them over split already (argc, argv); Windows
// hands over one command line, split here by the DOS
// conventions (text/command_line.h). The result lives for the whole run.
const char* const* program_arguments(int& argc, char** argv);

}  // namespace formasse
