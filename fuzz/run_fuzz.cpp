// A whole run through the entry main uses. The input is
//   a flags byte: bits 0-1 the number of arguments after the program path
//     (0 to 3), bit 2 whether ATOMDATA.INI exists, bit 3 whether
//     ATOMDATA.CSV does;
//   the arguments, each ended by a zero byte;
//   the settings file, ended by a Ctrl-Z byte (text mode reads nothing
//     after one, so nothing is lost);
//   the data file, the rest of the input.
// The files are placed in memory and standard output is collected, as on
// the web's system; it shows the tool's texts in the UTF-8 form, so the
// output is checked against the UTF-8 form of the same texts.
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/process.h"
#include "cli/run.h"
#include "cli/texts.h"
#include "formula/weigh.h"
#include "fuzz_support.h"
#include "os/os_web.h"
#include "support/test_support.h"

using formasse_fuzz::check;

namespace {

// A program without a directory, as on the page: the settings file and
// the data file beside it have the names that relative paths give.
const char program[] = "formasse";
const char settings_name[] = "ATOMDATA.INI";
const char data_name[] = "ATOMDATA.CSV";

// What the console receives for each of the tool's texts checked here:
// the UTF-8 form, every line feed as CR LF.
std::string result_head, missing_file_head, invalid_formula_screen, decimals_screen, version_line;

std::string shown(const char* text) { return formasse_test::crlf(formasse_fuzz::utf8_of_sjis(text)); }

// The bytes from p up to stop or the end; p is left after the stop.
std::string_view take_until(const char*& p, const char* end, char stop) {
    const char* q = p;
    while (q < end && *q != stop) ++q;
    const std::string_view piece(p, static_cast<std::size_t>(q - p));
    p = q < end ? q + 1 : q;
    return piece;
}

// The system ends a process only through the overflow stop, which the
// fuzz build makes a throw: a run that still ends it is a fault. The
// frames it would skip hold the tool's plain data alone.
int run_to_its_end(int argc, const char* const* argv) {
    std::jmp_buf exit_point;
    if (setjmp(exit_point) != 0) {
        formasse::web_exit_point = nullptr;
        check(false, "the run ended the process");
    }
    formasse::web_exit_point = &exit_point;
    const int status = formasse::run(argc, argv, program);
    formasse::web_exit_point = nullptr;
    return status;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    result_head = shown(formasse::texts::result_before_formula);
    missing_file_head = shown(formasse::texts::missing_file_before);
    invalid_formula_screen = shown(formasse::texts::invalid_formula) + "\r\n";
    decimals_screen = shown(formasse::texts::decimals_out_of_range) + "\r\n";
    // A script's line, ended by a line feed alone.
    version_line = formasse_fuzz::utf8_of_sjis(formasse::texts::version) + "\n";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int flags = data[0];
    const char* p = reinterpret_cast<const char*>(data) + 1;
    const char* end = reinterpret_cast<const char*>(data) + size;

    // Kept from run to run with their strings, so that a run allocates
    // little and frees what it allocates (none of the strings is let go).
    static std::string args[4] = {program};
    const std::size_t argc = 1 + static_cast<std::size_t>(flags & 3);
    for (std::size_t i = 1; i < argc; ++i) args[i] = take_until(p, end, '\0');
    const std::string_view settings = take_until(p, end, '\x1A');
    formasse::web_place_file(settings_name, (flags & 4) != 0 ? settings.data() : nullptr, settings.size());
    formasse::web_place_file(data_name, (flags & 8) != 0 ? p : nullptr, static_cast<std::size_t>(end - p));

    const char* argv[5];
    for (std::size_t i = 0; i < argc; ++i) argv[i] = args[i].c_str();
    argv[argc] = nullptr;

    // Each run is a fresh process, whatever the one before left.
    formasse::web_clear_streams();
    formasse::restart_process();

    int status;
    bool stopped = false;
    try {
        status = run_to_its_end(static_cast<int>(argc), argv);
    } catch (const formasse_fuzz::OverflowStopped&) {
        // The stop ends the process: nothing collected is written, and
        // the next run starts afresh.
        formasse::web_exit_point = nullptr;
        stopped = true;
        status = formasse::exit_overflow;
    }
    std::size_t out_size;
    const char* out_bytes = formasse::web_stream(1, out_size);
    const std::string_view out(out_bytes, out_size);

    check(status >= formasse::exit_result && status <= formasse::exit_invalid_formula,
          "an exit status outside 0 to 5");
    if (stopped) {
        check(out.empty(), "the overflow stop let output through");
        return 0;
    }
    check(!out.empty(), "a run wrote nothing");
    // --version alone is a script's line, ended by a line feed alone;
    // everything else the default run writes is the console's, CR LF.
    if (argc == 2 && args[1] == "--version") {
        check(status == formasse::exit_result && out == version_line, "--version with other output");
        return 0;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        check(out[i] != '\n' || (i > 0 && out[i - 1] == '\r'), "a line feed without its CR");
    }
    // The formula as C code sees it, as far as its first zero byte.
    const std::string_view formula = argc > 1 ? std::string_view(args[1].c_str()) : std::string_view();
    switch (status) {
    case formasse::exit_result: {
        check(starts_with(out, result_head) && starts_with(out.substr(result_head.size()), formula),
              "a result line that does not show the formula");
        check(formula.size() < formasse::formula_buffer_size, "a result for a formula too long to evaluate");
        break;
    }
    case formasse::exit_argument_count:
        check(argc != 2 && argc != 3, "a wrong argument count for 1 or 2 arguments");
        break;
    case formasse::exit_usage:
        check(argc == 2 && (args[1] == "/?" || args[1] == "--help" || args[1] == "-h"),
              "the usage screen for something other than /?, --help or -h");
        break;
    case formasse::exit_missing_file:
        check(starts_with(out, missing_file_head),
              "status 4 without the missing-file message");
        break;
    case formasse::exit_invalid_formula:
        check(out == invalid_formula_screen, "status 5 with other output");
        break;
    default:
        check(out == decimals_screen, "status 3 with other output");
    }
    return 0;
}
