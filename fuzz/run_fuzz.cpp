// A whole run through the entry main uses. The input is
//   a flags byte: bits 0-1 the number of arguments after the program path
//     (0 to 3), bit 2 whether ATOMDATA.INI exists, bit 3 whether
//     ATOMDATA.CSV does;
//   the arguments, each ended by a zero byte;
//   the settings file, ended by a Ctrl-Z byte (text mode reads nothing
//     after one, so nothing is lost);
//   the data file, the rest of the input.
// Standard output goes to a memory file and is checked after the run.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cli/process.h"
#include "cli/run.h"
#include "cli/texts.h"
#include "formula/weigh.h"
#include "fuzz_support.h"
#include "support/test_support.h"

using formasse_fuzz::check;
// The text as the console receives it: every line feed as CR LF.
using formasse_test::crlf;

namespace {

std::string program;

std::string take_until(const char*& p, const char* end, char stop) {
    const char* q = p;
    while (q < end && *q != stop) ++q;
    std::string piece(p, q);
    p = q < end ? q + 1 : q;
    return piece;
}

void place_file(const std::string& path, bool present, const std::string& bytes) {
    if (present) formasse_fuzz::write_bytes(path, bytes.data(), bytes.size());
    else ::unlink(path.c_str());
}

std::string captured_output() {
    std::string out;
    char chunk[4096];
    off_t at = 0;
    for (;;) {
        ssize_t n = ::pread(1, chunk, sizeof chunk, at);
        if (n <= 0) break;
        out.append(chunk, static_cast<std::size_t>(n));
        at += n;
    }
    return out;
}

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string& dir = formasse_fuzz::scratch_dir();
    program = dir + "/formasse";
    // Relative data paths are taken from the current directory.
    check(::chdir(dir.c_str()) == 0, "cannot enter the scratch directory");
    const int out = ::memfd_create("formasse-stdout", 0);
    check(out >= 0 && ::dup2(out, 1) == 1, "cannot capture standard output");
    ::close(out);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int flags = data[0];
    const char* p = reinterpret_cast<const char*>(data) + 1;
    const char* end = reinterpret_cast<const char*>(data) + size;

    std::vector<std::string> args{program};
    for (int i = 0; i < (flags & 3); ++i) args.push_back(take_until(p, end, '\0'));
    const std::string settings = take_until(p, end, '\x1A');
    place_file("ATOMDATA.INI", (flags & 4) != 0, settings);
    place_file("ATOMDATA.CSV", (flags & 8) != 0, std::string(p, end));

    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    // Each run is a fresh process, whatever the one before left.
    formasse::restart_process();
    check(::ftruncate(1, 0) == 0 && ::lseek(1, 0, SEEK_SET) == 0, "cannot reset standard output");

    int status;
    bool stopped = false;
    try {
        status = formasse::run(static_cast<int>(args.size()), argv.data(), program.c_str());
    } catch (const formasse_fuzz::OverflowStopped&) {
        // The stop ends the process: nothing collected is written, and
        // the next run starts afresh.
        stopped = true;
        status = formasse::exit_overflow;
    }
    const std::string out = captured_output();

    check(status >= formasse::exit_result && status <= formasse::exit_invalid_formula,
          "an exit status outside 0 to 5");
    if (stopped) {
        check(out.empty(), "the overflow stop let output through");
        return 0;
    }
    check(!out.empty(), "a run wrote nothing");
    // --version alone is a script's line, ended by a line feed alone;
    // everything else the default run writes is the console's, CR LF.
    if (args.size() == 2 && args[1] == "--version") {
        check(status == formasse::exit_result && out == std::string(formasse::texts::version) + "\n",
              "--version with other output");
        return 0;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        check(out[i] != '\n' || (i > 0 && out[i - 1] == '\r'), "a line feed without its CR");
    }
    const std::string formula = args.size() > 1 ? formasse_fuzz::c_string(args[1]) : "";
    switch (status) {
    case formasse::exit_result: {
        const std::string head = crlf(formasse::texts::result_before_formula) + formula;
        check(starts_with(out, head), "a result line that does not show the formula");
        check(formula.size() < formasse::formula_buffer_size, "a result for a formula too long to evaluate");
        break;
    }
    case formasse::exit_argument_count:
        check(args.size() != 2 && args.size() != 3, "a wrong argument count for 1 or 2 arguments");
        break;
    case formasse::exit_usage:
        check(args.size() == 2 && (args[1] == "/?" || args[1] == "--help" || args[1] == "-h"),
              "the usage screen for something other than /?, --help or -h");
        break;
    case formasse::exit_missing_file:
        check(starts_with(out, crlf(formasse::texts::missing_file_before)),
              "status 4 without the missing-file message");
        break;
    case formasse::exit_invalid_formula:
        check(out == crlf(formasse::texts::invalid_formula) + "\r\n", "status 5 with other output");
        break;
    default:
        check(out == crlf(formasse::texts::decimals_out_of_range) + "\r\n", "status 3 with other output");
    }
    return 0;
}
