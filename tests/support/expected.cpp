/*
 * Builds the texts and bytes that tests compare a run's output with, and does the comparing. The
 * message namespace keeps the texts in UTF-8 with line feeds; the definitions after it pass them
 * through console() or crlf() to get the form a pipe receives. expect_outcome checks standard
 * output, standard error and the status, after handing the run to an observer if one is set.
 */
#include "support/expected.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace formasse_test {

namespace message {
const char* const argument_count = "パラメータが不正です。\n";
const char* const decimals = "小数点以下の桁数は、０から６までです。\n";
const char* const invalid_formula = "化学式が不正です。\n";
const char* const no_stable_isotope = "\n　　ただし、安定同位体のない元素が含まれています。\n";
const char* const output_failed = "標準出力に書き込めません。\n";
const char* const missing_file_before = "データ・ファイル ";
const char* const missing_file_after = " がありません。\n";
const char* const result_before = "\n化学式：";
const char* const result_between = "　　分子量／式量＝ ";
const char* const result_after = "\n";
// usage_screen() adds a line feed to each entry, so one that already ends in a line feed is
// followed by a blank line.
const char* const usage_lines[usage_line_count] = {
    "分子量・式量の計算をします。\n",
    "FORMASSE  化学式　[精度]\n",
    "  化学式  化学式を半角英数字で入力します。",
    "          結晶水の区切りは、「.」または、「*」です。",
    "  精度    精度を小数点以下の桁数で入力します（０から６まで）。",
    "          省略した場合は、小数点以下一桁です。\n",
    // One line made of two literals, not two lines.
    ("                 formasse " FORMASSE_VERSION),
    "                 原子量は元素データ・ファイル ATOMDATA.CSV から読みます。",
};
const char* const version = "formasse " FORMASSE_VERSION "\n";
const char* const overflow = "Floating point error: Overflow.\nAbnormal program termination\n";

std::string result(const std::string& formula, const std::string& weight) {
    return result_before + formula + result_between + weight + result_after;
}

std::string missing_file(const std::string& path) { return missing_file_before + path + missing_file_after; }

std::string usage_screen() {
    std::string screen;
    for (const char* line : usage_lines) screen += std::string(line) + "\n";
    return screen;
}

std::string copper_sulfate() { return result("CuSO4.5H2O", "249.677"); }
}  // namespace message

const std::string invalid_formula_output = console(message::invalid_formula);
const std::string overflow_output = crlf(message::overflow);

std::string result_line(const std::string& formula, const std::string& weight) {
    return console(message::result(formula, weight));
}

std::string missing_file(const std::string& path) {
    // Only the fixed parts are converted; the path's bytes go in between untouched.
    return console(message::missing_file_before) + path + console(message::missing_file_after);
}

// Null is a constant initialiser, so it is in place before another file's start-up code sets the
// observer and cannot overwrite that.
void (*expected_outcome_observer)(const Outcome& got, const std::string& out, int status,
                                  const std::string& err) = nullptr;

void expect_outcome(const Outcome& got, const std::string& out, int status,
                    const std::string& err) {
    // Called before the checks, so the observer also sees a run that fails them.
    if (expected_outcome_observer != nullptr) expected_outcome_observer(got, out, status, err);
    EXPECT_EQ(got.out, out);
    EXPECT_EQ(got.err, err);
    EXPECT_EQ(got.status, status);
}

}  // namespace formasse_test
