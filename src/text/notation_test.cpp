#include "text/notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/account.h"
#include "formula/weigh.h"
#include "support/test_support.h"
#include "support/weight_table.h"
#include "text/utf8_char.h"

namespace formasse {
namespace {

using std::string_literals::operator""s;

Notation read(const std::string& typed) {
    Notation n;
    read_notation(typed, n);
    return n;
}

std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); at += read_utf8_char(text, at).length) ++n;
    return n;
}

struct Case {
    std::string typed;
    std::string formula;
};

// Whatever the text, the map is whole: a character for every byte, in
// order, each byte either the typed character's own or what it stands
// for, and the typed text's length at the end.
void expect_map_whole(const std::string& typed, const Notation& n) {
    ASSERT_EQ(n.origin.size(), n.formula.size() + 1) << typed;
    EXPECT_EQ(n.origin.back(), characters(typed)) << typed;
    for (std::size_t i = 0; i < n.formula.size(); ++i) {
        EXPECT_LT(n.origin[i], n.origin.back()) << typed << " byte " << i;
        if (i > 0) {
            EXPECT_LE(n.origin[i - 1], n.origin[i]) << typed << " byte " << i;
        }
    }
    EXPECT_EQ(n.changed, n.formula != typed) << typed;
}

TEST(Notation, ReadsTheTextbooksWayOfWritingAFormula) {
    const Case cases[] = {
        {"H2O", "H2O"},
        {"", ""},
        {"CuSO4・5H2O", "CuSO4.5H2O"},
        {"CuSO4･5H2O", "CuSO4.5H2O"},
        {"CuSO4·5H2O", "CuSO4.5H2O"},
        {"CuSO4∙5H2O", "CuSO4.5H2O"},
        {"CuSO4•5H2O", "CuSO4.5H2O"},
        {"CuSO4⋅5H2O", "CuSO4.5H2O"},
        {"CuSO4\u03875H2O", "CuSO4.5H2O"},  // the Greek ano teleia
        {"CuSO4＊5H2O", "CuSO4*5H2O"},
        {"ＣｕＳＯ４・５Ｈ２Ｏ", "CuSO4.5H2O"},
        {"ＣｕＳＯ４．５Ｈ２Ｏ", "CuSO4.5H2O"},
        {"Ｃａ（ＯＨ）２", "Ca(OH)2"},
        {"［Ｃｕ（ＮＨ３）４］ＳＯ４", "[Cu(NH3)4]SO4"},
        {"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ", "abcdefghijklmnopqrstuvwxyz"},
        {"０１２３４５６７８９", "0123456789"},
        {"H₂O", "H2O"},
        {"C₆H₁₂O₆", "C6H12O6"},
        {"₀₁₂₃₄₅₆₇₈₉", "0123456789"},
        {"Ca(OH)₂]", "Ca(OH)2]"},
        // Blanks go, at the ends and between what they cannot join.
        {"C6H12O6\u3000", "C6H12O6"},
        {"Na Cl", "NaCl"},
        {" H2O ", "H2O"},
        {"CuSO4 · 5H2O", "CuSO4.5H2O"},
        {"Cu SO4", "CuSO4"},
        {"Ca (OH)2", "Ca(OH)2"},
        {"( 2H)", "(2H)"},
        {"(OH) 2", "(OH) 2"},
        {"H2O\u00A0", "H2O"},            // a no-break space is a blank
        {"\u00A0\u3000 NaCl", "NaCl"},
        {"Na\u00A0Cl", "NaCl"},
        // A blank that would join what it parts stays, and so the
        // evaluator fails on it.
        {"CuSO4 5H2O", "CuSO4 5H2O"},
        {"H2O 3", "H2O 3"},
        {"H2O 9", "H2O 9"},
        {"H2O  \u3000 3", "H2O  \u3000 3"},
        {"C o", "C o"},
        {"c o", "c o"},
        {"Ca(OH) 2", "Ca(OH) 2"},
        {"[Cu] 2", "[Cu] 2"},
        {"H2O\u00A03", "H2O\u00A03"},
        {"ＣｕＳＯ４　５Ｈ２Ｏ", "CuSO4\u30005H2O"},
        {"Ｃ　ｏ", "C\u3000o"},
        {"C O", "CO"},
        {"H 2O", "H 2O"},
        // After a byte that begins no character, a blank stays: the bytes
        // either side would make one.
        {"\xE3 \x81\x82", "\xE3 \x81\x82"},
        {"\xBD\xEF \xBC\xA3", "\xBD\xEF \xBC\xA3"},
        {"\xE3\x81\u3000H", "\xE3\x81\u3000H"},
        {"\xE3\x81 ", "\xE3\x81"},
        // A text of blanks alone stays as typed.
        {" ", " "},
        {"\u3000\u3000", "\u3000\u3000"},
        {"\u00A0", "\u00A0"},
        // What the notation does not convert stays, byte for byte.
        {"ｃｕｓｏ４", "cuso4"},
        {"Ｈ２Ｏ。", "H2O。"},
        {"CaSO4・1/2H2O", "CaSO4.1/2H2O"},
        {"H²O", "H²O"},
        {"H\u0080O", "H\u0080O"},          // the first character past ASCII
        {"H2O\t", "H2O\t"},
        {"\tH2O", "\tH2O"},
        {"H\u200B2O", "H\u200B2O"},       // zero-width space
        {"\uFEFFH2O", "\uFEFFH2O"},       // BOM
        {"Н2О", "Н2О"},                    // Cyrillic
        {"H２O\xE3\x81", "H2O\xE3\x81"},  // a character cut short
        {"＋", "＋"},
        {"｛Ｈ｝", "｛H｝"},
        {"H2O" + std::string(200, 'x'), "H2O" + std::string(200, 'x')},
    };
    for (const Case& c : cases) {
        const Notation n = read(c.typed);
        EXPECT_EQ(n.formula, c.formula) << c.typed;
        EXPECT_FALSE(n.holds_nul) << c.typed;
        expect_map_whole(c.typed, n);
    }
}

