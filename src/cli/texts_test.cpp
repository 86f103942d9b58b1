#include "cli/texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "cli/text_characters.h"
#include "support/expected.h"
#include "support/test_support.h"
#include "text/sjis_utf8.h"

namespace formasse {
namespace {

using formasse_test::sjis;
namespace message = formasse_test::message;

// A message as the tool keeps it: the run adds the line feed at its end.
std::string kept(const char* message) {
    std::string s(message);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

// Every text as a reader sees it.
struct TextCase {
    const char* bytes;
    std::string japanese;
};
const TextCase all_texts[] = {
    {texts::wrong_argument_count, kept(message::argument_count)},
    {texts::usage_lines[0], message::usage_lines[0]},
    {texts::usage_lines[1], message::usage_lines[1]},
    {texts::usage_lines[2], message::usage_lines[2]},
    {texts::usage_lines[3], message::usage_lines[3]},
    {texts::usage_lines[4], message::usage_lines[4]},
    {texts::usage_lines[5], message::usage_lines[5]},
    {texts::usage_lines[6], message::usage_lines[6]},
    {texts::usage_lines[7], message::usage_lines[7]},
    {texts::decimals_out_of_range, kept(message::decimals)},
    {texts::missing_file_before, message::missing_file_before},
    {texts::missing_file_after, kept(message::missing_file_after)},
    {texts::result_before_formula, message::result_before},
    {texts::result_before_weight, message::result_between},
    {texts::result_after_weight, message::result_after},
    {texts::no_stable_isotope_note, kept(message::no_stable_isotope)},
    {texts::invalid_formula, kept(message::invalid_formula)},
    {texts::output_failed, kept(message::output_failed)},  // on standard error
    {texts::version, kept(message::version)},
};

// The bytes in texts.cpp must be exactly the Shift_JIS form of the
// Japanese, and a UTF-8 terminal must get the Japanese back from them.
TEST(Texts, AreTheShiftJisFormOfTheJapanese) {
    for (const auto& t : all_texts) {
        EXPECT_EQ(std::string(t.bytes), sjis(t.japanese)) << t.japanese;
        char shown[3 * 200];
        std::size_t written = 0;
        const std::size_t n = std::strlen(t.bytes);
        EXPECT_EQ(utf8_from_sjis(text_characters, text_character_count, t.bytes, n, shown, sizeof shown,
                                 written),
                  n);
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
