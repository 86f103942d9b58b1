/*
 * Weighs formulas through weigh_account against a small element table and compares the recorded
 * account with hand-written expectations: levels, terms, result and failure. Expected spans are
 * byte offsets into the formula, so most checks cut the text back out of it or compare position
 * and length. The element table and decimal_places are global, so the table is loaded before the
 * weighing and the one test that changes the decimals itself restores the default. Later tests
 * cover what is settled after the evaluation: a weight that is not a number, and a text longer
 * than the evaluator's buffer.
 */
#include "formula/account.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/weigh.h"
#include "support/test_support.h"
#include "support/weight_table.h"

namespace formasse {
namespace {

// Appends to a copy, so the shared classic_weights stays as it is and each test can load its own
// additions.
std::vector<formasse_test::Weight> weights_with(std::vector<formasse_test::Weight> more) {
    std::vector<formasse_test::Weight> w = formasse_test::classic_weights;
    w.insert(w.end(), more.begin(), more.end());
    return w;
}

// A span of length 0 gives "", which is how the tables below write "nothing there". The span must
// start within the text or exactly at its end, since substr throws beyond that.
std::string piece(const Account& a, Span s) { return a.formula.substr(s.at, s.length); }

// The two added weights serve particular tests: Al has more digits than a float holds, so the
// file's text and the stored value can be told apart, and Mn at 1e-9 rounds to zero at one
// decimal.
class AccountOf : public ::testing::Test {
  protected:
    // A fatal assertion in SetUp keeps the test body from running, so no formula is weighed with a
    // table that failed to load.
    void SetUp() override { ASSERT_TRUE(formasse_test::load_weights(weights_with({{"Al", "26.9815384"}, {"Mn", "1e-9"}}))); }
    Account a;
};

// Levels are numbered in the order they begin: the whole formula is 0, the square bracket's
// contents 1, the inner NH3 2, then the water parts 3 and 4. A water part hangs from the part
// before it, not from the whole, so 4 has parent 3 and water_index 2.
TEST_F(AccountOf, EveryLevelSaysWhatItIsAndWhoseItIs) {
    weigh_account("[Cu(NH3)4]SO4.H2O.2NH3", 1, a);
    ASSERT_TRUE(a.result.valid);
    ASSERT_EQ(a.levels.size(), 5u);
    // parent and water are indices into a.levels, with -1 for none. Each expected text stops
    // before the separator that follows it.
    const struct {
        LevelKind kind;
        int parent;
        int water_index;
        const char* text;
        int water;
    } levels[] = {
        {LevelKind::whole, -1, 0, "[Cu(NH3)4]SO4", 3},
        {LevelKind::group_contents, 0, 0, "Cu(NH3)4", -1},
        {LevelKind::group_contents, 1, 0, "NH3", -1},
        {LevelKind::water_part, 0, 1, "H2O", 4},
        {LevelKind::water_part, 3, 2, "2NH3", -1},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const AccountLevel& lv = a.levels[i];
        EXPECT_EQ(lv.kind, levels[i].kind);
        EXPECT_EQ(lv.parent, levels[i].parent);
        EXPECT_EQ(lv.water_index, levels[i].water_index);
        EXPECT_EQ(piece(a, lv.text), levels[i].text);
        EXPECT_EQ(lv.water, levels[i].water);
        EXPECT_TRUE(lv.ended);
    }
    // A level's text keeps its leading number, so the coefficient's span lies inside it: "2"
    // within "2NH3".
    EXPECT_EQ(piece(a, a.levels[4].coefficient), "2");
    EXPECT_EQ(a.levels[4].coefficient_value, 2.0f);
    EXPECT_EQ(a.levels[0].coefficient.length, 0u);
    // The group's term points at its contents and spans its brackets.
    const AccountTerm& square = a.terms[static_cast<std::size_t>(a.levels[0].terms[0])];
    ASSERT_TRUE(square.group);
    EXPECT_EQ(square.contents, 1);
    EXPECT_EQ(piece(a, square.span), "[Cu(NH3)4]");
    EXPECT_EQ(square.open, '[');
    // The group's weight is the rounded value of its contents, before the group's own count is
    // applied.
    EXPECT_EQ(square.weight, a.levels[1].rounded);
}

TEST_F(AccountOf, EachElementCarriesTheDataFilesTextBesideItsValues) {
    weigh_account("Al2Tc", 2, a);
    ASSERT_EQ(a.terms.size(), 2u);
    const AccountTerm& al = a.terms[0];
    EXPECT_EQ(al.symbol, "Al");
    EXPECT_EQ(al.data_weight, "26.9815384") << "as the file writes it, not the float's digits";
    EXPECT_EQ(al.raw, 26.9815384f);
    // At two decimals 26.9815384 becomes 26.98, while raw above keeps the unrounded float. Exact
    // comparison works because both sides are the float nearest to the same decimal.
    EXPECT_EQ(al.weight, 26.98f);
    EXPECT_EQ(piece(a, al.count), "2");
    EXPECT_EQ(al.count_value, 2.0);
    EXPECT_EQ(al.product, 2 * al.weight) << "twice a float is exact";
    // Al is the first term, so the sum before it is zero and its product is the whole sum so far.
    EXPECT_EQ(al.sum_after, al.product);
    EXPECT_FALSE(al.no_stable_isotope);
    const AccountTerm& tc = a.terms[1];
    EXPECT_EQ(tc.data_weight, "98");
    EXPECT_TRUE(tc.no_stable_isotope);
    EXPECT_EQ(tc.count.length, 0u);
    // end_account reads the decimals while the requested ones are still in force, before
    // weigh_account puts the old ones back.
    EXPECT_EQ(a.decimals, 2);
    EXPECT_TRUE(a.result.no_stable_isotope);
}

TEST_F(AccountOf, TheResultIsWeighFormulasAtTheDecimalsAskedAndTheDecimalsAreKept) {
    const char* const formulas[] = {"H2O", "CuSO4.5H2O", "Na(Tc)", "((H)2)2", "C6H12O6", "H0", "Xx",
                                    "(CuSO4*5H2O).2NH3", "U3"};
    // A known starting value, so that a call which left its own decimals behind shows up in the
    // loop at each other setting.
    decimal_places = 4;
    for (const char* f : formulas) {
        for (int places = 0; places <= 6; ++places) {
            SCOPED_TRACE(std::string(f) + " " + std::to_string(places));
            weigh_account(f, places, a);
            EXPECT_EQ(decimal_places, 4);
            // weigh_formula takes its decimals from the global, so the direct weighing needs them
            // set by hand. No observer is installed by then, so this second weighing leaves the
            // account alone.
            decimal_places = static_cast<std::int16_t>(places);
            const FormulaWeight w = weigh_formula(f);
            decimal_places = 4;
            EXPECT_EQ(a.result.valid, w.valid);
            EXPECT_EQ(a.result.weight, w.weight);
            EXPECT_EQ(a.result.no_stable_isotope, w.no_stable_isotope);
            EXPECT_EQ(a.failed, !w.valid);
        }
    }
    decimal_places = default_decimal_places;
}

TEST_F(AccountOf, AFailureSaysWhereItStandsAndWhatItIsInside) {
    // starts_in differs from the innermost level when a part fails before its level begins: the
    // empty brackets of "Ca()" report group_contents. In "NaCl.2.5H2O" style texts the second dot
    // ends the water part after its number, leaving a coefficient with no terms. A group weighing
    // zero, as in "Na(H0)", is reported from the level that holds it.
    const struct {
        const char* formula;
        FormulaFailure cause;
        const char* shown;        // the failure's span
        LevelKind starts_in;
        const char* coefficient;  // the coefficient's span
        ZeroWeightKind zero;
    } cases[] = {
        {"H2O)", FormulaFailure::unmatched_closer, ")", LevelKind::whole, "", ZeroWeightKind::none},
        {"Ca(OH", FormulaFailure::unclosed_bracket, "(", LevelKind::whole, "", ZeroWeightKind::none},
        {"Ca()", FormulaFailure::empty_terms, "", LevelKind::group_contents, "", ZeroWeightKind::none},
        {"NaCl.2.5H2O", FormulaFailure::empty_terms, "", LevelKind::water_part, "2", ZeroWeightKind::none},
        {"NaCl.0H2O", FormulaFailure::starts_with_zero, "0", LevelKind::water_part, "", ZeroWeightKind::none},
        {"Na(0H)", FormulaFailure::starts_with_zero, "0", LevelKind::group_contents, "", ZeroWeightKind::none},
        {"Mn", FormulaFailure::zero_weight, "Mn", LevelKind::whole, "", ZeroWeightKind::element_rounded},
        {"Fe", FormulaFailure::zero_weight, "Fe", LevelKind::whole, "", ZeroWeightKind::element_missing},
        {"Xx", FormulaFailure::unknown_symbol, "Xx", LevelKind::whole, "", ZeroWeightKind::none},
        {"Na(H0)", FormulaFailure::zero_weight, "(H0)", LevelKind::whole, "", ZeroWeightKind::group},
        {"Na.H0", FormulaFailure::zero_weight, "H0", LevelKind::whole, "", ZeroWeightKind::water_part},
        {"H0", FormulaFailure::zero_weight, "H0", LevelKind::whole, "", ZeroWeightKind::whole},
        {"(H.O)", FormulaFailure::dot_cuts_brackets, ".", LevelKind::whole, "", ZeroWeightKind::none},
        {"Na(Cl]", FormulaFailure::unclosed_bracket, "(", LevelKind::whole, "", ZeroWeightKind::none},
        {"CuSO4.5H2O)", FormulaFailure::unmatched_closer, ")", LevelKind::water_part, "5", ZeroWeightKind::none},
        {"2H2O", FormulaFailure::starts_with_digit, "2", LevelKind::whole, "", ZeroWeightKind::none},
        {"H2O.", FormulaFailure::separator_last, ".", LevelKind::whole, "", ZeroWeightKind::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        weigh_account(c.formula, 1, a);
        ASSERT_TRUE(a.failed);
        EXPECT_FALSE(a.result.valid);
        EXPECT_EQ(a.failure.cause, c.cause);
        EXPECT_EQ(piece(a, a.failure.span), c.shown);
        EXPECT_EQ(a.failure.starts_in, c.starts_in);
        EXPECT_EQ(piece(a, a.failure.coefficient), c.coefficient);
        EXPECT_EQ(a.failure.zero, c.zero);
        EXPECT_FALSE(a.failure.not_a_number);
        EXPECT_FALSE(a.failure.too_long);
        // level is -1 when the evaluation gave up before any level began, and must not be used as
        // an index then.
        if (a.failure.level >= 0) {
            EXPECT_FALSE(a.levels[static_cast<std::size_t>(a.failure.level)].ended) << "the level it gave up in";
        }
    }
}

// Every way a text fails, with the code the faces name it by and the bytes
// it is at.
TEST_F(AccountOf, EveryCauseAtItsPlace) {
    // Offsets count bytes, so the bad character in "H2Oあ" has length 1, its first byte only. An
    // empty_terms failure marks a position with length 0, which may be the end of the text, as
    // offset 3 in "H.2". A leading zero is starts_with_digit for the whole formula but
    // starts_with_zero inside a group or water part.
    const struct {
        std::string formula;
        const char* code;
        std::size_t at;
        std::size_t length;
    } cases[] = {
        {"2H2O", "starts_with_digit", 0, 1},
        {"0H", "starts_with_digit", 0, 1},
        {"NaCl.0H2O", "starts_with_zero", 5, 1},
        {"(0H)", "starts_with_zero", 1, 1},
        {"h2o", "small_letter_first", 0, 1},
        {"H2o", "small_letter_first", 2, 1},
        {"CuSO4.5h2o", "small_letter_first", 7, 1},
        {".H2O", "bad_first_char", 0, 1},
        {"H..O", "bad_first_char", 2, 1},
        {"(\tH)", "bad_first_char", 1, 1},
        {"H2O.", "separator_last", 3, 1},
        {"H2O*", "separator_last", 3, 1},
        {"", "empty_terms", 0, 0},
        {"()", "empty_terms", 1, 0},
        {"H[]", "empty_terms", 2, 0},
        {"NaCl.2.5H2O", "empty_terms", 6, 0},
        {"H.2", "empty_terms", 3, 0},
        {"Ca(OH2", "unclosed_bracket", 2, 1},
        {"[Cu(NH3)4SO4", "unclosed_bracket", 0, 1},
        {"(H]", "unclosed_bracket", 0, 1},
        {"H2O)", "unmatched_closer", 3, 1},
        {")H", "unmatched_closer", 0, 1},
        {"H.5]", "unmatched_closer", 3, 1},
        {"Ca(OH.H2O)2", "dot_cuts_brackets", 5, 1},
        {"[Cu(H2O.NH3)]", "dot_cuts_brackets", 7, 1},
        {"Ca(OH*H2O)2", "dot_cuts_brackets", 5, 1},
        {"NaXx", "unknown_symbol", 2, 2},
        {"HE", "unknown_symbol", 1, 1},
        {"CuSO4.5H2O.Qq", "unknown_symbol", 11, 2},
        {"H0", "zero_weight", 0, 2},
        {"(H0)2O", "zero_weight", 0, 4},
        {"O.H0", "zero_weight", 2, 2},
        {"H2O*H2O.H2O", "bad_char", 3, 1},
        {"Hee", "bad_char", 2, 1},
        {"H2O 3", "bad_char", 3, 1},
        {"(H)o", "bad_char", 3, 1},
        {"H2Oあ", "bad_char", 3, 1},
        {"H2O+", "bad_char", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        weigh_account(c.formula, 3, a);
        ASSERT_TRUE(a.failed);
        // The code is looked up by the cause's numeric value, so this also holds the name table to
        // the order of the enum for the causes listed here.
        EXPECT_STREQ(failure_code(a.failure), c.code);
        EXPECT_EQ(a.failure.span.at, c.at);
        EXPECT_EQ(a.failure.span.length, c.length);
    }
}

// The bracket groups have ended by the time the stray closer is met, so the innermost open level
// is the water part. In the second formula the bad character comes before the group's closer,
// while its contents are still open.
TEST_F(AccountOf, TheFailureIsInTheLevelItStoodIn) {
    weigh_account("Na4[Cu(CN)6].3H2O)", 1, a);
    ASSERT_TRUE(a.failed);
    const AccountLevel& lv = a.levels[static_cast<std::size_t>(a.failure.level)];
    EXPECT_EQ(lv.kind, LevelKind::water_part);
    EXPECT_EQ(lv.water_index, 1);
    weigh_account("Ca(OH#)2", 1, a);
    EXPECT_EQ(a.levels[static_cast<std::size_t>(a.failure.level)].kind, LevelKind::group_contents);
    EXPECT_EQ(a.failure.cause, FormulaFailure::bad_char);
}

// Uses no fixture because it loads a table of its own. The terms are H, the group and Al; the
// search skips groups, so it names Al inside the group, not the group whose weight is also not a
// number.
TEST(AccountNotANumber, TheVerdictAfterTheEvaluationNamesTheElement) {
    ASSERT_TRUE(formasse_test::load_weights(weights_with({{"Al", "nan"}})));
    Account a;
    weigh_account("H2(Al)3", 1, a);
    EXPECT_FALSE(a.result.valid);
    ASSERT_TRUE(a.failed);
    EXPECT_TRUE(a.failure.not_a_number);
    ASSERT_GE(a.failure.term, 0);
    EXPECT_EQ(a.terms[static_cast<std::size_t>(a.failure.term)].symbol, "Al");
    EXPECT_EQ(a.formula.substr(a.failure.span.at, a.failure.span.length), "Al");
    EXPECT_EQ(a.levels[static_cast<std::size_t>(a.failure.level)].kind, LevelKind::group_contents);
    EXPECT_STREQ(failure_code(a.failure), "weight_not_a_number");
}

// Only the first 599 bytes fit. An earlier fault replaces too_long when it ends before the cut and
// nothing beyond could change it. With 598 H and "Xe", the X occupies byte 598 and ends exactly at
// the cut, so the missing e might complete a symbol and too_long stands.
TEST_F(AccountOf, ATextTooLongNamesAnEarlierFaultThatMoreTextCannotCure) {
    const struct {
        std::string formula;
        FormulaFailure cause;
        std::size_t at;
        bool earlier;
    } cases[] = {
        {"H2O" + std::string(600, '#'), FormulaFailure::bad_char, 3, true},
        {"H2O" + std::string(200 * 3, '\xE3'), FormulaFailure::bad_char, 3, true},
        {"Xx" + std::string(600, 'H'), FormulaFailure::unknown_symbol, 0, true},
        {std::string(600, 'H'), FormulaFailure::too_long, 599, false},
        {"(" + std::string(600, 'H') + ")", FormulaFailure::too_long, 599, false},  // the closer is beyond
        {"Hx" + std::string(600, 'H') + ".H2O", FormulaFailure::too_long, 599, false},  // a separator beyond
        {std::string(598, 'H') + "Xe", FormulaFailure::too_long, 599, false},  // its last byte is cut
        // The part that fits would overflow when weighed (H times 10^45):
        // it is not weighed, and the text is too long, not a stopped run.
        {"H" + std::string(45, '9') + std::string(600, 'H'), FormulaFailure::too_long, 599, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula.substr(0, 8));
        weigh_account(c.formula, 1, a);
        ASSERT_TRUE(a.failed);
        EXPECT_TRUE(a.failure.too_long);
        EXPECT_EQ(a.failure.cause, c.cause);
        EXPECT_EQ(a.failure.span.at, c.at);
        // The account keeps the full text even where its failure, levels and terms were taken from
        // the part that fits. Their spans still apply, because that part starts at byte 0.
        EXPECT_EQ(a.formula, c.formula);
        EXPECT_FALSE(a.overflow);
    }
}

// The failed weighing comes first, so a leftover failure flag or level would show in the second
// account.
TEST_F(AccountOf, OneAccountReplacesTheLast) {
    weigh_account("Xx", 1, a);
    weigh_account("H2O", 1, a);
    EXPECT_FALSE(a.failed);
    EXPECT_EQ(a.levels.size(), 1u);
    EXPECT_EQ(a.terms.size(), 2u);
    EXPECT_EQ(a.formula, "H2O");
}

}  // namespace
}  // namespace formasse
