// The end-to-end cases as a table, for other ways of running the tool
// (the web page's browser tests) to be checked against the very same
// cases. With FORMASSE_CASES naming a directory, every outcome that a test
// expects of a run is written to cases.jsonl there, one JSON object a
// line, with the element data file of the run beside it; without it,
// nothing is recorded.
#pragma once

#include <string>
#include <vector>

namespace formasse_test {

// How the run that comes next is set up: its arguments, the directory
// the program is in, the current directory, and whether standard output
// is a plain pipe and the program runs as the user running the tests.
// The outcome that the next expect_outcome expects is recorded with it.
struct RunSetup {
    std::vector<std::string> args;
    std::string program_dir;
    std::string cwd;
    const char* output = "captured";
    bool unprivileged = false;
};
void note_run(const RunSetup& setup);

}  // namespace formasse_test
