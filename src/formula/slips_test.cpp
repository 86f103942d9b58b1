#include "formula/slips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/observer.h"
#include "formula/round.h"
#include "formula/weigh.h"
#include "support/test_support.h"
#include "support/weight_table.h"

namespace formasse {
namespace {

// Every symbol a case below reads, the pairs it must not take for a
// symbol among them (Co, No, Cs, Hf, Sc, Po, Ho, Hs, Os), so that a
// warning held back is held back by the rule, not by a missing weight.
const std::vector<formasse_test::Weight> weights = {
    {"H", "1.008"},    {"B", "10.81"},     {"C", "12.011"},    {"N", "14.007"},    {"O", "15.999"},
    {"F", "18.998"},   {"Na", "22.990"},   {"Mg", "24.305"},   {"Al", "26.982"},   {"Si", "28.085"},
    {"P", "30.974"},   {"S", "32.06"},     {"Cl", "35.45"},    {"K", "39.098"},    {"Ca", "40.078"},
    {"Sc", "44.956"},  {"Ti", "47.867"},   {"Fe", "55.845"},   {"Co", "58.933"},   {"Ni", "58.693"},
    {"Cu", "63.546"},  {"Nb", "92.906"},   {"In", "114.82"},   {"Sn", "118.71"},   {"Sb", "121.76"},
    {"I", "126.90"},   {"Cs", "132.91"},   {"Ho", "164.93"},   {"Yb", "173.05"},   {"Hf", "178.49"},
    {"Os", "190.23"},  {"Tl", "204.38"},   {"Pb", "207.2"},    {"Bi", "208.98"},   {"Po", "[209]"},
    {"U", "238.03"},   {"Np", "[237]"},    {"Pu", "[244]"},    {"Bk", "[247]"},    {"No", "[259]"},
    {"Hs", "[269]"},
};

class Slips : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(formasse_test::load_weights(weights));
        decimal_places = 1;
    }
    void TearDown() override { decimal_places = default_decimal_places; }
};

struct Told {
    SlipKind kind;
    std::size_t start;
    std::size_t length;
    const char* suggestion;
};

struct Case {
    const char* formula;
    std::vector<Told> slips;
};

std::string shown(const std::vector<Slip>& slips) {
    std::string s;
    for (const Slip& x : slips) {
        s += std::string(slip_code(x.kind)) + " " + std::to_string(x.start) + "+" + std::to_string(x.length) + " " +
             x.suggestion + "; ";
    }
    return s;
}

std::string shown(const std::vector<Told>& slips) {
    std::string s;
    for (const Told& x : slips) {
        s += std::string(slip_code(x.kind)) + " " + std::to_string(x.start) + "+" + std::to_string(x.length) + " " +
             x.suggestion + "; ";
    }
    return s;
}

constexpr SlipKind zero_for_o = SlipKind::zero_for_o;
constexpr SlipKind zero_count = SlipKind::zero_count;
constexpr SlipKind i_for_l = SlipKind::i_for_l;
constexpr SlipKind capitals = SlipKind::capitals;

