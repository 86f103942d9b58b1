/*
 * Turns the point where a formula failed into a code, a position and a Japanese sentence.
 * add_failure_reason writes the position, then add_what chooses the sentence by cause and, where
 * the cause alone is too coarse, by the characters at and around the failure. say puts the
 * sentence together and add_quoted the piece it names. All of it is appended to the caller's
 * PageText, which is not cleared first.
 */
#include "reasons.h"

#include <cstring>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/round.h"

namespace formasse {

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_small(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A piece of the formula.
struct Piece {
    const char* s;
    std::size_t n;
    // The length is compared first, as a piece points into the formula and has no terminator of
    // its own.
    bool is(const char* text) const { return n == std::strlen(text) && std::memcmp(s, text, n) == 0; }
};

// 「piece」, cut to its first 12 characters and "…" when longer.
void add_quoted(PageText& out, Piece p) {
    text_add(out, "「");
    // Only bytes that begin a character are counted, so the cut never splits one: thirteen kanji
    // of three bytes each stop at the thirteenth, with n at 36.
    std::size_t chars = 0;
    std::size_t n = 0;
    while (n < p.n && (is_utf8_continuation(p.s[n]) || ++chars <= 12)) ++n;
    text_add(out, p.s, n);
    if (n < p.n) text_add(out, "…");
    text_add(out, "」");
}

// Text, the piece in 「」 where it says %s.
void say(PageText& out, const char* text, Piece p = {nullptr, 0}) {
    // Only the first %s is replaced, and a text without one never touches p, so the empty default
    // piece will do there. Both ways out return void, which lets callers end with return say(...).
    const char* mark = std::strstr(text, "%s");
    if (mark == nullptr) return text_add(out, text);
    text_add(out, text, static_cast<std::size_t>(mark - text));
    add_quoted(out, p);
    text_add(out, mark + 2);
}

// The last one is the ideographic space, three bytes in UTF-8 and outside the range is_full_width
// tests.
bool is_blank(Piece p) { return p.is(" ") || p.is("\t") || p.is("　"); }

// Letters, digits, brackets and the separators: what formulas are made of.
bool is_formula_char(Piece p) {
    if (p.n != 1) return false;
    const char b = p.s[0];
    return is_capital(b) || is_small(b) || is_digit(b) || std::strchr("()[].*", b) != nullptr;
}

const char unusable[] = "%sは化学式に使えない文字です。半角の英数字と ( ) [ ] . * で書きます。";

// A full-width form of a character of the ASCII range (U+FF01 to U+FF5E),
// as a Japanese input method types it.
bool is_full_width(Piece p) {
    if (p.n != 3) return false;
    const unsigned char b0 = static_cast<unsigned char>(p.s[0]);
    const unsigned char b1 = static_cast<unsigned char>(p.s[1]);
    const unsigned char b2 = static_cast<unsigned char>(p.s[2]);
    // U+FF01 is EF BC 81 and U+FF5E is EF BD 9E, so the range spans two second bytes, with a bound
    // on the third for each. Ｈ, EF BC A8, falls in the first half.
    return b0 == 0xEF && ((b1 == 0xBC && b2 >= 0x81) || (b1 == 0xBD && b2 <= 0x9E));
}

// A character no formula has: blanks, full-width forms, anything else.
void say_unusable(PageText& out, Piece p) {
    // Blanks come first and are not quoted, since a blank between quotes would show the reader
    // nothing.
    if (is_blank(p)) return say(out, "空白は入れられません。");
    if (is_full_width(p)) return say(out, "%sは全角の文字です。化学式は半角で書きます。", p);
    say(out, unusable, p);
}

// Tests the shape only: Xx passes, whether or not such an element exists.
bool is_symbol(Piece p) {
    return (p.n == 1 && is_capital(p.s[0])) || (p.n == 2 && is_capital(p.s[0]) && is_small(p.s[1]));
}

// Tells apart what came to zero: an element, a bracket, the whole formula or a part after a
// separator. The bracket is tested before the whole formula, so a piece that is both is called a
// bracket.
void add_zero_weight(PageText& out, const FailurePoint& f, Piece shown) {
    if (is_symbol(shown)) {
        // element_index gets a terminated copy, as shown is a slice of the formula; a one-letter
        // symbol is followed by two zeros.
        const char symbol[3] = {shown.s[0], shown.n == 2 ? shown.s[1] : '\0', '\0'};
        const int index = element_index(symbol);
        // A weight that is not zero in the records can only have been lost to rounding, as 0.4 is
        // with no decimals. Otherwise the data file is said to have none.
        if (index >= 0 && record_weight(index).weight != 0) {
            say(out, "%sの原子量は、", shown);
            if (decimal_places == 0) return text_add(out, "整数に丸めると0になります。");
            text_add(out, "小数点以下");
            text_add_number(out, static_cast<std::size_t>(decimal_places));
            return text_add(out, "桁に丸めると0になります。");
        }
        return say(out, "データ・ファイルに%sの原子量がありません。", shown);
    }
    if (shown.n > 0 && (shown.s[0] == '(' || shown.s[0] == '[')) return say(out, "括弧%sの重さが0になります。", shown);
    if (f.at == 0 && f.length == f.size) return say(out, "化学式全体%sの重さが0になります（数が0の元素は数えません）。", shown);
    say(out, "結晶水%sの重さが0になります。", shown);
}

void add_what(PageText& out, const FailurePoint& f) {
    const Piece shown{f.formula + f.at, f.length};
    // Both are zero at the formula's edges, so that at may be 0 or size without a read outside it.
    const char before = f.at > 0 ? f.formula[f.at - 1] : '\0';
    const char here = f.at < f.size ? f.formula[f.at] : '\0';
    // Must precede the switch, since cause means nothing in this case.
    if (f.not_a_number) return say(out, "データ・ファイルの%sの原子量が数ではありません。", shown);
    switch (f.cause) {
    case FormulaFailure::too_long:
        return say(out, "化学式が長すぎます。半角で599文字までです。");
    case FormulaFailure::starts_with_digit:
        return say(out, "%sから始めることはできません。化学式は元素記号か「(」「[」で始めます。係数は「.」や「*」の後の結晶水に付けます（例：CuSO4.5H2O）。", shown);
    case FormulaFailure::starts_with_zero:
        if (before == '(' || before == '[') return say(out, "括弧の中を「0」で始めることはできません。");
        return say(out, "結晶水を「0」で始めることはできません。係数は1以上です。");
    case FormulaFailure::small_letter_first: {
        // Holds for a to z only: h becomes H. The piece below points at this local, which is fine
        // because text_add copies the byte before the return.
        const char capital = static_cast<char>(shown.s[0] - 'a' + 'A');
        say(out, "元素記号は大文字で始まります。%sではなく", shown);
        return say(out, "%sです。", Piece{&capital, 1});
    }
    case FormulaFailure::bad_first_char:
        // A separator with nothing before it gets its own sentence, then characters that no
        // formula has; what remains, such as a closing bracket, belongs in formulas but cannot
        // begin one.
        if (shown.is(".") || shown.is("*")) return say(out, "%sの前に化学式がありません。", shown);
        if (!is_formula_char(shown)) return say_unusable(out, shown);
        return say(out, "%sから始めることはできません。元素記号か「(」「[」で始めます。", shown);
    case FormulaFailure::separator_last:
        return say(out, "%sの後に結晶水の化学式がありません。", shown);
    case FormulaFailure::empty_terms: {
        if (f.size == 0) return say(out, "化学式がありません。");
        if ((before == '(' && here == ')') || (before == '[' && here == ']')) return say(out, "括弧の中が空です。");
        // Walks back over the digits before at to quote the whole coefficient: in CuSO4.5 with at
        // 7, it stops at 6 and the piece is 5.
        std::size_t digits = f.at;
        while (digits > 0 && is_digit(f.formula[digits - 1])) --digits;
        return say(out, "係数%sの後に化学式がありません。", Piece{f.formula + digits, f.at - digits});
    }
    case FormulaFailure::unclosed_bracket:
        return say(out, shown.is("(") ? "この%sを閉じる「)」がありません。" : "この%sを閉じる「]」がありません。", shown);
    case FormulaFailure::unmatched_closer:
        return say(out, shown.is(")") ? "この%sに対応する「(」がありません。" : "この%sに対応する「[」がありません。", shown);
    case FormulaFailure::dot_cuts_brackets:
        return say(out, "括弧の中に区切りの%sは置けません。結晶水は括弧の外に続けます。", shown);
    case FormulaFailure::unknown_symbol:
        return say(out, "%sという元素記号はありません。", shown);
    case FormulaFailure::zero_weight:
        return add_zero_weight(out, f, shown);
    case FormulaFailure::bad_char:
        // The special cases go first: * and small letters also pass is_formula_char, and would
        // otherwise get the general sentence at the end.
        if (shown.is("*")) {
            return say(out, "「.」で区切った化学式の中では、「*」は区切りになりません。区切りはどちらか一方にします。");
        }
        if (shown.n == 1 && is_small(shown.s[0])) {
            return say(out, "%sはここに置けません。元素記号は大文字1字か、大文字1字と小文字1字です。", shown);
        }
        if (!is_formula_char(shown)) return say_unusable(out, shown);
        return say(out, "%sはここに置けません。", shown);
    }
}

}  // namespace

const char* failure_code(const FailurePoint& f) {
    if (f.not_a_number) return "weight_not_a_number";
    // Indexed by cause, so the order must be that of FormulaFailure. A surplus name fails to
    // compile, but one too few would leave a null pointer at the end.
    static const char* const codes[formula_failure_count] = {
        "too_long",         "starts_with_digit", "starts_with_zero",  "small_letter_first", "bad_first_char",
        "separator_last",   "empty_terms",       "unclosed_bracket",  "unmatched_closer",   "dot_cuts_brackets",
        "unknown_symbol",   "zero_weight",       "bad_char",
    };
    return codes[static_cast<int>(f.cause)];
}

std::size_t failure_position(const FailurePoint& f) {
    // Counts characters, not bytes, so the number matches what the reader sees: with at 3 after
    // one three-byte character, the position is 2.
    return utf8_characters(f.formula, f.at < f.size ? f.at : f.size) + 1;
}

void add_failure_reason(PageText& out, const FailurePoint& f) {
    text_add_number(out, failure_position(f));
    text_add(out, "文字目：");
    add_what(out, f);
}

}  // namespace formasse
