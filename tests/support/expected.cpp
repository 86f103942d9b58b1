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

std::string result(const std::string& formula, const std::string& weight) {
    return "\n化学式：" + formula + "　　分子量／式量＝ " + weight + "\n";
}
}  // namespace message

const std::string invalid_formula_output = console(message::invalid_formula);
const std::string overflow_output =
    "Floating point error: Overflow.\r\nAbnormal program termination\r\n";

std::string result_line(const std::string& formula, const std::string& weight) {
    return console(message::result(formula, weight));
}

std::string missing_file(const std::string& path) {
    return console("データ・ファイル ") + path + console(" がありません。\n");
}

void (*expected_outcome_observer)(const std::string& out, int status, const std::string& err) = nullptr;

void expect_outcome(const Outcome& got, const std::string& out, int status,
                    const std::string& err) {
    if (expected_outcome_observer != nullptr) expected_outcome_observer(out, status, err);
    EXPECT_EQ(got.out, out);
    EXPECT_EQ(got.err, err);
    EXPECT_EQ(got.status, status);
}

}  // namespace formasse_test
