// Running the built program as a user would, capturing everything.
#pragma once

#include <string>
#include <vector>

namespace formasse_test {

struct Outcome {
    std::string out;
    std::string err;
    int status;  // the exit status, or 128 + the signal that ended it
};

// Runs argv[0] with the arguments argv[1..] in the directory cwd, with
// standard input empty.
Outcome run_program(const std::vector<std::string>& argv, const std::string& cwd);

}  // namespace formasse_test
