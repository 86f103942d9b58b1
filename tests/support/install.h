// The built program installed into a fresh directory, as every suite that
// runs it needs it, and run there by the suite's runner: through a pipe
// (PipeRunner, below), on a terminal (terminal.h) or on a console
// (console.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/process.h"
#include "support/test_support.h"

namespace formasse_test {

// One run of an installed program: the program (a path on this system)
// in its directory, run with args in cwd.
struct ProgramRun {
    std::string program;
    std::string program_dir;
    std::vector<std::string> args;
    std::string cwd;
};

// Copies built to program_file (a file name) in top, or in subdir made
// inside it, with data as ATOMDATA.CSV beside it; returns the directory.
std::string install_program(const TempDir& top, const std::string& built, const std::string& program_file,
                            const std::string& data, const std::string& subdir);

// A runner is a value with the types How (the settings of one run) and
// Result, called as runner(run, how).
template <class Runner>
struct Installation {
    using How = typename Runner::How;
    using Result = typename Runner::Result;

    Installation(Runner runner, const std::string& built, const std::string& program_file,
                 const std::string& data, const std::string& subdir = "")
        : dir(install_program(top, built, program_file, data, subdir)),
          program(dir + "/" + program_file),
          runner(std::move(runner)) {}

    TempDir top;
    std::string dir;      // where the program is
    std::string program;  // its path
    Runner runner;

    std::string file(const std::string& name) const { return dir + "/" + name; }
    void data(const std::string& bytes) const { write_file(file("ATOMDATA.CSV"), bytes); }
    void settings(const std::string& bytes) const { write_file(file("ATOMDATA.INI"), bytes); }

    // Runs the program with args in its own directory, or in cwd.
    Result run(const std::vector<std::string>& args, const How& how = {}) const {
        return runner(ProgramRun{program, dir, args, dir}, how);
    }
    Result run_in(const std::string& cwd, const std::vector<std::string>& args, const How& how = {}) const {
        return runner(ProgramRun{program, dir, args, cwd}, how);
    }
};

// Runs the program as run_program does, after command (a runner such as
// Wine or qemu-user; none when empty). Its outcomes carry their setup for
// the table of cases (case_record.h); the suites that use it build with
// install_run_posix.cpp and case_record_posix.cpp.
struct PipeRunner {
    using How = RunOptions;
    using Result = Outcome;
    std::vector<std::string> command;
    Outcome operator()(const ProgramRun& run, const RunOptions& options) const;
};

}  // namespace formasse_test
