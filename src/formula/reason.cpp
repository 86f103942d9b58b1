/*
 * Turns the recorded failure of a weighing into one Japanese sentence that names the place in the
 * characters the user typed. The account stores its spans in bytes of the formula that was
 * weighed, so typed_of first builds a map from those bytes to typed characters, and place converts
 * the failure's span through it. add_what then picks the wording from the cause, testing the
 * formula's own byte but quoting the typed text. The text is appended piece by piece to the
 * caller's string, and no state is kept between calls.
 */
#include "formula/reason.h"

#include <cstring>
#include <vector>

#include "text/character_names.h"
#include "text/utf8.h"

namespace formasse {

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_small(char c) { return c >= 'a' && c <= 'z'; }

// Where the typed characters of a formula's bytes are.
struct Typed {
    std::string_view text;
    std::vector<std::size_t> origin;  // as TypedText's, always present
    std::vector<std::size_t> offset;  // each typed character's first byte, and the size
};

// Without an origin table the formula's bytes are taken to be the typed bytes, so one walk over
// the formula fills both vectors. Both end with an entry for the end of the text, which lets later
// code look up a place just past the last character.
Typed typed_of(const Account& a, TypedText t) {
    Typed out;
    out.text = t.typed;
    const std::size_t n = a.formula.size();
    if (t.origin != nullptr) {
        // The table must hold one entry for each formula byte plus one for the end.
        out.origin.assign(t.origin, t.origin + n + 1);
    } else {
        out.origin.reserve(n + 1);
        out.offset.reserve(n + 1);
        for (std::size_t i = 0; i < n; i += utf8_step(a.formula.data() + i, n - i)) {
            const std::size_t step = utf8_step(a.formula.data() + i, n - i);
            // Each byte of a character maps to the same index: in "A・B" the origins are 0, 1, 1,
            // 1, 2 and then 3 for the end.
            out.origin.insert(out.origin.end(), step, out.offset.size());
            out.offset.push_back(i);
        }
        out.origin.push_back(out.offset.size());
        out.offset.push_back(n);
        return out;
    }
    // Written in place, then cut to the characters there were: a line of
    // the list may hold tens of thousands.
    const std::size_t size = t.typed.size();
    // A text of size bytes has at most size characters, so one more slot fits the end entry. "Ｃ０２"
    // is 9 bytes: 10 slots are made and 4 kept, 0, 3, 6 and 9.
    out.offset.resize(size + 1);
    std::size_t k = 0;
    for (std::size_t i = 0; i < size; i += utf8_step(t.typed.data() + i, size - i)) out.offset[k++] = i;
    out.offset[k++] = size;
    out.offset.resize(k);
    return out;
}

// The typed characters [first, first + count).
std::string_view typed_piece(const Typed& t, std::size_t first, std::size_t count) {
    const std::size_t last = t.offset.size() - 1;
    if (first > last) first = last;
    std::size_t end = first + count;
    if (end > last) end = last;
    return t.text.substr(t.offset[first], t.offset[end] - t.offset[first]);
}

// Clamps the span to the formula, then counts through the character holding its last byte, so a
// span covering part of a character yields all of it. A failure at the end of the formula gives
// the character count as first and 0 as count.
void place(const Account& a, const Typed& t, std::size_t& first, std::size_t& count) {
    const std::size_t n = a.formula.size();
    std::size_t at = a.failure.span.at;
    if (at > n) at = n;
    std::size_t end = at + a.failure.span.length;
    if (end > n) end = n;
    first = t.origin[at];
    count = end > at ? t.origin[end - 1] + 1 - first : 0;
}

// 「piece」, cut to its first 12 characters and "…" when longer.
void add_quoted(std::string& out, std::string_view p) {
    out += "「";
    const std::size_t cut = utf8_offset(p.data(), p.size(), 12);
    out.append(p.data(), cut);
    if (cut < p.size()) out += "…";
    out += "」";
}

// Text, the piece in 「」 where it says %s.
void say(std::string& out, const char* text, std::string_view p = {}) {
    const char* mark = std::strstr(text, "%s");
    if (mark == nullptr) {
        out += text;
        return;
    }
    out.append(text, static_cast<std::size_t>(mark - text));
    add_quoted(out, p);
    out += mark + 2;
}

bool is_blank(std::string_view p) { return p == " " || p == "　"; }

// Letters, digits, brackets and the separators: what formulas are made of.
bool is_formula_char(char b) {
    // strchr also finds the terminating null of its string, so '\0' has to be excluded before the
    // call.
    return is_capital(b) || is_small(b) || (b >= '0' && b <= '9') || (b != '\0' && std::strchr("()[].*", b) != nullptr);
}

// A full-width form of a character of the ASCII range (U+FF01 to U+FF5E),
// as a Japanese input method types it.
bool is_full_width(std::string_view p) {
    if (p.size() != 3) return false;
    const unsigned char b0 = static_cast<unsigned char>(p[0]);
    const unsigned char b1 = static_cast<unsigned char>(p[1]);
    const unsigned char b2 = static_cast<unsigned char>(p[2]);
    // U+FF01 is EF BC 81 and U+FF5E is EF BD 9E, hence a lower bound under BC and an upper bound
    // under BD.
    return b0 == 0xEF && ((b1 == 0xBC && b2 >= 0x81) || (b1 == 0xBD && b2 <= 0x9E));
}

const char unusable_tail[] = "化学式は半角の英数字と ( ) [ ] . * で書きます。";

// A character no formula has: blanks, one a person cannot see or may
// take for another (named, never shown as empty quotes), full-width
// forms, anything else.
void say_unusable(std::string& out, std::string_view typed) {
    if (is_blank(typed)) return say(out, "空白は入れられません。");
    CharacterName name;
    if (describe_character(typed, name)) {
        out += name.sentence;
        if (name.kind != CharacterKind::full_width) out += unusable_tail;
        return;
    }
    if (is_full_width(typed)) return say(out, "%sは全角の文字です。化学式は半角で書きます。", typed);
    say(out, "%sは化学式に使えない文字です。半角の英数字と ( ) [ ] . * で書きます。", typed);
}

void add_zero_weight(std::string& out, const Account& a, std::string_view shown) {
    switch (a.failure.zero) {
    case ZeroWeightKind::element_rounded:
        say(out, "%sの原子量は、", shown);
        if (a.decimals == 0) return say(out, "整数に丸めると0になります。");
        out += "小数点以下";
        out += std::to_string(a.decimals);
        return say(out, "桁に丸めると0になります。");
    case ZeroWeightKind::element_missing:
        return say(out, "データ・ファイルに%sの原子量がありません。", shown);
    case ZeroWeightKind::group:
        return say(out, "括弧%sの重さが0になります。", shown);
    case ZeroWeightKind::whole:
        return say(out, "化学式全体%sの重さが0になります（数が0の元素は数えません）。", shown);
    case ZeroWeightKind::water_part:
    case ZeroWeightKind::none:
        return say(out, "結晶水%sの重さが0になります。", shown);
    }
}

void add_what(std::string& out, const Account& a, const Typed& t, std::string_view shown) {
    const AccountFailure& f = a.failure;
    // Tested before the cause, which plays no part in this sentence.
    if (f.not_a_number) return say(out, "データ・ファイルの%sの原子量が数ではありません。", shown);
    // The formula's own byte there, the typed character read as it.
    const char here = f.span.at < a.formula.size() ? a.formula[f.span.at] : '\0';
    switch (f.cause) {
    case FormulaFailure::too_long:
        out += "化学式が長すぎます。半角で";
        out += std::to_string(formula_buffer_size - 1);
        return say(out, "文字までです。");
    case FormulaFailure::starts_with_digit:
        return say(out, "%sから始めることはできません。化学式は元素記号か「(」「[」で始めます。係数は「.」や「*」の後の結晶水に付けます（例：CuSO4.5H2O）。", shown);
    case FormulaFailure::starts_with_zero:
        if (f.starts_in == LevelKind::group_contents) return say(out, "括弧の中を「0」で始めることはできません。");
        return say(out, "結晶水を「0」で始めることはできません。係数は1以上です。");
    case FormulaFailure::small_letter_first: {
        // Needs a small letter in here: 'n' gives 'N'. The view on this local is good for the call
        // because say copies it into out.
        const char capital = static_cast<char>(here - 'a' + 'A');
        say(out, "元素記号は大文字で始まります。%sではなく", shown);
        return say(out, "%sです。", std::string_view(&capital, 1));
    }
    case FormulaFailure::bad_first_char:
        // The separators are formula characters too, so they must be tested before the general
        // sentence below, which is left with characters such as a closer.
        if (here == '.' || here == '*') return say(out, "%sの前に化学式がありません。", shown);
        if (!is_formula_char(here)) return say_unusable(out, shown);
        return say(out, "%sから始めることはできません。元素記号か「(」「[」で始めます。", shown);
    case FormulaFailure::separator_last:
        return say(out, "%sの後に結晶水の化学式がありません。", shown);
    case FormulaFailure::empty_terms: {
        if (a.formula.empty()) return say(out, "化学式がありません。");
        if (f.coefficient.length > 0) {
            std::size_t first = 0;
            std::size_t count = 0;
            first = t.origin[f.coefficient.at];
            // The length test above keeps the -1 in range. Nothing is clamped here, so the
            // coefficient must lie inside the formula. Digits at 6 and 7, one byte each, give
            // first 6 and count 7 + 1 - 6 = 2.
            count = t.origin[f.coefficient.at + f.coefficient.length - 1] + 1 - first;
            return say(out, "係数%sの後に化学式がありません。", typed_piece(t, first, count));
        }
        if (f.starts_in == LevelKind::group_contents) return say(out, "括弧の中が空です。");
        return say(out, "化学式がありません。");
    }
    case FormulaFailure::unclosed_bracket:
        return say(out, here == '(' ? "この%sを閉じる「)」がありません。" : "この%sを閉じる「]」がありません。", shown);
    case FormulaFailure::unmatched_closer:
        return say(out, here == ')' ? "この%sに対応する「(」がありません。" : "この%sに対応する「[」がありません。", shown);
    case FormulaFailure::dot_cuts_brackets:
        return say(out, "括弧の中に区切りの%sは置けません。結晶水は括弧の外に続けます。", shown);
    case FormulaFailure::unknown_symbol:
        return say(out, "%sという元素記号はありません。", shown);
    case FormulaFailure::zero_weight:
        return add_zero_weight(out, a, shown);
    case FormulaFailure::bad_char:
        if (here == '*') {
            return say(out, "「.」で区切った化学式の中では、「*」は区切りになりません。区切りはどちらか一方にします。");
        }
        if (is_small(here)) {
            return say(out, "%sはここに置けません。元素記号は大文字1字か、大文字1字と小文字1字です。", shown);
        }
        // True only for a slash directly after the coefficient: in "CuSO4.1/2H2O" the coefficient
        // is at 6 with length 1 and the slash at 7. It must precede the next test, since '/' is no
        // formula character and would get the general sentence.
        if (here == '/' && f.coefficient.length > 0 && f.coefficient.at + f.coefficient.length == f.span.at) {
            return say(out, "%sは使えません。係数は整数で書きます（分数の係数は書けません）。", shown);
        }
        if (!is_formula_char(here)) return say_unusable(out, shown);
        return say(out, "%sはここに置けません。", shown);
    }
}

}  // namespace

// Shares place with account_reason, so both agree: first is 10 here where the sentence says 11. It
// does not test a.failed, so the result means something only for a failed account.
void failure_place(const Account& a, TypedText t, std::size_t& first, std::size_t& count) {
    place(a, typed_of(a, t), first, count);
}

// Replaces whatever out held, and leaves it empty for an account that did not fail.
void account_reason(const Account& a, TypedText text, std::string& out) {
    out.clear();
    if (!a.failed) return;
    const Typed t = typed_of(a, text);
    std::size_t first = 0;
    std::size_t count = 0;
    place(a, t, first, count);
    out += std::to_string(first + 1);
    out += "文字目：";
    add_what(out, a, t, typed_piece(t, first, count));
}

}  // namespace formasse
