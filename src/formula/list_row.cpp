#include "formula/list_row.h"

#include <cstring>

#include "formula/round.h"
#include "numeric/number_text.h"
#include "runtime/overflow_status.h"
#include "runtime/single_store.h"

namespace formasse {

namespace {

// The statuses a row stands for, as a single run of its formula ends.
constexpr int row_weighed = 0;
constexpr int row_invalid = 5;

// The reasons and notes of a row, in UTF-8.
const char overflow_reason[] =
    "数が大きすぎて計算できません（個数・係数か原子量が、単精度で表せる範囲を超えました）。";
const char line_too_long_reason[] = "行が長すぎます。";
const char invalid_reason[] = "化学式が不正です。";
const char no_stable_isotope_note[] = "安定同位体のない元素が含まれています。";

// The length of the UTF-8 character at text[0] (n bytes left), or 0 when
// the byte begins none: an overlong form, a surrogate, a code point above
// U+10FFFF, a stray continuation byte, a character cut short.
std::size_t utf8_length(const unsigned char* text, std::size_t n) {
    const unsigned char b = text[0];
    if (b < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (n < length || text[1] < low || text[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return 0;
    }
    return length;
}

void append_replacement(std::string& out) { out += "\xEF\xBF\xBD"; }

// The typed text for the tab-separated row: see append_list_row.
void append_visible(std::string_view typed, std::string& out) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(typed.data());
    const std::size_t n = typed.size();
    std::size_t i = 0;
    while (i < n) {
        // Runs of printable ASCII, the usual formula, go in one piece.
        std::size_t run = i;
        while (run < n && p[run] >= 0x20 && p[run] < 0x7F) ++run;
        out.append(typed.data() + i, run - i);
        i = run;
        if (i == n) break;
        const unsigned char b = p[i];
        if (b < 0x20 || b == 0x7F) {
            // U+2400 + b, or U+2421 for DEL.
            const unsigned char picture = b == 0x7F ? 0xA1 : static_cast<unsigned char>(0x80 + b);
            out += "\xE2\x90";
            out += static_cast<char>(picture);
            ++i;
            continue;
        }
        const std::size_t length = utf8_length(p + i, n - i);
        if (length == 0) {
            append_replacement(out);
            ++i;
        } else {
            out.append(typed.data() + i, length);
            i += length;
        }
    }
}

// text as a JSON string, quotes included: control characters escaped, a
// byte that begins no UTF-8 character as U+FFFD.
void append_json_string(std::string_view text, std::string& out) {
    static const char hex[] = "0123456789abcdef";
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    out += '"';
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = i;
        while (run < n && p[run] >= 0x20 && p[run] < 0x80 && p[run] != '"' && p[run] != '\\') ++run;
        out.append(text.data() + i, run - i);
        i = run;
        if (i == n) break;
        const unsigned char b = p[i];
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
            ++i;
        } else if (b < 0x20) {
            out += "\\u00";
            out += hex[b >> 4];
            out += hex[b & 15];
            ++i;
        } else {
            const std::size_t length = utf8_length(p + i, n - i);
            if (length == 0) {
                append_replacement(out);
                ++i;
            } else {
                out.append(text.data() + i, length);
                i += length;
            }
        }
    }
    out += '"';
}

void append_weight(const ListLine& line, std::string& out) {
    char weight[fixed_text_room];
    const std::size_t n = fixed_text(line.result.weight, decimal_places, weight);
    out.append(weight, n);
}

bool weighed(const ListLine& line) { return !line.cut && !line.overflow && line.result.valid; }

// The note column: the reason a line did not weigh, or what a weighed
// one should say beside its weight.
void append_note(const ListLine& line, std::string& out) {
    if (line.cut) {
        out += line_too_long_reason;
    } else if (line.overflow) {
        out += overflow_reason;
    } else if (!line.result.valid) {
        out += invalid_reason;
    } else if (line.result.no_stable_isotope) {
        out += no_stable_isotope_note;
    }
}

}  // namespace

void weigh_list_line(std::string_view typed, bool cut, ListLine& out) {
    out.typed.assign(typed.data(), typed.size());
    out.cut = cut;
    out.overflow = false;
    out.result = {false, false, 0.0f};
    if (cut) return;
    // The evaluator reads a zero-terminated text: a NUL inside the line
    // would hide the rest of it, so such a line is no formula.
    if (typed.size() >= formula_buffer_size || std::memchr(typed.data(), '\0', typed.size()) != nullptr) {
        return;
    }
    try {
        out.result = weigh_formula(out.typed.c_str());
    } catch (const OverflowStopped&) {
        out.overflow = true;
    }
}

int row_status(const ListLine& line) {
    if (line.overflow) return overflow_stop_status;
    return weighed(line) ? row_weighed : row_invalid;
}

void append_list_row(const ListLine& line, std::string& out) {
    append_visible(line.typed, out);
    out += '\t';
    if (weighed(line)) append_weight(line, out);
    out += '\t';
    append_note(line, out);
    out += '\n';
}

void append_list_json(const ListLine& line, std::string& out) {
    out += "{\"formula\":";
    append_json_string(line.typed, out);
    out += ",\"status\":";
    out += static_cast<char>('0' + row_status(line));
    out += ",\"weight\":";
    if (weighed(line)) {
        out += '"';
        append_weight(line, out);
        out += '"';
    } else {
        out += "null";
    }
    out += ",\"no_stable_isotope\":";
    out += weighed(line) && line.result.no_stable_isotope ? "true" : "false";
    out += ",\"note\":";
    std::string note;
    append_note(line, note);
    append_json_string(note, out);
    out += "}\n";
}

}  // namespace formasse
