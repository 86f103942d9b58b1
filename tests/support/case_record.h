// The end-to-end cases as a table, for other ways of running the tool
// (the web page's browser tests) to be checked against the very same
// cases. With FORMASSE_CASES naming a directory, every outcome that a test
// expects of a run through PipeRunner is written to cases-<process>.jsonl
// there, one JSON object a line, with the element data file of the run
// beside it (named by its contents); without it, nothing is recorded. The
// table is every cases-*.jsonl file of the directory.
#pragma once

#include <optional>

#include "support/install.h"
#include "support/process.h"

namespace formasse_test {

// The setup of run (its arguments, where it runs, as options say, and the
// element data file and the settings file, or none, that its program's
// directory holds now) when the suite is asked to record its cases;
// nothing otherwise. PipeRunner keeps it in the outcome of every run, and
// expect_outcome records it with what it expects.
std::optional<CaseSetup> case_setup(const ProgramRun& run, const RunOptions& options);

}  // namespace formasse_test
