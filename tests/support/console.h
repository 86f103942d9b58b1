// Running the built Windows program with its standard output on a
// console, and reading back what the console shows.
#pragma once

#include <string>
#include <vector>

#include "support/install.h"

namespace formasse_test {

// The console's size in character cells; longer lines wrap.
constexpr int console_width = 160;
constexpr int console_height = 60;

struct ConsoleRun {
    // The console's output code page; 0 keeps the one it starts with.
    unsigned code_page = 0;
    // When not empty, standard output goes to this file instead (standard
    // error stays on the console), as with "formasse ... > file" there.
    std::string out_file;
    // With out_file: the file is opened for reading only, so that every
    // write to standard output fails.
    bool out_unwritable = false;
};

struct ConsoleOutcome {
    // The console's rows in UTF-8, without their trailing blanks, up to the
    // last that is not blank.
    std::vector<std::string> screen;
    int status;
};

// Runs the command line (in the ANSI code page) in cwd on a new console
// (a pseudo console, whose screen is read back by a helper program inside
// it), with standard input, output and error on that console.
ConsoleOutcome run_on_console(const std::string& command_line, const std::string& cwd,
                              const ConsoleRun& how = {});

// Runs an installed program (install.h) on a console, its arguments
// written on the command line as they are, unquoted.
struct ConsoleRunner {
    using How = ConsoleRun;
    using Result = ConsoleOutcome;
    ConsoleOutcome operator()(const ProgramRun& run, const ConsoleRun& how) const;
};

// The directory of the running test program, with a backslash at its end.
std::string own_directory();

}  // namespace formasse_test
