// Running the built program as a user would, capturing everything.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace formasse_test {

// Where the program's standard output goes.
enum class Output {
    captured,     // a pipe read into Outcome::out
    full_device,  // /dev/full: every write fails with ENOSPC
    closed_pipe,  // a pipe whose reader has gone: every write fails with EPIPE
    closed,       // no standard output at all: every write fails with EBADF
};

struct RunOptions {
    Output output = Output::captured;
    // Run as an unprivileged user when the tests run as root, so that
    // file permissions apply to the program.
    bool unprivileged = false;
};

// How a run of an installed program was set up, for the table of cases
// (case_record.h).
struct CaseSetup {
    std::vector<std::string> args;
    bool cwd_is_program_dir;
    RunOptions options;
    std::optional<std::string> data;  // the data file's bytes, if there is one
    bool settings;                    // whether there is a settings file
};

struct Outcome {
    std::string out;
    std::string err;
    int status;  // the exit status, or 128 + the signal that ended it
    // The run's setup, when it is one of the table's: it goes with its
    // outcome to the check that records both.
    std::optional<CaseSetup> setup = std::nullopt;
};

// Runs argv[0] with the arguments argv[1..] in the directory cwd, with
// standard input empty. A program still running after 60 seconds is
// killed (status 128 + 9), so that a hang fails the test instead of
// stalling it.
Outcome run_program(const std::vector<std::string>& argv, const std::string& cwd,
                    const RunOptions& options = {});

// Reads each stream fds[i] into *sinks[i] until every one has ended (a
// negative fd has ended already; a terminal's master side ends with EIO
// once the program has closed its side), and closes them. Returns false,
// all closed, when give_up_ms pass with nothing to read (-1: never).
bool drain(std::vector<int> fds, const std::vector<std::string*>& sinks, int give_up_ms);

// The status as Outcome::status gives it, once process pid has ended.
int exit_status(int pid);

}  // namespace formasse_test
