// Runs of run() in this process, one after another, as the web page and
// the fuzz targets make them: whatever an earlier run left in the
// process-wide state, a run after restart_process() writes what a fresh
// process writes.
#include "cli/run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/process.h"
#include "elements/element_table.h"
#include "formula/round.h"
#include "os/os_test_hooks.h"
#include "runtime/streams.h"
#include "runtime/text_file.h"
#include "support/expected.h"
#include "support/test_support.h"
#include "text/lead_bytes.h"

// Windows opens files in text mode unless told otherwise.
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace formasse {
namespace {

using formasse_test::place_file;

std::string classic_data() { return formasse_test::element_data(formasse_test::classic_weights); }

// The arguments of the run that written_to makes, and what it returns.
std::vector<std::string> run_args;
int run_status;

void run_with_args() {
    std::vector<const char*> argv;
    const std::string program = formasse_test::program_in_place();
    argv.push_back(program.c_str());
    for (const std::string& a : run_args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    run_status = run(static_cast<int>(run_args.size() + 1), argv.data(), program.c_str());
}

std::string run_out;
void run_with_args_out() { run_out = formasse_test::written_to(1, run_with_args); }

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// A run of the tool, the data file beside it holding data and the
// settings file beside it settings (empty: no line, so no path named).
Outcome run_here(const std::string& data, const std::vector<std::string>& args,
                 const std::string& settings = "") {
    place_file("ATOMDATA.CSV", data);
    place_file("ATOMDATA.INI", settings);
    run_args = args;
    const std::string err = formasse_test::written_to(2, run_with_args_out);
    return {run_status, run_out, err};
}

// ---- What an earlier run can leave behind -----------------------------

// A run that filled the whole table.
void leave_full_table() { run_here(classic_data(), {"CuSO4.5H2O", "3"}); }

// Output collected and never written, as a run that stopped leaves it.
void leave_collected_output() { write_shown(Stream::output, "left over\n", 10); }

// A piece of output that failed to arrive, never flushed: standard
// output went to a descriptor that refuses writes.
void leave_failed_write() {
    const int saved = dup(1);
    const int refusing = open(place_file("REFUSING", "").c_str(), O_RDONLY | O_BINARY);
    ASSERT_GE(refusing, 0);
    dup2(refusing, 1);
    close(refusing);
    const std::string many(5000, 'x');
    write_shown(Stream::output, many.data(), many.size());
    dup2(saved, 1);
    close(saved);
}

// The streams' forms as they were asked at a UTF-8 terminal; where the
// tests have none, the run after goes unchecked.
bool no_terminal;
void leave_terminal_forms() {
    place_file("ATOMDATA.CSV", classic_data());
    run_args = {"H2O"};
    no_terminal = !formasse_test::at_a_utf8_terminal(1, run_with_args);
}

// A file left open: the tool holds one open at a time.
void leave_open_file() { ASSERT_GE(text_open(place_file("OPEN.CSV", "x\n").c_str()), 0); }

// The lead bytes of another code page, in which every byte above 0x7F
// begins a character.
void leave_other_lead_bytes() {
    for (int b = 0x80; b < 0x100; ++b) lead_byte_table.is_lead[b] = true;
}

struct Dirt {
    const char* state;
    void (*leave)();
    std::string data;               // beside the program in the run after
    std::vector<std::string> args;  // of the run after
    Outcome fresh;                  // what that run writes in a fresh process
    std::string settings;           // beside the program in the run after
};

// Settings that name a data file of all the elements, which a settings
// file that cannot be opened leaves unread.
std::string naming_classic_data() {
    return formasse_test::settings_file("DataFile=" + place_file("NAMED.CSV", classic_data()));
}

const std::string hydrogen_only = "header\r\n1,H,,,,,1.00794\r\n";
// Hydrogen's weight is field 7 after the single-byte katakana 0xB1; were
// 0xB1 a lead byte, it would take the comma after it.
const std::string after_katakana = "header\r\n1,H,\xB1,,,,1.5\r\n";

// Made when the test runs: the expected texts are other files' globals.
std::vector<Dirt> dirts() {
    return {
        {"the element table", leave_full_table, hydrogen_only, {"He"},
         {exit_invalid_formula, formasse_test::invalid_formula_output, ""}, ""},
        {"collected output", leave_collected_output, classic_data(), {"H2O"},
         {exit_result, formasse_test::result_line("H2O", "18.0"), ""}, ""},
        {"a failed write", leave_failed_write, classic_data(), {"H2O"},
         {exit_result, formasse_test::result_line("H2O", "18.0"), ""}, ""},
        {"the open file", leave_open_file, hydrogen_only, {"H2O", "2"},
         {exit_result, formasse_test::result_line("H2O", "18.02"), ""}, naming_classic_data()},
        {"the streams' forms", leave_terminal_forms, classic_data(), {"H2O"},
         {exit_result, formasse_test::result_line("H2O", "18.0"), ""}, ""},
        {"the lead bytes", leave_other_lead_bytes, after_katakana, {"H"},
         {exit_result, formasse_test::result_line("H", "1.5"), ""}, ""},
    };
}

// Puts back the Shift_JIS table that the other tests expect, which a
// restart on Windows replaces with the active code page's.
class RunAfterRun : public ::testing::Test {
  protected:
    void TearDown() override {
        restart_process();
        lead_byte_table = shift_jis_lead_bytes();
    }
};

TEST_F(RunAfterRun, RestartedGivesAFreshProcesssBytes) {
    for (const Dirt& d : dirts()) {
        SCOPED_TRACE(d.state);
        restart_process();
        // The state matters: left as it is, it changes the run after.
        no_terminal = false;
        d.leave();
        if (no_terminal) continue;
        const Outcome dirty = run_here(d.data, d.args, d.settings);
        EXPECT_TRUE(dirty.status != d.fresh.status || dirty.out != d.fresh.out ||
                    dirty.err != d.fresh.err)
            << "this state left by an earlier run changes nothing";

        restart_process();
        d.leave();
        restart_process();
        const Outcome after = run_here(d.data, d.args, d.settings);
        EXPECT_EQ(after.status, d.fresh.status);
        EXPECT_EQ(after.out, d.fresh.out);
        EXPECT_EQ(after.err, d.fresh.err);
    }
}

TEST_F(RunAfterRun, RestartPutsTheDecimalsAndTheTableBack) {
    // A run takes the decimals itself; what reads them outside a run
    // (the evaluator's own tests, the benchmarks) finds the default.
    decimal_places = 6;
    init_symbol_table();
    restart_process();
    EXPECT_EQ(decimal_places, default_decimal_places);
    EXPECT_EQ(element_index("H"), -1) << "the symbols are gone with the slots";
}

// A negative weight in the data is the mark of an element with no stable
// isotope (doc/data.md): the weight is printed without its sign, then the
// note.
TEST_F(RunAfterRun, ANegativeDataWeightPrintsWithTheNote) {
    const Outcome r = run_here("header\r\n1,H,,,,,-1.5\r\n", {"H2"});
    EXPECT_EQ(r.status, exit_result);
    EXPECT_EQ(r.out, formasse_test::result_line("H2", "3.0") +
                         formasse_test::console(formasse_test::message::no_stable_isotope));
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace formasse
