// The built program installed into a fresh directory, as every suite that
// runs it needs it; each suite adds how it runs the program there (a pipe,
// a terminal, a console, Wine).
#pragma once

#include <string>
#include <vector>

#include "support/process.h"
#include "support/test_support.h"

namespace formasse_test {

struct Installation {
    // Copies built to program_file (a file name) in a fresh directory, or
    // in subdir made inside one, with data as ATOMDATA.CSV beside it.
    Installation(const std::string& built, const std::string& program_file, const std::string& data,
                 const std::string& subdir = "");

    TempDir top;
    std::string dir;      // where the program is
    std::string program;  // its path

    std::string file(const std::string& name) const { return dir + "/" + name; }
    void data(const std::string& bytes) const { write_file(file("ATOMDATA.CSV"), bytes); }
    void settings(const std::string& bytes) const { write_file(file("ATOMDATA.INI"), bytes); }

    // Runs the program with args in cwd (its own directory when empty),
    // started by command (a runner such as Wine or qemu-user; none when
    // empty), as run_program does, and notes the run for the table of
    // cases (case_record.h). The suites that run the program through a
    // pipe build with its definition, install_run_posix.cpp.
    Outcome run_installed(const std::vector<std::string>& command, const std::vector<std::string>& args,
                          const std::string& cwd = "", const RunOptions& options = {}) const;
};

}  // namespace formasse_test
