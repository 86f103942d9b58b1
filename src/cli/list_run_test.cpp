// The list face run in this process, as run_test runs the tool: every
// row's weight is the weight a single run of the same formula at the same
// decimals prints, byte for byte, over the real compounds and 10 000
// formulas made at random from a seed, with the shipped element data.
#include "cli/list_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/faces.h"
#include "cli/process.h"
#include "cli/run.h"
#include "os/os_test_hooks.h"
#include "support/compounds.h"
#include "support/random_formulas.h"
#include "support/test_support.h"

namespace formasse {
namespace {

// The arguments and the status pass through globals because written_to is handed run_with_args,
// which takes and returns nothing.
std::vector<std::string> run_args;
int run_status;

void run_with_args() {
    std::vector<const char*> argv;
    const std::string program = formasse_test::program_in_place();
    argv.push_back(program.c_str());
    for (const std::string& a : run_args) argv.push_back(a.c_str());
    // The closing null is not counted: run_args.size() + 1 covers the program and the arguments
    // only.
    argv.push_back(nullptr);
    // A list run leaves keep_record_weights on; without this restart the single run compared with
    // it would start from that state.
    restart_process();
    run_status = run_command_line(static_cast<int>(run_args.size() + 1), argv.data(), program.c_str());
}

struct Outcome {
    int status;
    std::string out;
};

Outcome run_here(const std::vector<std::string>& args) {
    run_args = args;
    // Must come before run_status is read, since the run happens inside this call.
    const std::string out = formasse_test::written_to(1, run_with_args);
    return {run_status, out};
}

// The weight a single run prints, from its result line (Shift_JIS on a
// file): what stands between "＝ " and the line end; "" when it prints
// none.
std::string single_run_weight(const std::string& formula, int decimals) {
    const Outcome o = run_here({formula, std::to_string(decimals)});
    const std::size_t equals = o.out.find("\x81\x81 ");
    if (o.status != exit_result || equals == std::string::npos) return "";
    // Skips three bytes, the two of ＝ and the space, so that "＝ 18.0" followed by CR LF gives
    // "18.0".
    const std::size_t from = equals + 3;
    return o.out.substr(from, o.out.find("\r\n", from) - from);
}

struct Row {
    std::string formula, weight, note;
};

// Splits list output at its first two tabs: "H2O<TAB>18.0<TAB>" becomes H2O, 18.0 and an empty
// note. A last line without a line feed still counts as a row.
std::vector<Row> rows_of(const std::string& out) {
    std::vector<Row> rows;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t lf = out.find('\n', at);
        const std::string line = out.substr(at, lf - at);
        at = lf == std::string::npos ? out.size() : lf + 1;
        const std::size_t tab1 = line.find('\t');
        // With no tab at all, tab1 + 1 wraps round to 0 and this search finds none either, so the
        // one test of tab2 covers both a missing first and a missing second tab.
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        EXPECT_NE(tab2, std::string::npos) << "a row of three columns: " << line;
        if (tab2 == std::string::npos) continue;
        rows.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
    }
    return rows;
}

// Weighs all the formulas in one list run, then each in a run of its own, and compares the weights
// as text. The formulas must not be blank, since the list skips blank lines.
void expect_rows_are_single_runs(const std::vector<std::string>& formulas, int decimals) {
    std::string list;
    for (const std::string& f : formulas) list += f + "\n";
    const std::string path = formasse_test::place_file("list.txt", list);
    const Outcome o = run_here({"--list", "-d", std::to_string(decimals), path});
    const std::vector<Row> rows = rows_of(o.out);
    // Stops here on a mismatch, because the loop pairs rows and formulas by index.
    ASSERT_EQ(rows.size(), formulas.size());
    int status = exit_result;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(formulas[i] + " at " + std::to_string(decimals));
        EXPECT_EQ(rows[i].formula, formulas[i]);
        const std::string single = single_run_weight(formulas[i], decimals);
        EXPECT_EQ(rows[i].weight, single);
        if (single.empty()) {
            EXPECT_NE(rows[i].note, "") << "a failed row gives its reason";
            // Expects each failure to be an invalid formula, status 5. An overflowing row would
            // have status 3, so the formulas given must not overflow.
            if (status == exit_result) status = exit_invalid_formula;
        }
    }
    EXPECT_EQ(o.status, status) << "the first failing row's status";
}

class ListRun : public ::testing::Test {
  protected:
    void SetUp() override {
        formasse_test::place_file("ATOMDATA.CSV", formasse_test::read_file(FORMASSE_SHIPPED_DATA));
        // An empty settings file names no data file, so the runs use the ATOMDATA.CSV placed
        // above.
        formasse_test::place_file("ATOMDATA.INI", "");
    }
    void TearDown() override { restart_process(); }
};

TEST_F(ListRun, RealCompoundsWeighAsSingleRunsAtEveryDecimals) {
    const std::vector<std::string> formulas(formasse_test::compounds,
                                            formasse_test::compounds + formasse_test::compound_count);
    for (int decimals = 0; decimals <= 6; ++decimals) expect_rows_are_single_runs(formulas, decimals);
}

TEST_F(ListRun, RandomFormulasWeighAsSingleRuns) {
    // The fixed seed makes a failure repeatable with the same standard library; another may draw
    // other numbers from uniform_int_distribution.
    std::mt19937 rng(20261221);
    // Grouped because one list run has one number of decimals for all its rows: seven list runs
    // cover the 10000 formulas.
    std::vector<std::string> by_decimals[7];
    for (int i = 0; i < 10000; ++i) {
        const int decimals = std::uniform_int_distribution<int>(0, 6)(rng);
        by_decimals[decimals].push_back(formasse_test::random_formula(rng, true));
    }
    for (int decimals = 0; decimals <= 6; ++decimals) {
        expect_rows_are_single_runs(by_decimals[decimals], decimals);
    }
}

}  // namespace
}  // namespace formasse
