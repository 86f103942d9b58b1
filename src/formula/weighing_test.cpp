/*
 * Tests that weigh formulas the way a person types them and check three results: the reason given
 * for a failure, the weight with any slips beside it, and the failure's place in typed characters.
 * The fixture loads an element table, and its tests run weigh_typed into one shared Weighing,
 * which each call replaces. Expectations therefore have to be read before the next weighing.
 */
#include "formula/weighing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/weigh.h"
#include "support/test_support.h"
#include "support/weight_table.h"

namespace formasse {
namespace {

class WeighTyped : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so nothing is weighed without the
        // table.
        ASSERT_TRUE(formasse_test::load_weights(formasse_test::classic_weights));
    }

    std::string reason(const std::string& typed) {
        weigh_typed(typed, 3, w);
        std::string out;
        reason_text(w, out);
        return out;
    }

    Weighing w;
};

// Whatever notation the person used, the reason names the real fault at
// the character typed.
TEST_F(WeighTyped, TheReasonPointsAtTheCharacterTypedAndNamesTheRealFault) {
    // 3 bytes plus 200 characters of 3 bytes make 603, past the 599 that fit, yet the reason
    // expected is the fourth character, not the length.
    std::string many = "H2O";
    for (int i = 0; i < 200; ++i) many += "あ";
    const struct {
        std::string typed;
        const char* reason;
    } cases[] = {
        {"CuSO4・5H2O)", "11文字目：この「)」に対応する「(」がありません。"},
        {"ＣｕＳＯ４・５Ｈ２Ｏ）", "11文字目：この「）」に対応する「(」がありません。"},
        {"ｈ２ｏ", "1文字目：元素記号は大文字で始まります。「ｈ」ではなく「H」です。"},
        {"ＮａＣＬ", "4文字目：「Ｌ」という元素記号はありません。"},
        {"H₂O)", "4文字目：この「)」に対応する「(」がありません。"},
        {"Ca(OH)₂]", "8文字目：この「]」に対応する「[」がありません。"},
        {"CaSO4・1/2H2O", "8文字目：「/」は使えません。係数は整数で書きます（分数の係数は書けません）。"},
        {many, "4文字目：「あ」は化学式に使えない文字です。半角の英数字と ( ) [ ] . * で書きます。"},
        {std::string("H2O\0Cl", 6),
         "4文字目：見えませんが、ここにNUL 文字（U+0000）があります。化学式は半角の英数字と ( ) [ ] . * で書きます。"},
        {"\xD0\x9D" "2O", "1文字目：「Н」はキリル文字です（ラテン文字の H ではありません）。化学式は半角の英数字と ( ) [ ] . * で書きます。"},
        {"H2O 3", "4文字目：空白は入れられません。"},
        {std::string(600, 'H'), "600文字目：化学式が長すぎます。半角で599文字までです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 24));
        EXPECT_EQ(reason(c.typed), c.reason);
        // Reads the weighing that reason() left in w on the line before.
        EXPECT_FALSE(w.account.result.valid);
    }
}

TEST_F(WeighTyped, TheResultIsTheToolsForTheTextReadAndTheSlipsGoBesideIt) {
    decimal_places = 1;
    weigh_typed("ＣｕＳＯ４・５Ｈ２Ｏ", 3, w);
    EXPECT_EQ(w.notation.formula, "CuSO4.5H2O");
    EXPECT_TRUE(w.notation.changed);
    ASSERT_TRUE(w.account.result.valid);
    EXPECT_EQ(decimal_places, 1) << "the decimals as they were";
    // weigh_formula takes its decimals from this global, so it must match the 3 given above for
    // the weights to be equal.
    decimal_places = 3;
    EXPECT_EQ(w.account.result.weight, weigh_formula("CuSO4.5H2O").weight);
    decimal_places = 1;
    EXPECT_TRUE(w.slips.empty());

    // Typed with a zero: a valid count of 20, so only the slip hints at the letter O.
    weigh_typed("H20", 1, w);
    EXPECT_TRUE(w.account.result.valid) << "a slip never changes the answer";
    ASSERT_EQ(w.slips.size(), 1u);
    EXPECT_EQ(w.slips[0].suggestion, "H2O");
}

TEST_F(WeighTyped, TheFailuresPlaceIsInTypedCharacters) {
    weigh_typed("ＮａＸｘ", 1, w);
    EXPECT_EQ(w.typed_first, 2u);
    EXPECT_EQ(w.typed_count, 2u);
    weigh_typed("Ｈ２Ｏ．", 1, w);
    EXPECT_EQ(w.account.failure.cause, FormulaFailure::separator_last);
    EXPECT_EQ(w.typed_first, 3u);
    EXPECT_EQ(w.typed_count, 1u);
    // Five characters typed, with nothing after the coefficient 5, so the place is index 5 with
    // count 0.
    weigh_typed("Ｈ２Ｏ．５", 1, w);
    EXPECT_EQ(w.account.failure.cause, FormulaFailure::empty_terms);
    EXPECT_EQ(w.typed_first, 5u) << "just past the end";
    EXPECT_EQ(w.typed_count, 0u);
}

}  // namespace
}  // namespace formasse