TEST_F(Slips, TellsTheSlipsThatWeighWithoutAWord) {
    const Case cases[] = {
        {"C02", {{zero_for_o, 1, 1, "CO2"}}},
        {"H20", {{zero_for_o, 2, 1, "H2O"}}},
        {"Na20", {{zero_for_o, 3, 1, "Na2O"}}},
        {"H202", {{zero_for_o, 2, 1, "H2O2"}}},
        {"Fe203", {{zero_for_o, 3, 1, "Fe2O3"}}},
        {"P205", {{zero_for_o, 2, 1, "P2O5"}}},
        {"H2S04", {{zero_for_o, 3, 1, "H2SO4"}}},
        {"C6H1206", {{zero_for_o, 5, 1, "C6H12O6"}}},
        {"C12H22011", {{zero_for_o, 6, 1, "C12H22O11"}}},  // no count has five digits
        {"C12H2203", {{zero_for_o, 6, 1, "C12H22O3"}}},
        {"C2H5C02H", {{zero_for_o, 5, 1, "C2H5CO2H"}}},
        {"C10H1S04", {{zero_for_o, 6, 1, "C10H1SO4"}}},  // a count that begins with 0 needs no short others
        {"S012", {{zero_for_o, 1, 1, "SO12"}}},          // its 0 before a count of two digits
        {"Ca(N03)2", {{zero_for_o, 4, 1, "Ca(NO3)2"}}},
        {"(NH4)20", {{zero_for_o, 6, 1, "(NH4)2O"}}},
        {"CuS04.5H20", {{zero_for_o, 3, 1, "CuSO4.5H2O"}, {zero_for_o, 9, 1, "CuSO4.5H2O"}}},
        {"Na2C03.10H20", {{zero_for_o, 4, 1, "Na2CO3.10H2O"}, {zero_for_o, 11, 1, "Na2CO3.10H2O"}}},
        {"NaCI", {{i_for_l, 3, 1, "NaCl"}}},
        {"CI2", {{i_for_l, 1, 1, "Cl2"}}},
        {"CaCI2", {{i_for_l, 3, 1, "CaCl2"}}},
        {"TI2S04", {{capitals, 1, 1, "Ti2SO4"}, {zero_for_o, 4, 1, "Ti2SO4"}}},
        {"TIO2", {{capitals, 1, 1, "TiO2"}}},
        {"CCI4", {{i_for_l, 2, 1, "CCl4"}}},
        {"KCIO3", {{i_for_l, 2, 1, "KClO3"}}},
        {"NaCL", {{capitals, 3, 1, "NaCl"}}},
        {"CoCL2.6H20", {{capitals, 3, 1, "CoCl2.6H2O"}, {zero_for_o, 9, 1, "CoCl2.6H2O"}}},
        {"AICI3", {{i_for_l, 1, 1, "AlCl3"}, {i_for_l, 3, 1, "AlCl3"}}},  // A alone does not weigh
        {"CUSO4", {{capitals, 1, 1, "CuSO4"}}},
        {"CUSO4.5H2O", {{capitals, 1, 1, "CuSO4.5H2O"}}},
        {"NACL", {{capitals, 1, 1, "NaCl"}, {capitals, 3, 1, "NaCl"}}},
        {"PB(NO3)2", {{capitals, 1, 1, "Pb(NO3)2"}}},
        {"SIO2", {{capitals, 1, 1, "SiO2"}}},
        {"SNO2", {{capitals, 1, 1, "SnO2"}}},
        {"NIO", {{capitals, 1, 1, "NiO"}}},
        {"COCL2", {{capitals, 3, 1, "COCl2"}}},  // CO is read as written
        {"NACI", {{capitals, 1, 1, "NaCl"}, {i_for_l, 3, 1, "NaCl"}}},
        {"CUS04", {{capitals, 1, 1, "CuSO4"}, {zero_for_o, 3, 1, "CuSO4"}}},
        {"NaCl0", {{zero_count, 4, 1, "NaClO"}}},
        {"C0(NH2)2", {{zero_count, 1, 1, "CO(NH2)2"}}},
        {"CH3C00H", {{zero_count, 4, 2, "CH3COOH"}}},
        {"Ca(OH)0", {{zero_count, 6, 1, ""}}},
        {"Ca[OH]00", {{zero_count, 6, 2, ""}}},
        {"H2O.Ca(OH)0", {{zero_count, 10, 1, ""}}},
        // No weight, but a suggestion that weighs, told beside the reason.
        {"C0", {{zero_count, 1, 1, "CO"}}},
        {"Mg0", {{zero_count, 2, 1, "MgO"}}},
        {"Ca0", {{zero_count, 2, 1, "CaO"}}},
        // Where setting all right does not weigh, each slip alone.
        {"C02Xx", {}},
        {"H20.C02.Ca(OH)0", {{zero_for_o, 2, 1, "H2O.CO2.Ca(OH)0"}, {zero_for_o, 5, 1, "H2O.CO2.Ca(OH)0"},
                             {zero_count, 14, 1, ""}}},
    };
    for (const Case& c : cases) {
        std::vector<Slip> got;
        find_slips(c.formula, got);
        EXPECT_EQ(shown(got), shown(c.slips)) << c.formula;
        find_slips(c.formula, weigh_formula(c.formula).valid, got);
        EXPECT_EQ(shown(got), shown(c.slips)) << c.formula << ", weighed by the caller";
    }
}

