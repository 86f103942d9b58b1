#include "cli/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace formasse {
namespace {

using formasse_test::sjis;

// The texts as a reader sees them; the bytes in texts.cpp must be exactly
// their Shift_JIS form.
TEST(Texts, AreTheShiftJisFormOfTheJapanese) {
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {texts::wrong_argument_count, "パラメータが不正です。"},
        {texts::usage_1, "分子量・式量の計算をします。\n"},
        {texts::usage_2, "FORMASSE  化学式　[精度]\n"},
        {texts::usage_3, "  化学式  化学式を半角英数字で入力します。"},
        {texts::usage_4, "          結晶水の区切りは、「.」または、「*」です。"},
        {texts::usage_5, "  精度    精度を小数点以下の桁数で入力します（０から６まで）。"},
        {texts::usage_6, "          省略した場合は、小数点以下一桁です。\n"},
        {texts::decimals_out_of_range, "小数点以下の桁数は、０から６までです。"},
        {texts::missing_file_before, "データ・ファイル "},
        {texts::missing_file_after, " がありません。"},
        {texts::result_template, "\n化学式：%%s　　分子量／式量＝ %%.%df\n"},
        {texts::no_stable_isotope_note, "\n　　ただし、安定同位体のない元素が含まれています。"},
        {texts::invalid_formula, "化学式が不正です。"},
        {texts::output_failed, "標準出力に書き込めません。"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(c.bytes), sjis(c.utf8)) << c.utf8;
}

TEST(Texts, CreditLinesAreIndentedBySeventeenBlanks) {
    for (const char* line : {texts::credit_1, texts::credit_2}) {
        std::string s(line);
        EXPECT_EQ(s.find_first_not_of(' '), 17u) << s;
    }
}

}  // namespace
}  // namespace formasse
