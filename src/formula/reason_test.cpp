/*
 * Weighs formulas into an account and checks the Japanese sentence account_reason makes of it,
 * which is empty when the formula weighs. The fixture must load its weight table before a helper
 * weighs a formula and returns the reason. Places count typed characters, not bytes. The last test
 * supplies its own origin table, so the text quoted differs from the formula weighed.
 */
#include "formula/reason.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "support/test_support.h"
#include "support/weight_table.h"

namespace formasse {
namespace {

class Reason : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<formasse_test::Weight> weights = formasse_test::classic_weights;
        // Scaled to one decimal 0.04 is 0.4, which rounds to 0; at three decimals it is 40
        // thousandths and survives.
        weights.push_back({"Mn", "0.04"});
        weights.push_back({"Al", "nan"});
        ASSERT_TRUE(formasse_test::load_weights(weights));
    }

    std::string reason(const std::string& formula, int decimals = 3) {
        weigh_account(formula, decimals, a);
        std::string out;
        // The null origin says the formula is itself the typed text.
        account_reason(a, {formula, nullptr}, out);
        return out;
    }

    // Shared by every formula a test weighs, so anything left over from an earlier failure could
    // show in a later reason.
    Account a;
};

TEST_F(Reason, OneLineForEveryCauseFromTheAccountAlone) {
    const struct {
        std::string formula;
        const char* reason;
    } cases[] = {
        {"NaXx", "3文字目：「Xx」という元素記号はありません。"},
        {"H2O)", "4文字目：この「)」に対応する「(」がありません。"},
        {"Ca(OH2", "3文字目：この「(」を閉じる「)」がありません。"},
        {"Ca()", "4文字目：括弧の中が空です。"},
        {"NaCl.2.5H2O", "7文字目：係数「2」の後に化学式がありません。"},
        {"(2)", "3文字目：係数「2」の後に化学式がありません。"},
        {"NaCl.0H2O", "6文字目：結晶水を「0」で始めることはできません。係数は1以上です。"},
        {"(0H)", "2文字目：括弧の中を「0」で始めることはできません。"},
        {"h2o", "1文字目：元素記号は大文字で始まります。「h」ではなく「H」です。"},
        {"Mn", "1文字目：「Mn」の原子量は、小数点以下1桁に丸めると0になります。"},
        {"Fe", "1文字目：データ・ファイルに「Fe」の原子量がありません。"},
        {"(H0)2O", "1文字目：括弧「(H0)」の重さが0になります。"},
        {"O.H0", "3文字目：結晶水「H0」の重さが0になります。"},
        {"H0", "1文字目：化学式全体「H0」の重さが0になります（数が0の元素は数えません）。"},
        {"H2Al", "3文字目：データ・ファイルの「Al」の原子量が数ではありません。"},
        {"H2 O", "3文字目：空白は入れられません。"},
        {"H2Oあ", "4文字目：「あ」は化学式に使えない文字です。半角の英数字と ( ) [ ] . * で書きます。"},
        {"ＨH", "1文字目：「Ｈ」は全角の文字です。化学式は半角で書きます。"},
        {"CaSO4.1/2H2O", "8文字目：「/」は使えません。係数は整数で書きます（分数の係数は書けません）。"},
        {"H/2", "2文字目：「/」は化学式に使えない文字です。半角の英数字と ( ) [ ] . * で書きます。"},  // no coefficient before it
        {"CaSO4.1#H2O", "8文字目：「#」は化学式に使えない文字です。半角の英数字と ( ) [ ] . * で書きます。"},
        {"H2O*H2O.H2O", "4文字目：「.」で区切った化学式の中では、「*」は区切りになりません。区切りはどちらか一方にします。"},
        {"", "1文字目：化学式がありません。"},
        {std::string(600, 'H'), "600文字目：化学式が長すぎます。半角で599文字までです。"},
        {"H2O" + std::string(600, '+'), "4文字目：「+」は化学式に使えない文字です。半角の英数字と ( ) [ ] . * で書きます。"},
    };
    for (const auto& c : cases) {
        // Cuts the 600-character formulas down to a readable trace.
        SCOPED_TRACE(c.formula.substr(0, 20));
        const int decimals = c.formula == "Mn" ? 1 : 3;
        EXPECT_EQ(reason(c.formula, decimals), c.reason);
    }
    // With no decimals the sentence speaks of rounding to an integer instead of naming a number of
    // places.
    EXPECT_EQ(reason("Mn", 0), "1文字目：「Mn」の原子量は、整数に丸めると0になります。");
    EXPECT_EQ(reason("H2O", 3), "") << "a formula that weighs has no reason";
}

TEST_F(Reason, ATooLongTextNamesTheCharacterThatCannotBeUsed) {
    std::string text = "H2O";
    // At three UTF-8 bytes each, these bring the text to 603 bytes, past the 599 limit, yet the
    // unusable character is the reason expected.
    for (int i = 0; i < 200; ++i) text += "あ";
    EXPECT_EQ(reason(text), "4文字目：「あ」は化学式に使えない文字です。半角の英数字と ( ) [ ] . * で書きます。");
}

// A formula read from other characters: the place and the quote are the
// typed ones.
TEST_F(Reason, PointsAtTheCharacterTyped) {
    const std::string typed = "ＣｕＳＯ４・５Ｈ２Ｏ）";
    const std::string formula = "CuSO4.5H2O)";
    std::vector<std::size_t> origin;
    // Each full-width character stands for one formula byte, so the map is the identity; the
    // twelfth entry, origin[11], holds the typed character count.
    for (std::size_t i = 0; i <= formula.size(); ++i) origin.push_back(i);
    weigh_account(formula, 3, a);
    std::string out;
    account_reason(a, {typed, origin.data()}, out);
    EXPECT_EQ(out, "11文字目：この「）」に対応する「(」がありません。");
    std::size_t first = 0;
    std::size_t count = 0;
    failure_place(a, {typed, origin.data()}, first, count);
    // Places are 0-based here, so 10 is the sentence's 11th character.
    EXPECT_EQ(first, 10u);
    EXPECT_EQ(count, 1u);
}

}  // namespace
}  // namespace formasse