TEST_F(Slips, TellsNothingOfAFormulaWrittenAsMeant) {
    const char* const cases[] = {
        "", "H2O", "CO", "Co", "CO2", "NO", "NO2", "HNO3", "KNO3", "HF", "CS2", "KSCN", "H3PO4", "CH3CHO",
        "COS", "HSO4", "CH3COOH", "NaI", "KI", "CI4", "CHI3", "C10H22", "C10H20", "C5H10", "B10H14",
        "C100H202", "C60", "C70", "H10", "Ca(OH)2", "CuSO4.5H2O", "NaCl", "Na2CO3.10H2O", "H2O.10H2O",
        "C6H12O6", "C12H22O11", "[Cu(NH3)4]SO4", "CuSO4", "SO4", "UO2", "NaHCO3", "CoSO4",
        "TlCl", "CH3COONa", "NaClO",
        "S01H2",  // a count of 01: its 0 is no O, since no one writes O1
        // Not formulas, and no one slip makes them one.
        "h2o", "C02)", "(H20", "Xx0", "H2O.", "Cl0x",
    };
    for (const char* formula : cases) {
        std::vector<Slip> got{{SlipKind::capitals, 9, 9, "left over", "left over"}};
        find_slips(formula, got);
        EXPECT_EQ(shown(got), "") << formula;
        find_slips(formula, weigh_formula(formula).valid, got);
        EXPECT_EQ(shown(got), "") << formula << ", weighed by the caller";
    }
    // Nothing is read past the end, where memory may hold a slip.
    const char empty_then_slip[] = "\0NaCI";
    std::vector<Slip> got;
    find_slips(empty_then_slip, got);
    EXPECT_EQ(shown(got), "");
}

// A count of 0 may be the only slip of a formula whose O reading does not
// weigh: it is told, with no suggestion, when the formula weighs.
TEST_F(Slips, TellsACountOfZeroWithoutASuggestionThatDoesNotWeigh) {
    const std::vector<formasse_test::Weight> no_oxygen = {{"H", "1.008"}, {"Na", "22.990"}, {"Cl", "35.45"}};
    ASSERT_TRUE(formasse_test::load_weights(no_oxygen));
    std::vector<Slip> got;
    find_slips("NaCl0", got);
    EXPECT_EQ(shown(got), "zero_count 4+1 ; ");
    find_slips("Cl0", got);  // weighs nothing at all
    EXPECT_EQ(shown(got), "");
    find_slips("H20", got);  // H2O does not weigh with no O
    EXPECT_EQ(shown(got), "");
}

TEST_F(Slips, SaysEachSlipInJapanese) {
    const struct {
        const char* formula;
        const char* message;
    } cases[] = {
        {"C02", "「C02」の「0」は数字のゼロです。アルファベットのオー（O）なら「CO2」です。"},
        {"H2S04", "「S04」の「0」は数字のゼロです。アルファベットのオー（O）なら「H2SO4」です。"},
        {"NaCl0", "「Cl0」の「0」は個数のゼロなので、Cl は重さに入りません。アルファベットのオー（O）なら「NaClO」です。"},
        {"Ca(OH)0", "「(OH)0」の「0」は個数のゼロなので、(OH) は重さに入りません。"},
        {"Ca[Cu(OH)]00", "「[Cu(OH)]00」の「00」は個数のゼロなので、[Cu(OH)] は重さに入りません。"},
        {"NaCI", "「CI」の「I」は大文字のアイ（ヨウ素）です。小文字のエル（l）なら「NaCl」です。"},
        {"CUSO4", "「CU」は C と U の二つの元素として読みました。二文字目を小文字にした Cu なら「CuSO4」です。"},
        {"NaCL", "「CL」の「L」は大文字です。二文字目を小文字にした Cl なら「NaCl」です。"},
    };
    for (const auto& c : cases) {
        std::vector<Slip> got;
        find_slips(c.formula, got);
        ASSERT_EQ(got.size(), 1u) << c.formula;
        EXPECT_EQ(got[0].message, c.message) << c.formula;
    }
}

