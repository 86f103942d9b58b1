#include "text/notation.h"

#include "text/utf8_char.h"

namespace formasse {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_small(char c) { return c >= 'a' && c <= 'z'; }
bool is_letter(char c) { return is_small(c) || (c >= 'A' && c <= 'Z'); }

bool is_blank(char32_t c) { return c == 0x20 || c == 0xA0 || c == 0x3000; }

// One typed character as the rule sees it.
struct Typed {
    std::size_t at;      // its first byte in the typed text
    std::size_t length;  // its bytes
    char byte;           // what it stands for, 0 for itself
    bool blank;
    bool invalid;        // a byte that begins no character
};

// Whether dropping the blanks between before and after (0 for nothing or
// a character kept as typed) would join what they part.
bool joins(char before, char after) {
    if (is_digit(after)) return is_digit(before) || is_letter(before) || before == ')' || before == ']';
    return is_small(after) && is_letter(before);
}

void keep(std::string_view typed, const Typed& t, std::size_t index, Notation& out) {
    out.formula.append(typed.data() + t.at, t.length);
    out.origin.insert(out.origin.end(), t.length, index);
    for (std::size_t i = 0; i < t.length; ++i) {
        if (typed[t.at + i] == '\0') out.holds_nul = true;
    }
}

}  // namespace

char notation_byte(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A) ||
        c == 0xFF08 || c == 0xFF09 || c == 0xFF3B || c == 0xFF3D || c == 0xFF0E || c == 0xFF0A) {
        return static_cast<char>(c - 0xFEE0);
    }
    if (c >= 0x2080 && c <= 0x2089) return static_cast<char>('0' + (c - 0x2080));
    switch (c) {
    case 0x30FB:  // ・
    case 0xFF65:  // ･
    case 0x00B7:  // ·
    case 0x2219:  // ∙
    case 0x2022:  // •
    case 0x22C5:  // ⋅
    case 0x0387:  // · (Greek)
        return '.';
    default:
        return 0;
    }
}

void read_notation(std::string_view typed, Notation& out) {
    out.formula.clear();
    out.origin.clear();
    out.holds_nul = false;

    // Printable ASCII with no blank is a formula as it stands, which is
    // nearly every formula typed.
    bool plain = true;
    for (const char c : typed) {
        if (c <= ' ' || c > '~') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out.formula.assign(typed.data(), typed.size());
        out.origin.resize(typed.size() + 1);
        for (std::size_t i = 0; i <= typed.size(); ++i) out.origin[i] = i;
        out.changed = false;
        return;
    }

    std::vector<Typed> chars;
    bool all_blank = true;
    for (std::size_t at = 0; at < typed.size();) {
        const Utf8Char u = read_utf8_char(typed, at);
        const bool blank = u.valid && is_blank(u.code);
        chars.push_back({at, u.length, u.valid ? notation_byte(u.code) : '\0', blank, !u.valid});
        if (!blank) all_blank = false;
        at += u.length;
    }

    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Typed& t = chars[i];
        if (!t.blank || all_blank) {
            if (t.byte != '\0') {
                out.formula.push_back(t.byte);
                out.origin.push_back(i);
            } else {
                keep(typed, t, i, out);
            }
            continue;
        }
        std::size_t next = i;
        while (next < chars.size() && chars[next].blank) ++next;
        const char before = out.formula.empty() ? '\0' : out.formula.back();
        const char after = next < chars.size() ? chars[next].byte : '\0';
        // After bytes that begin no character, the bytes after the run
        // could complete one ("\xE3 \x81\x82" would be "あ"): the formula
        // would then not read as itself.
        const bool completes = i > 0 && chars[i - 1].invalid && next < chars.size();
        if (joins(before, after) || completes) {
            for (std::size_t k = i; k < next; ++k) keep(typed, chars[k], k, out);
        }
        i = next - 1;
    }
    out.origin.push_back(chars.size());
    out.changed = out.formula != typed;
}

const char* evaluator_text(const Notation& n, std::string& scratch) {
    if (!n.holds_nul) return n.formula.c_str();
    scratch = n.formula;
    for (char& c : scratch) {
        if (c == '\0') c = nul_stand_in;
    }
    return scratch.c_str();
}

}  // namespace formasse
