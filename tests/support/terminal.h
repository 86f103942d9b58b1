// Running the built program with its standard output on a terminal.
#pragma once

#include <string>
#include <vector>

#include "support/install.h"
#include "support/process.h"

namespace formasse_test {

struct TerminalRun {
    // Replace every locale variable of this process's environment (LANG,
    // LANGUAGE and LC_*), e.g. {"LC_ALL=C.UTF-8"}.
    std::vector<std::string> locale;
    // False puts standard output on a pipe, standard input still on the
    // terminal.
    bool out_on_terminal = true;
    // With out_on_terminal false: a file standard output is opened on in
    // place of the pipe, such as /dev/full.
    std::string out_file = "";
    // True puts standard error on the terminal in place of its pipe; then
    // standard output must not be on it too.
    bool err_on_terminal = false;
};

// Runs argv[0] with the arguments argv[1..] in cwd on a new pseudo-terminal
// in raw mode, so that out and err hold the program's own bytes (no LF to
// CR LF from the line discipline); a stream not on the terminal goes to a
// pipe.
Outcome run_in_terminal(const std::vector<std::string>& argv, const std::string& cwd,
                        const TerminalRun& how);

// Runs an installed program (install.h) on a terminal, after command (an
// emulator; none when empty).
struct TerminalRunner {
    using How = TerminalRun;
    using Result = Outcome;
    std::vector<std::string> command;
    Outcome operator()(const ProgramRun& run, const TerminalRun& how) const;
};

// Whether this system can load the named locale.
bool locale_available(const char* name);

}  // namespace formasse_test