TEST(SlipCode, NamesEachKindForAMachineReader) {
    EXPECT_STREQ(slip_code(SlipKind::zero_for_o), "zero_for_o");
    EXPECT_STREQ(slip_code(SlipKind::zero_count), "zero_count");
    EXPECT_STREQ(slip_code(SlipKind::i_for_l), "i_for_l");
    EXPECT_STREQ(slip_code(SlipKind::capitals), "capitals");
}

// A suggestion is weighed only where it cannot overflow single precision,
// which would end the run: H0 then 38 digits weighs 2.2e37, and its O
// reading, sixteen times that, would overflow.
TEST_F(Slips, NeverWeighsWhatCouldOverflow) {
    for (const std::string& formula : {"H0" + std::string(38, '2'), "(H)0" + std::string(38, '2')}) {
        ASSERT_TRUE(weigh_formula(formula.c_str()).valid) << formula;
        std::vector<Slip> got;
        find_slips(formula.c_str(), got);
        EXPECT_EQ(shown(got), "") << formula;
    }
}

// An element heavier than single precision holds, which only a suggestion
// brings (NaCI weighs with I; its suggestion NaCl brings Cl at 1e39): its
// weight is read for the bound without being stored, which would stop the
// run, and the suggestion is not weighed. The bound itself, table by table.
TEST_F(Slips, AnElementTooHeavyForSinglePrecisionIsNotWeighedForTheBound) {
    ASSERT_TRUE(formasse_test::load_weights({{"Na", "22.990"}, {"Cl", "1e39"}, {"I", "126.90"}, {"H", "1.008"}}));
    std::vector<Slip> got;
    find_slips("NaCI", got);
    EXPECT_EQ(shown(got), "");
    find_slips("NaCI", true, got);
    EXPECT_EQ(shown(got), "");
    EXPECT_TRUE(could_overflow("NaCl"));
    EXPECT_FALSE(could_overflow("NaCI"));
    EXPECT_FALSE(could_overflow("H2"));
    EXPECT_TRUE(could_overflow(("H" + std::string(31, '1')).c_str()));  // more than 30 digits
    // Every number multiplies the bound: two of 10^20 reach past 10^37,
    // one of 10^30 does not.
    EXPECT_TRUE(could_overflow(("H" + std::string(20, '9') + "H" + std::string(20, '9')).c_str()));
    EXPECT_FALSE(could_overflow(("H" + std::string(30, '9')).c_str()));
}

std::vector<std::string> heard;
void hear_level(LevelKind, const char*, std::size_t, char) { heard.push_back("level"); }
void hear_coefficient(float, std::size_t, std::size_t) { heard.push_back("coefficient"); }
void hear_element(const char*, std::size_t, const char*, float, float, bool) { heard.push_back("element"); }
void hear_group_begin(char, std::size_t) { heard.push_back("group_begin"); }
void hear_group_end(std::size_t, float, bool) { heard.push_back("group_end"); }
void hear_count(std::size_t, std::size_t, double, float) { heard.push_back("count"); }
void hear_level_end(float, float, float, bool) { heard.push_back("level_end"); }
void hear_failure(FormulaFailure, std::size_t, std::size_t, const FailureContext&) { heard.push_back("failure"); }
void hear_not_a_number() { heard.push_back("not_a_number"); }
const FormulaObserver listener = {hear_level, hear_coefficient, hear_element, hear_group_begin, hear_group_end,
                                  hear_count, hear_level_end,   hear_failure, hear_not_a_number};

// The observer hears the face's own weighing, not the suggestions tried.
TEST_F(Slips, LeavesTheObserverOutOfTheSuggestionsWeighed) {
    heard.clear();
    formula_observer = &listener;
    std::vector<Slip> got;
    find_slips("Ca(OH)0", got);
    find_slips("H20.C02Xx", got);
    EXPECT_EQ(formula_observer, &listener);
    formula_observer = nullptr;
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(got.size(), 0u);
}

}  // namespace
}  // namespace formasse
