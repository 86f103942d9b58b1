/*
 * Runs an installed program through pipes and returns its outcome together with the setup recorded
 * beforehand.
 */
#include "support/case_record.h"
#include "support/install.h"
#include "support/process.h"

namespace formasse_test {

Outcome PipeRunner::operator()(const ProgramRun& run, const RunOptions& options) const {
    // The files as the run finds them.
    std::optional<CaseSetup> setup = case_setup(run, options);
    // run_program uses execv, which searches no PATH, so command's first word must be a path.
    std::vector<std::string> argv = command;
    argv.push_back(run.program);
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    Outcome got = run_program(argv, run.cwd, options);
    got.setup = std::move(setup);
    return got;
}

}  // namespace formasse_test
