#include "cli/texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "cli/texts_utf8.h"
#include "support/test_support.h"

namespace formasse {
namespace {

using formasse_test::sjis;

// Every text as a reader sees it.
const struct {
    const char* bytes;
    const char* japanese;
} all_texts[] = {
    {texts::wrong_argument_count, "パラメータが不正です。"},
    {texts::usage_lines[0], "分子量・式量の計算をします。\n"},
    {texts::usage_lines[1], "FORMASSE  化学式　[精度]\n"},
    {texts::usage_lines[2], "  化学式  化学式を半角英数字で入力します。"},
    {texts::usage_lines[3], "          結晶水の区切りは、「.」または、「*」です。"},
    {texts::usage_lines[4], "  精度    精度を小数点以下の桁数で入力します（０から６まで）。"},
    {texts::usage_lines[5], "          省略した場合は、小数点以下一桁です。\n"},
    {texts::usage_lines[6], "                 formasse 1.0"},
    {texts::usage_lines[7], "                 原子量は元素データ・ファイル ATOMDATA.CSV から読みます。"},
    {texts::decimals_out_of_range, "小数点以下の桁数は、０から６までです。"},
    {texts::missing_file_before, "データ・ファイル "},
    {texts::missing_file_after, " がありません。"},
    {texts::result_before_formula, "\n化学式："},
    {texts::result_before_weight, "　　分子量／式量＝ "},
    {texts::result_after_weight, "\n"},
    {texts::no_stable_isotope_note, "\n　　ただし、安定同位体のない元素が含まれています。"},
    {texts::invalid_formula, "化学式が不正です。"},
    {texts::output_failed, "標準出力に書き込めません。"},  // on standard error
};

// The bytes in texts.cpp must be exactly the Shift_JIS form of the
// Japanese, and a UTF-8 terminal must get the Japanese back from them.
TEST(Texts, AreTheShiftJisFormOfTheJapanese) {
    for (const auto& t : all_texts) {
        EXPECT_EQ(std::string(t.bytes), sjis(t.japanese)) << t.japanese;
        char shown[3 * 200];
        std::size_t written = 0;
        const std::size_t n = std::strlen(t.bytes);
        EXPECT_EQ(utf8_from_sjis(t.bytes, n, shown, sizeof shown, written), n);
        EXPECT_EQ(std::string(shown, written), t.japanese);
    }
}

// No text may use a character the UTF-8 table lacks, and the table keeps
// no character that no text uses.
TEST(Texts, TheUtf8TableHoldsExactlyTheirCharacters) {
    std::set<unsigned> used;
    for (const auto& t : all_texts) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(t.bytes); *p; ++p) {
            if (*p < 0x80) continue;
            ASSERT_NE(p[1], 0) << "lone lead byte in " << t.japanese;
            used.insert(static_cast<unsigned>(p[0] << 8 | p[1]));
            ++p;
        }
    }
    std::set<unsigned> table;
    for (std::size_t i = 0; i < text_character_count; ++i) table.insert(text_characters[i].sjis);
    EXPECT_EQ(table, used);
}

// The pieces are the result template's text around its two conversions.
TEST(Texts, TheResultPiecesMakeTheTemplate) {
    const std::string joined = std::string(texts::result_before_formula) + "%%s" +
                               texts::result_before_weight + "%%.%df" + texts::result_after_weight;
    EXPECT_EQ(joined, sjis("\n化学式：%%s　　分子量／式量＝ %%.%df\n"));
}

TEST(Texts, CreditLinesAreIndentedBySeventeenBlanks) {
    for (const char* line : {texts::usage_lines[6], texts::usage_lines[7]}) {
        std::string s(line);
        EXPECT_EQ(s.find_first_not_of(' '), 17u) << s;
    }
}

}  // namespace
}  // namespace formasse