TEST(Notation, MapsEveryByteToTheCharacterTyped) {
    const struct {
        std::string typed;
        std::vector<std::size_t> origin;
    } cases[] = {
        {"", {0}},
        {"H2O", {0, 1, 2, 3}},
        {"ＣｕＳＯ４ · ５Ｈ２Ｏ", {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12}},
        {"  Na Cl", {2, 3, 5, 6, 7}},
        {"H₂O)", {0, 1, 2, 3, 4}},
        // A kept character is as many bytes as it was typed, all of them its.
        {"H2O 3", {0, 1, 2, 3, 4, 5}},
        {"H2O　3", {0, 1, 2, 3, 3, 3, 4, 5}},
        {"Ｈ\xE3\x81O", {0, 1, 2, 3, 4}},  // each invalid byte a character
        {"あH", {0, 0, 0, 1, 2}},
        {"H\xF0\x9F\x98\x80", {0, 1, 1, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.typed).origin, c.origin) << c.typed;
    }
}

TEST(Notation, ReusesItsStorageWithoutCarryingAnythingOver) {
    Notation n;
    read_notation("ＣｕＳＯ４・５Ｈ２Ｏ\x00"s, n);
    EXPECT_TRUE(n.holds_nul);
    read_notation("NaCl", n);
    EXPECT_EQ(n.formula, "NaCl");
    EXPECT_EQ(n.origin, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(n.changed);
    EXPECT_FALSE(n.holds_nul);
    read_notation("H₂O", n);
    EXPECT_EQ(n.origin, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(n.changed);
}

// A NUL stays in the formula, and the evaluator is handed a byte in its
// place that it fails on, rather than a C string that ends there.
TEST(Notation, KeepsANulAndHandsTheEvaluatorAByteItCannotUse) {
    const struct {
        std::string typed;
        std::string formula;
        std::string evaluated;
    } cases[] = {
        {"H2O\0Cl"s, "H2O\0Cl"s, "H2O\x7F" "Cl"},
        {"\0"s, "\0"s, "\x7F"},
        {"Ｈ２Ｏ\0\0"s, "H2O\0\0"s, "H2O\x7F\x7F"},
        {"H2O \0"s, "H2O\0"s, "H2O\x7F"},
    };
    for (const auto& c : cases) {
        const Notation n = read(c.typed);
        EXPECT_EQ(n.formula, c.formula);
        EXPECT_TRUE(n.holds_nul);
        expect_map_whole(c.typed, n);
        std::string scratch;
        EXPECT_EQ(std::string(evaluator_text(n, scratch)), c.evaluated);
    }
    // With no NUL, the formula itself, not a copy.
    const Notation plain = read("Ｈ２Ｏ");
    std::string scratch;
    EXPECT_EQ(evaluator_text(plain, scratch), plain.formula.c_str());
    EXPECT_TRUE(scratch.empty());
}

// The page's "#f=H2O%00Cl" weighs nothing: the evaluator fails at the NUL
// (or at a fault it finds first), which the map gives back as the typed
// NUL, not at the end of a C string cut there.
TEST(Notation, ANulIsWhereTheEvaluatorFails) {
    ASSERT_TRUE(formasse_test::load_weights(formasse_test::classic_weights));
    const struct {
        std::string typed;
        FormulaFailure cause;
        std::size_t character;
    } cases[] = {
        {"H2O\0Cl"s, FormulaFailure::bad_char, 3},
        {"\0H2O"s, FormulaFailure::bad_first_char, 0},
        {"Ｃａ（ＯＨ\0）２"s, FormulaFailure::bad_char, 5},
        {"H2O.\0"s, FormulaFailure::bad_first_char, 4},
        {"H2O)\0"s, FormulaFailure::unmatched_closer, 3},  // a fault before it comes first
    };
    for (const auto& c : cases) {
        const Notation n = read(c.typed);
        std::string scratch;
        const char* text = evaluator_text(n, scratch);
        EXPECT_FALSE(weigh_formula(text).valid) << c.typed;
        Account a;
        weigh_account(std::string_view(text, n.formula.size()), 1, a);
        EXPECT_EQ(a.failure.cause, c.cause) << c.typed;
        EXPECT_EQ(n.origin[a.failure.span.at], c.character) << c.typed;
    }
}

}  // namespace
}  // namespace formasse
