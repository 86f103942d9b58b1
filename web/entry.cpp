// The page's way into the tool: the functions its script calls. A run is
// the command-line tool's own run() with the formula and the decimals as
// its arguments, so that the page's answers are the tool's by
// construction; what the run writes is collected for the page to show.
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data_report.h"
#include "entry.h"
#include "page_text.h"
#include "working_json.h"

#include "cli/process.h"
#include "cli/run.h"
#include "cli/texts.h"
#include "formula/account.h"
#include "formula/weighing.h"
#include "elements/element_table.h"
#include "formula/weigh.h"
#include "page_words.h"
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
// the weighing of the text typed: its notation, the account the run
// recorded, the slips.
formasse::Weighing weighing;
std::string evaluator_scratch;
formasse::PageText working_text{};
formasse::PageText facts_text{};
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
// when decimals is null, for the n bytes typed (UTF-8, NUL bytes and all):
// formula is what the textbook's notation reads them as. Returns the exit
// status; formasse_output has what it wrote.
int formasse_run(const char* typed, std::size_t n, const char* decimals) {
    start_once();
    // Each run is a fresh process: nothing written yet, and every state of
    // the tool as it starts (a short data file would otherwise find the
    // table filled by the run before, and a run that stopped leaves its
    // output collected and its file open).
    formasse::web_clear_streams();
    formasse::restart_process();

    // The run's weighing is recorded as the command line's faces record
    // theirs: the working shown under the result, or where and why the
    // formula fails.
    formasse::Weighing& w = weighing;
    const char* formula = formasse::begin_weighing(std::string_view(typed, n), w, evaluator_scratch);
    // Split already, as the web's system hands arguments over (it has no
    // command line of one text to split).
    const char* argv[] = {"formasse", formula, decimals, nullptr};
    const int argc = decimals != nullptr ? 3 : 2;
    std::jmp_buf exit_point;
    int status;
    bool stopped = false;
    if (setjmp(exit_point) == 0) {
        formasse::web_exit_point = &exit_point;
        status = formasse::run(argc, argv, formasse::program_path(argv[0]));
    } else {
        // The process ended early (the overflow stop): what it collected
        // for standard output is never written, and the next run starts
        // afresh.
        status = formasse::web_exit_status;
        stopped = true;
    }
    formasse::web_exit_point = nullptr;
    // The slips, beside an answer the run gave with the table it loaded
    // and its decimals; never after a run that stopped.
    const bool answered = status == formasse::exit_result || status == formasse::exit_invalid_formula;
    formasse::end_weighing(formula, stopped, answered, w);
    formasse::make_working_json(working_text, status, w);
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

// What the page needs to know of the tool and does not write again, as
// JSON (UTF-8): the exit statuses by name, the number of elements, the
// longest formula in bytes, and the pieces of the result line.
const char* formasse_page_facts(void) {
    if (facts_text.size == 0) {
        using formasse::text_add;
        const struct {
            const char* name;
            int status;
        } statuses[] = {
            {"result", formasse::exit_result}, {"argument_count", formasse::exit_argument_count},
            {"usage", formasse::exit_usage}, {"decimals", formasse::exit_decimals},
            {"missing_file", formasse::exit_missing_file}, {"invalid_formula", formasse::exit_invalid_formula},
            {"output_failed", formasse::exit_output_failed}, {"overflow", formasse::exit_overflow},
        };
        text_add(facts_text, "{\"statuses\":{");
        for (std::size_t i = 0; i < sizeof statuses / sizeof statuses[0]; ++i) {
            if (i > 0) text_add(facts_text, ",");
            text_add_json(facts_text, statuses[i].name, std::strlen(statuses[i].name));
            text_add(facts_text, ":");
            formasse::text_add_number(facts_text, static_cast<std::size_t>(statuses[i].status));
        }
        text_add(facts_text, "},\"elements\":");
        formasse::text_add_number(facts_text, formasse::element_count);
        text_add(facts_text, ",\"longest\":");
        formasse::text_add_number(facts_text, formasse::formula_buffer_size - 1);
        // The result line's words, without the line end before them.
        const std::string before_formula = formasse::tool_text_utf8(formasse::texts::result_before_formula);
        const std::string before_weight = formasse::tool_text_utf8(formasse::texts::result_before_weight);
        const std::string label = before_formula.substr(before_formula.find_first_not_of('\n'));
        const std::size_t gap = before_weight.find_first_not_of("\xE3\x80\x80");
        text_add(facts_text, ",\"line\":{\"formula\":");
        text_add_json(facts_text, label.data(), label.size());
        text_add(facts_text, ",\"gap\":");
        text_add_json(facts_text, before_weight.data(), gap);
        text_add(facts_text, ",\"weight\":");
        text_add_json(facts_text, before_weight.data() + gap, before_weight.size() - gap);
        text_add(facts_text, "}}");
    }
    return formasse::text_of(facts_text);
}

std::size_t formasse_page_facts_size(void) {
    formasse_page_facts();
    return facts_text.size;
}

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
