// The page's way into the tool: the functions its script calls. A run is
// the command-line tool's own run() with the formula and the decimals as
// its arguments, so that the page's answers are the tool's by
// construction; what the run writes is collected for the page to show.
#include <csetjmp>
#include <cstdint>
#include <cstdlib>

#include "data_report.h"
#include "entry.h"
#include "page_text.h"
#include "working_json.h"

#include "cli/process.h"
#include "cli/run.h"
#include "formula/account.h"
#include "os/os.h"
#include "os/os_web.h"
#include "shipped_data.h"

namespace {

// Where the data file of a run is looked for: beside a program that has no
// directory, so by this name alone.
const char data_name[] = "ATOMDATA.CSV";

char* user_data = nullptr;
std::size_t user_data_size = 0;
bool user_data_in_use = false;
bool data_placed = false;

// What the page shows beside the last run's output, made as it ends from
// the account of its weighing.
formasse::Account account;
formasse::PageText working_text{};
// The report on the data in use, made at the first question after the
// data changed: the page asks for its text and its size, and reading the
// file again for each would read a large file twice.
formasse::PageText data_report_text{};
bool data_report_made = false;

void start_once();
const formasse::PageText& data_report();

}  // namespace

extern "C" {

// Room for the bytes of a data file the user picked, which the script
// copies in before calling formasse_use_data(1). The previous file goes,
// and the shipped data is in use until then (also when there is no room).
char* formasse_data_room(std::size_t n) {
    formasse_use_data(0);
    std::free(user_data);
    // One byte more, so that an empty file still has an address.
    user_data = n < SIZE_MAX ? static_cast<char*>(std::malloc(n + 1)) : nullptr;
    user_data_size = user_data != nullptr ? n : 0;
    return user_data;
}

// Which data the next runs weigh with: the user's file (1) or the shipped
// one (0).
void formasse_use_data(int user) {
    data_placed = true;
    data_report_made = false;
    user_data_in_use = user != 0 && user_data != nullptr;
    if (user_data_in_use) {
        formasse::web_place_file(data_name, user_data, user_data_size);
    } else {
        formasse::web_place_file(data_name, formasse::shipped_data, formasse::shipped_data_size);
    }
}

// One run of the tool as `formasse formula decimals`, or `formasse formula`
// when decimals is null. Returns the exit status; formasse_output has what
// it wrote.
int formasse_run(const char* formula, const char* decimals) {
    start_once();
    // Split already, as the web's system hands arguments over (it has no
    // command line of one text to split).
    const char* argv[] = {"formasse", formula, decimals, nullptr};
    const int argc = decimals != nullptr ? 3 : 2;

    // Each run is a fresh process: nothing written yet, and every state of
    // the tool as it starts (a short data file would otherwise find the
    // table filled by the run before, and a run that stopped leaves its
    // output collected and its file open).
    formasse::web_clear_streams();
    formasse::restart_process();

    // The run's weighing is recorded: the working shown under the result,
    // or where and why the formula fails.
    formasse::begin_account(account, formula);
    std::jmp_buf exit_point;
    int status;
    if (setjmp(exit_point) == 0) {
        formasse::web_exit_point = &exit_point;
        status = formasse::run(argc, argv, formasse::program_path(argv[0]));
    } else {
        // The process ended early (the overflow stop): what it collected
        // for standard output is never written, and the next run starts
        // afresh.
        status = formasse::web_exit_status;
    }
    formasse::web_exit_point = nullptr;
    formasse::end_account();
    formasse::make_working_json(working_text, status, account, {formula, nullptr});
    return status;
}

// What the last run wrote to standard output (1) or standard error (2).
const char* formasse_output(int stream) {
    std::size_t n;
    return formasse::web_stream(stream, n);
}

std::size_t formasse_output_size(int stream) {
    std::size_t n;
    formasse::web_stream(stream, n);
    return n;
}

// The last run's working, or where and why its formula is invalid, as
// JSON (UTF-8); "" before the first run.
const char* formasse_working(void) { return formasse::text_of(working_text); }

std::size_t formasse_working_size(void) { return working_text.size; }

// How the tool reads the data file in use, as JSON (UTF-8), made by
// reading it as a run would.
const char* formasse_data_report(void) { return formasse::text_of(data_report()); }

std::size_t formasse_data_report_size(void) { return data_report().size; }

}  // extern "C"

namespace {

// What a process of the tool has from its start (the code page's lead
// bytes, which a run's restart sets again) and, unless the page picked a
// file first, the shipped data.
void start_once() {
    static bool started = false;
    if (!started) {
        formasse::start_process();
        if (!data_placed) formasse_use_data(0);
        started = true;
    }
}

const formasse::PageText& data_report() {
    start_once();
    if (!data_report_made) {
        const char* bytes = user_data_in_use ? user_data : formasse::shipped_data;
        const std::size_t n = user_data_in_use ? user_data_size : formasse::shipped_data_size;
        formasse::make_data_report_json(data_report_text, data_name, bytes, n, user_data_in_use);
        data_report_made = true;
    }
    return data_report_text;
}

}  // namespace
