#include "formula/working_text.h"

#include "numeric/extended.h"
#include "numeric/number_text.h"

namespace formasse {

namespace {

// Levels deeper than this are drawn at its indent, as the page draws them
// in one list past its deepest box.
constexpr int deepest = 5;

// A text longer than this many characters is shown by its two ends.
constexpr std::size_t longest_shown = 24;
constexpr std::size_t end_shown = 10;

struct Writer {
    const Account& account;
    int places;
    std::string& out;
};

void indent(Writer& w, int depth) { w.out.append(static_cast<std::size_t>(2 * (depth < deepest ? depth + 1 : deepest + 1)), ' '); }

void number(Writer& w, float value) {
    char text[fixed_text_room];
    w.out.append(text, fixed_text(value, w.places, text));
}

std::string_view piece(const Account& a, Span s) {
    return std::string_view(a.formula).substr(s.at, s.length);
}

// A valid formula is ASCII, so its bytes are its characters.
void shortened(Writer& w, std::string_view text) {
    if (text.size() <= longest_shown) {
        w.out += text;
        return;
    }
    w.out += text.substr(0, end_shown);
    w.out += "…";
    w.out += text.substr(text.size() - end_shown);
}

// How deep a level past the deepest indent is, as the page tells it.
void depth_note(Writer& w, int depth) {
    if (depth < deepest) return;
    w.out += "（";
    w.out += std::to_string(depth + 1);
    w.out += " 段目）";
}

// A level's own text: its coefficient off.
std::string_view own_text(const Account& a, const AccountLevel& lv) {
    std::string_view text = piece(a, lv.text);
    if (lv.coefficient.length > 0 && lv.coefficient.at == lv.text.at) text.remove_prefix(lv.coefficient.length);
    return text;
}

void count_and_product(Writer& w, const AccountTerm& t) {
    w.out += " × ";
    if (t.count.length > 0) {
        w.out += piece(w.account, t.count);
    } else {
        w.out += '1';
    }
    w.out += " = ";
    // Shown only: the tool stores the sum the product goes into, of which
    // the product is no larger.
    number(w, narrow(extend(t.count_value) * extend(t.weight)));
}

void group_name(Writer& w, const AccountTerm& t) {
    const char closer = t.open == '[' ? ']' : ')';
    std::string text(1, t.open);
    text += own_text(w.account, w.account.levels[static_cast<std::size_t>(t.contents)]);
    text += closer;
    shortened(w, text);
}

void level(Writer& w, int index, int depth);

void element_line(Writer& w, const AccountTerm& t, int depth) {
    indent(w, depth);
    w.out += t.symbol;
    w.out += "  ";
    if (t.no_stable_isotope) w.out += '[';
    shortened(w, t.data_weight);
    if (t.no_stable_isotope) w.out += ']';
    w.out += " → ";
    number(w, t.weight);
    count_and_product(w, t);
    if (t.no_stable_isotope) w.out += "（安定同位体なし）";
    w.out += '\n';
}

void group_lines(Writer& w, const AccountTerm& t, int depth) {
    indent(w, depth);
    group_name(w, t);
    w.out += " の中";
    depth_note(w, depth + 1);
    w.out += '\n';
    level(w, t.contents, depth + 1);
    indent(w, depth);
    group_name(w, t);
    w.out += "  ";
    number(w, t.weight);
    count_and_product(w, t);
    w.out += '\n';
}

// A level's terms, its sum, and what it gives back: the sum, or its
// coefficient times the sum plus its water part, rounded.
void level(Writer& w, int index, int depth) {
    const AccountLevel& lv = w.account.levels[static_cast<std::size_t>(index)];
    for (int term : lv.terms) {
        const AccountTerm& t = w.account.terms[static_cast<std::size_t>(term)];
        if (t.group) {
            group_lines(w, t, depth);
        } else {
            element_line(w, t, depth);
        }
    }
    const bool plain = lv.coefficient.length == 0 && lv.water < 0;
    indent(w, depth);
    shortened(w, own_text(w.account, lv));
    w.out += " の和 ";
    number(w, lv.sum);
    if (plain) {
        w.out += " → 丸めて ";
        number(w, lv.rounded);
    }
    w.out += '\n';
    if (plain) return;
    if (lv.water >= 0) {
        const AccountLevel& water = w.account.levels[static_cast<std::size_t>(lv.water)];
        indent(w, depth);
        w.out += "「";
        w.out += lv.separator;
        w.out += "」の後ろの部分：";
        shortened(w, piece(w.account, water.text));
        depth_note(w, depth + 1);
        w.out += '\n';
        level(w, lv.water, depth + 1);
    }
    indent(w, depth);
    if (lv.coefficient.length > 0) {
        w.out += piece(w.account, lv.coefficient);
        w.out += " × ";
    }
    number(w, lv.sum);
    if (lv.water >= 0) {
        w.out += " + ";
        number(w, w.account.levels[static_cast<std::size_t>(lv.water)].rounded);
    }
    w.out += " = ";
    number(w, lv.value);
    w.out += " → 丸めて ";
    number(w, lv.rounded);
    w.out += '\n';
}

}  // namespace

void append_working_text(const Weighing& weighing, std::string& out) {
    const Account& a = weighing.account;
    Writer w{a, a.decimals, out};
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
    number(w, a.result.weight);
    out += '\n';
}

}  // namespace formasse
