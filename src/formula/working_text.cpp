#include "formula/working_text.h"

#include <vector>

#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "text/utf8_char.h"

namespace formasse {

namespace {

// The terminal's width, which no line passes.
constexpr std::size_t columns = 80;

// Levels deeper than this are drawn at its indent, as the page draws them
// in one list past its deepest box, saying how deep they are.
constexpr int deepest = 5;

// A text longer than this many characters is shown by its two ends.
constexpr std::size_t longest_shown = 24;
constexpr std::size_t end_shown = 10;

// The columns a character takes: two for the wide and full-width forms
// and for those of ambiguous width ("→", "×", "…"), which a Japanese
// terminal shows wide; one for the rest.
std::size_t width_of(char32_t c) {
    if (c < 0x80) return 1;
    const bool wide = (c >= 0x1100 && c <= 0x115F) || c == 0xD7 || (c >= 0x2010 && c <= 0x2312) ||
                      (c >= 0x2460 && c <= 0x27BF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x1F300;
    return wide ? 2 : 1;
}

std::size_t width_of(std::string_view text) {
    std::size_t w = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = read_utf8_char(text, i);
        w += c.valid ? width_of(c.code) : 1;
        i += c.length;
    }
    return w;
}

// One line of the working: pieces that stay whole, which go on as many
// lines as the width needs, each one after the first indented further.
struct Line {
    std::size_t indent;
    std::vector<std::string> pieces;
};

void emit(const Line& line, std::string& out) {
    std::size_t used = 0;
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const std::string& p = line.pieces[i];
        const std::size_t w = width_of(p);
        if (i == 0) {
            out.append(line.indent, ' ');
            used = line.indent;
        } else if (used + 1 + w > columns) {
            out += '\n';
            out.append(line.indent + 4, ' ');
            used = line.indent + 4;
        } else {
            out += ' ';
            ++used;
        }
        out += p;
        used += w;
    }
    out += '\n';
}

struct Writer {
    const Account& account;
    std::string& out;
};

std::size_t indent_of(int depth) { return static_cast<std::size_t>(2 * (depth < deepest ? depth + 1 : deepest + 1)); }

std::string number(const Writer& w, float value) {
    char text[fixed_text_room];
    return std::string(text, fixed_text(value, w.account.decimals, text));
}

std::string_view piece_of(const Account& a, Span s) { return std::string_view(a.formula).substr(s.at, s.length); }

// A valid formula and a data file's number are ASCII: bytes are characters.
std::string shortened(std::string_view text) {
    if (text.size() <= longest_shown) return std::string(text);
    std::string s(text.substr(0, end_shown));
    s += "…";
    s += text.substr(text.size() - end_shown);
    return s;
}

std::string depth_note(int depth) {
    if (depth < deepest) return "";
    return "（" + std::to_string(depth + 1) + " 段目）";
}

// A level's own text: its coefficient off.
std::string_view own_text(const Account& a, const AccountLevel& lv) {
    std::string_view text = piece_of(a, lv.text);
    if (lv.coefficient.length > 0 && lv.coefficient.at == lv.text.at) text.remove_prefix(lv.coefficient.length);
    return text;
}

// "× count" and "= product" of a term.
void add_count_and_product(const Writer& w, const AccountTerm& t, Line& line) {
    line.pieces.push_back("× " + (t.count.length > 0 ? std::string(piece_of(w.account, t.count)) : std::string("1")));
    // Shown only: the tool stores the sum the product goes into, of which
    // the product is no larger.
    line.pieces.push_back("= " + number(w, narrow(extend(t.count_value) * extend(t.weight))));
}

std::string group_name(const Writer& w, const AccountTerm& t) {
    std::string text(1, t.open);
    text += own_text(w.account, w.account.levels[static_cast<std::size_t>(t.contents)]);
    text += t.open == '[' ? ']' : ')';
    return shortened(text);
}

void level(const Writer& w, int index, int depth);

void element_line(const Writer& w, const AccountTerm& t, int depth) {
    Line line{indent_of(depth), {}};
    std::string name = t.symbol;
    if (name.size() < 2) name += ' ';
    const std::string raw = shortened(t.data_weight);
    line.pieces.push_back(name + "  " + (t.no_stable_isotope ? "[" + raw + "]" : raw));
    line.pieces.push_back("→ " + number(w, t.weight));
    add_count_and_product(w, t, line);
    if (t.no_stable_isotope) line.pieces.push_back("（安定同位体なし）");
    emit(line, w.out);
}

void group_lines(const Writer& w, const AccountTerm& t, int depth) {
    emit({indent_of(depth), {group_name(w, t) + " の中" + depth_note(depth + 1)}}, w.out);
    level(w, t.contents, depth + 1);
    Line total{indent_of(depth), {group_name(w, t) + "  " + number(w, t.weight)}};
    add_count_and_product(w, t, total);
    emit(total, w.out);
}

// A level's terms, its sum, and what it gives back: the sum, or its
// coefficient times the sum plus its water part, rounded.
void level(const Writer& w, int index, int depth) {
    const Account& a = w.account;
    const AccountLevel& lv = a.levels[static_cast<std::size_t>(index)];
    for (int term : lv.terms) {
        const AccountTerm& t = a.terms[static_cast<std::size_t>(term)];
        if (t.group) {
            group_lines(w, t, depth);
        } else {
            element_line(w, t, depth);
        }
    }
    const bool plain = lv.coefficient.length == 0 && lv.water < 0;
    Line sum{indent_of(depth), {shortened(own_text(a, lv)) + " の和 " + number(w, lv.sum)}};
    if (plain) sum.pieces.push_back("→ 丸めて " + number(w, lv.rounded));
    emit(sum, w.out);
    if (plain) return;
    if (lv.water >= 0) {
        const AccountLevel& water = a.levels[static_cast<std::size_t>(lv.water)];
        emit({indent_of(depth),
              {std::string("「") + lv.separator + "」の後ろの部分：" + shortened(piece_of(a, water.text)) + depth_note(depth + 1)}},
             w.out);
        level(w, lv.water, depth + 1);
    }
    Line value{indent_of(depth), {}};
    if (lv.coefficient.length > 0) value.pieces.push_back(std::string(piece_of(a, lv.coefficient)) + " ×");
    value.pieces.push_back(number(w, lv.sum));
    if (lv.water >= 0) value.pieces.push_back("+ " + number(w, a.levels[static_cast<std::size_t>(lv.water)].rounded));
    value.pieces.push_back("= " + number(w, lv.value));
    value.pieces.push_back("→ 丸めて " + number(w, lv.rounded));
    emit(value, w.out);
}

// The typed formula after its label, cut into lines of the width.
void typed_lines(std::string_view label, std::string_view typed, std::string& out) {
    out += label;
    std::size_t used = width_of(label);
    for (std::size_t i = 0; i < typed.size();) {
        const Utf8Char c = read_utf8_char(typed, i);
        const std::size_t w = c.valid ? width_of(c.code) : 1;
        if (used + w > columns) {
            out += '\n';
            used = 0;
        }
        if (c.valid && c.code >= 0x20 && c.code != 0x7F) {
            out.append(typed.data() + i, c.length);
        } else {
            out += "\xEF\xBF\xBD";
        }
        used += w;
        i += c.length;
    }
    out += '\n';
}

}  // namespace

void append_working_text(const Weighing& weighing, std::string& out) {
    const Account& a = weighing.account;
    const Writer w{a, out};
    typed_lines("化学式：", weighing.typed, out);
    if (weighing.notation.changed) typed_lines("読み替え：", a.formula, out);
    out += "元素の原子量 → ";
    if (a.decimals == 0) {
        out += "整数";
    } else {
        out += "小数点以下 ";
        out += std::to_string(a.decimals);
        out += " 桁";
    }
    out += "に丸めた値 × 個数 = 積。\nかっこと結晶水は、その和を丸めてから使います。\n\n";
    if (!a.levels.empty()) level(w, 0, 0);
    out += "\n分子量／式量 ";
    out += number(w, a.result.weight);
    out += '\n';
    if (a.result.no_stable_isotope) out += "ただし、安定同位体のない元素が含まれています。\n";
    for (const Slip& s : weighing.slips) {
        out += s.message;
        out += '\n';
    }
}

}  // namespace formasse
