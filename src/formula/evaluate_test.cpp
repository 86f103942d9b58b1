#include "formula/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/round.h"
#include "formula/weigh.h"
#include "support/test_support.h"
#include "support/weight_table.h"

namespace formasse {
namespace {

// The weight as the result line shows it, "*" after it for the mark, or
// "invalid" for what is no formula, which weighs +0 without the mark.
std::string weigh(const std::string& formula, int places) {
    decimal_places = static_cast<std::int16_t>(places);
    const FormulaWeight w = weigh_formula(formula.c_str());
    if (!w.valid) {
        const bool no_weight = w.weight == 0 && !std::signbit(w.weight) && !w.no_stable_isotope;
        return no_weight ? "invalid" : "invalid, but weighing something";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", places, w.weight, w.no_stable_isotope ? "*" : "");
    return text;
}

class Evaluate : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(formasse_test::load_weights(formasse_test::classic_weights)); }
};

struct WeighCase {
    const char* formula;
    const char* weight;
};

// With 1 decimal: H 1.0, C 12.0, N 14.0, O 16.0, Na 23.0, S 32.1,
// Cl 35.5, Ca 40.1, Cu 63.5, Tc 98.0 (no stable isotope).
const WeighCase one_decimal_cases[] = {
    {"C6H12O6", "180.0"},  // not 180.2: every element is rounded first
    {"H2O", "18.0"},
    {"CO", "28.0"},  // C then O: CO is no symbol
    {"NaCl", "58.5"},
    {"CuSO4.5H2O", "249.6"},
    {"CuSO4*5H2O", "249.6"},
    {"Ca(OH)2", "74.1"},
    {"[Cu(NH3)4]SO4", "227.6"},
    {"((H)2)2", "4.0"},
    {"H0O", "16.0"},
    {"He", "4.0"},
    {"Na(Tc)", "121.0*"},
    {"Tc2.H2O", "214.0*"},
    {"H2O.Tc", "116.0*"},  // the mark also comes up from a water part
    {"(CuSO4*5H2O).2NH3", "283.6"},
    {"CuSO4.5H2O.2NH3", "283.6"},
    {"(H*O).H", "18.0"},
    {"H.H.H", "3.0"},
    {"H10", "10.0"},
    {"H2O2.10H2O", "214.0"},
    {"[(H)]", "1.0"},
};

const char* const invalid_formulas[] = {
    "", "H2O.", ".H2O", "H2O*", "2H2O", "0H", "H0", "h2o", "HE", "Xx", "Li",
    "(H2O", "H2O)", "()", "[]", "(H]", "NaCl.2.5H2O", "H2O*H2O.H2O", "NaCl.0H2O",
    "Hee", "H2o", "H 2", " H", "H\t", "(H2O.H2O)", "H2O..H2O", "H-O", "H2O.(",
    "\x89\xBB", "H\x89\xBB", "H2O.5", "H2O.5.H", "H2a", "(H)a", "H)(",
};

// The weight of every element as the list keeps it rounded (by places)
// is the one rounded afresh, at each number of decimals in turn and again
// after a change of decimals, and a load forgets it.
TEST_F(Evaluate, KeptRoundedWeightsAreTheRoundedWeights) {
    const auto same = [](const Extended& a, const Extended& b) {
        return a.significand == b.significand && a.exponent == b.exponent && a.negative == b.negative &&
               a.kind == b.kind;
    };
    Extended fresh[7][element_count];
    for (int places = 0; places <= 6; ++places) {
        decimal_places = static_cast<std::int16_t>(places);
        for (int i = 0; i < element_count; ++i) fresh[places][i] = element_weight(element_table.symbol_table[i]);
    }
    keep_record_weights(true);
    for (int round = 0; round < 2; ++round) {
        for (int places : {3, 0, 6, 3, 1}) {
            decimal_places = static_cast<std::int16_t>(places);
            for (int i = 0; i < element_count; ++i) {
                EXPECT_TRUE(same(element_weight(element_table.symbol_table[i]), fresh[places][i]))
                    << element_table.symbol_table[i] << " at " << places << ", round " << round;
            }
        }
    }
    // A load forgets the kept roundings: H weighs as its new line says.
    decimal_places = 1;
    ASSERT_TRUE(formasse_test::load_weights({{"H", "2.04"}}));
    EXPECT_EQ(weigh("H", 1), "2.0");
    keep_record_weights(false);
    decimal_places = default_decimal_places;
}

TEST_F(Evaluate, WeighsValidFormulas) {
    for (const WeighCase& c : one_decimal_cases) EXPECT_EQ(weigh(c.formula, 1), c.weight) << c.formula;
}

TEST_F(Evaluate, RejectsInvalidFormulas) {
    for (const char* f : invalid_formulas) EXPECT_EQ(weigh(f, 1), "invalid") << f;
}

TEST_F(Evaluate, WorkedExamplesAtOtherPrecisions) {
    // The single-precision stores show in the sixth decimal.
    EXPECT_EQ(weigh("CuSO4.5H2O", 6), "249.686005");
    EXPECT_EQ(weigh("CuSO4.5H2O", 3), "249.683");  // O 15.999, H 1.008
    EXPECT_EQ(weigh("H2O", 0), "18");
    EXPECT_EQ(weigh("NaCl", 2), "58.44");
    EXPECT_EQ(weigh("Na(Tc)", 0), "121*");
}

TEST_F(Evaluate, GroupsAreRoundedBeforeTheirCount) {
    // With 2 decimals CH is 12.01 + 1.01 = 13.02, and 30 of them 390.60;
    // the unrounded 13.01894 would have given 390.57.
    EXPECT_EQ(weigh("(CH)30", 2), "390.60");
}

TEST(EvaluateOwnWeights, ElementsWithBracketedWeightsAndPrinting) {
    ASSERT_TRUE(formasse_test::load_weights({{"H", "1.008"}, {"O", "15.999"}}));
    EXPECT_EQ(weigh("H2O", 3), "18.015");
    EXPECT_EQ(weigh("H2O", 6), "18.014999");
    ASSERT_TRUE(formasse_test::load_weights({{"H", "0.04"}}));
    EXPECT_EQ(weigh("H", 1), "invalid") << "an element that rounds to 0";
    EXPECT_EQ(weigh("H", 2), "0.04");
    // Lighter than 1 is still positive: no mark for a group or a water
    // part of such a weight.
    ASSERT_TRUE(formasse_test::load_weights({{"H", "0.5"}, {"O", "16"}}));
    EXPECT_EQ(weigh("(H)O", 1), "16.5");
    EXPECT_EQ(weigh("O.H", 1), "16.5");
    EXPECT_EQ(weigh("(H)2", 1), "1.0");
}

// The sign of a data weight is read as written, and a negative element
// weight is the evaluator's mark: the rules give H2 = 3.0 with the note
// for a weight of -1.5, and in brackets the two negations cancel.
TEST(EvaluateOwnWeights, ANegativeWeightIsTakenForTheMark) {
    ASSERT_TRUE(formasse_test::load_weights({{"H", "-1.5"}, {"O", "16"}, {"Tc", "[-98]"}, {"He", "-0.04"}}));
    EXPECT_EQ(weigh("H2", 1), "3.0*");
    EXPECT_EQ(weigh("H2O", 1), "19.0*");
    EXPECT_EQ(weigh("(H)2.H2O", 1), "22.0*");
    EXPECT_EQ(weigh("Tc", 1), "98.0");
    EXPECT_EQ(weigh("He", 1), "invalid") << "-0.04 rounds to 0";
}

// A weight that is not a number is no weight, with or without the mark.
TEST(EvaluateOwnWeights, AWeightThatIsNotANumberIsInvalid) {
    ASSERT_TRUE(formasse_test::load_weights({{"H", "nan"}, {"O", "16"}, {"Tc", "[nan]"}}));
    for (const char* f : {"H", "H2O", "O.H", "Tc", "(Tc)2O"}) EXPECT_EQ(weigh(f, 1), "invalid") << f;
}

TEST(StoredWeight, NarrowsOnceAndTakesTheMarkOff) {
    const Extended third = extend(1.0) / extend(3.0);
    const struct {
        Extended value;
        float weight;
        bool no_stable_isotope;
    } cases[] = {
        {extend(18.015), 18.015f, false},
        {-extend(18.015), 18.015f, true},
        {third, 1.0f / 3.0f, false},  // rounded to the nearest float
        {-third, 1.0f / 3.0f, true},
        {extend(0.0), 0.0f, false},
    };
    for (const auto& c : cases) {
        const StoredWeight w = stored_weight(c.value);
        EXPECT_EQ(w.weight, c.weight) << c.weight;
        EXPECT_EQ(w.no_stable_isotope, c.no_stable_isotope) << c.weight;
    }
}

TEST_F(Evaluate, LongAndDeepFormulasFitTheBuffers) {
    std::string nested = std::string(299, '(') + "H" + std::string(299, ')');
    ASSERT_EQ(nested.size(), 599u);
    EXPECT_EQ(weigh(nested, 1), "1.0");
    EXPECT_EQ(weigh(nested + "H", 1), "invalid") << "600 bytes do not fit";

    std::string chain = "H";
    for (int i = 0; i < 299; ++i) chain += ".H";
    ASSERT_EQ(chain.size(), 599u);
    EXPECT_EQ(weigh(chain, 1), "300.0");

    EXPECT_EQ(weigh(std::string(599, 'H'), 1), "599.0");
    EXPECT_EQ(weigh(std::string(600, 'H'), 1), "invalid");
    EXPECT_EQ(weigh(std::string(100000, 'H'), 1), "invalid");
}

TEST_F(Evaluate, HugeCountsAndCoefficientsStop) {
    const std::string forty(40, '9');
    EXPECT_EXIT(weigh("H" + forty, 1), ::testing::ExitedWithCode(3), "Overflow");
    EXPECT_EXIT(weigh("H." + forty + "H", 1), ::testing::ExitedWithCode(3), "Overflow");
    EXPECT_EXIT(weigh("H" + std::string(400, '9'), 1), ::testing::ExitedWithCode(3), "Overflow");
    // 38 digits still fit a float.
    EXPECT_NE(weigh("H" + std::string(38, '1'), 0), "invalid");
}

TEST_F(Evaluate, DigitRunsOf39And40And400Digits) {
    // The float nearest to 39 ones: it fits, but not once scaled for a
    // decimal, and 39 nines or 40 digits do not fit at all.
    const std::string ones_39 = "111111106431929382742303043968678494208";
    const struct {
        std::string formula;
        int places;
        const char* weight;  // nullptr for the overflow stop
    } cases[] = {
        {"H" + std::string(39, '1'), 0, ones_39.c_str()},
        {"H" + std::string(39, '1'), 1, nullptr},
        {"H" + std::string(39, '9'), 0, nullptr},
        {"H" + std::string(40, '1'), 0, nullptr},
        {"H" + std::string(400, '1'), 0, nullptr},
        {"H" + std::string(399, '0') + "2", 1, "2.0"},  // leading zeros are no size
        {"H2O." + std::string(39, '1') + "H", 0, ones_39.c_str()},
        {"H2O." + std::string(39, '1') + "H", 1, nullptr},
        {"H2O." + std::string(40, '1') + "H", 0, nullptr},
        {"H2O." + std::string(400, '1') + "H", 0, nullptr},
        {"(H." + std::string(40, '1') + "H)", 0, "invalid"},  // a '.' inside brackets cuts them first
    };
    for (const auto& c : cases) {
        if (c.weight != nullptr) {
            EXPECT_EQ(weigh(c.formula, c.places), c.weight) << c.formula;
        } else {
            EXPECT_EXIT(weigh(c.formula, c.places), ::testing::ExitedWithCode(3), "Overflow")
                << c.formula;
        }
    }
}

TEST_F(Evaluate, EveryByteOutsideTheGrammarIsRejectedWherever) {
    // Each template has the byte at one kind of position: first, after an
    // element, inside a symbol, after and inside a count, after, inside
    // and at the edges of a group, after a separator, after a coefficient,
    // last.
    const char* const templates[] = {
        "#H",    "H#",   "C#u",     "H2#",  "H2#O", "H1#2",   "(H)#", "(H)#O", "(#H)", "(H#)",
        "[H#]2", "H.#H", "H.2#H",   "H*#H", "H2O#", "H.H2#",  "#",    "(H)2#",
    };
    const std::string grammar =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789()[].*";
    for (int b = 0x01; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        if (grammar.find(byte) != std::string::npos) continue;
        for (const char* t : templates) {
            std::string formula = t;
            formula[formula.find('#')] = byte;
            EXPECT_EQ(weigh(formula, 1), "invalid") << "byte " << b << " in " << t;
        }
    }
    // Shift_JIS lead bytes at the end, alone or after a whole character.
    for (const char* f : {"H2O\x81", "H2O\x9F", "H2O\xE0", "H2O\xFC", "H\x89\xBB\x81", "(H)\x81"}) {
        EXPECT_EQ(weigh(f, 1), "invalid") << f;
    }
}

TEST_F(Evaluate, ChainedSeparatorsUpToTheBuffer) {
    std::string chain = "H";
    for (int i = 0; i < 299; ++i) chain += i % 2 ? "*H" : ".H";
    ASSERT_EQ(chain.size(), 599u);
    EXPECT_EQ(weigh(chain, 1), "invalid") << "the first '.' leaves a '*' before it";
    std::string dots = "H";
    for (int i = 0; i < 300; ++i) dots += ".H";
    EXPECT_EQ(weigh(dots.substr(0, 599), 1), "300.0");
    EXPECT_EQ(weigh(dots, 1), "invalid") << "300 separators need 601 bytes";
    EXPECT_EQ(weigh(std::string(300, '.') + "H", 1), "invalid");
    EXPECT_EQ(weigh("H" + std::string(300, '.') + "H", 1), "invalid");
}

TEST(FindClosingBracket, CountsOnlyItsOwnKind) {
    const struct {
        const char* text;
        char open;
        int at;
    } cases[] = {
        {"H)", '(', 1},     {"(H))x", '(', 3}, {"H", '(', -1},   {"", '[', -1},
        {"H)]", '[', 2},   {"[H)]", '[', -1}, {"(]", '[', 1},    {"H]", '(', -1},  {"((H)", '(', -1},
    };
    for (const auto& c : cases) {
        const char* p = find_closing_bracket(c.text, c.open);
        EXPECT_EQ(p ? p - c.text : -1, c.at) << c.text;
    }
}

}  // namespace
}  // namespace formasse
