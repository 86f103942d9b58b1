#include "support/case_record.h"
#include "support/install.h"
#include "support/process.h"

namespace formasse_test {

Outcome Installation::run_installed(const std::vector<std::string>& command,
                                    const std::vector<std::string>& args, const std::string& cwd,
                                    const RunOptions& options) const {
    const std::string where = cwd.empty() ? dir : cwd;
    note_run(dir, args, where, options);
    std::vector<std::string> argv = command;
    argv.push_back(program);
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, where, options);
}

}  // namespace formasse_test
