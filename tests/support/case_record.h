// The end-to-end cases as a table, for other ways of running the tool
// (the web page's browser tests) to be checked against the very same
// cases. With FORMASSE_CASES naming a directory, every outcome that a test
// expects of a run is written to cases.jsonl there, one JSON object a
// line, with the element data file of the run beside it; without it,
// nothing is recorded.
#pragma once

#include <string>
#include <vector>

#include "support/process.h"

namespace formasse_test {

// Notes the run that comes next: the program in program_dir run with args
// in cwd, as options say. The outcome that the next expect_outcome expects
// is recorded with it, and with the element data file and the settings
// file (or none) that program_dir holds now. Installation::run_installed
// notes every run it makes.
void note_run(const std::string& program_dir, const std::vector<std::string>& args,
              const std::string& cwd, const RunOptions& options);

}  // namespace formasse_test
