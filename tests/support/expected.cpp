#include "support/expected.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace formasse_test {

const std::string invalid_formula_output = console("化学式が不正です。\n");
const std::string overflow_output =
    "Floating point error: Overflow.\r\nAbnormal program termination\r\n";

std::string result_line(const std::string& formula, const std::string& weight) {
    return console("\n化学式：" + formula + "　　分子量／式量＝ " + weight + "\n");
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
