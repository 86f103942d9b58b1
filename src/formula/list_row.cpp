/*
 * Weighs one line of a list of formulas and writes the outcome as a tab-separated row or a JSON
 * object. weigh_list_line fills a ListLine, and the status, row and JSON functions then read it
 * without weighing again. A line ends as cut, overflowed, not a formula or weighed, and the
 * writers test in that order, because a cut line leaves most of its weighing unset. The full
 * account is made only when the working is asked for or the quick weighing finds no valid formula.
 */
#include "formula/list_row.h"

#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "runtime/overflow_status.h"
#include "runtime/single_store.h"
#include "text/utf8_char.h"

namespace formasse {

namespace {

// The statuses a row stands for, as a single run of its formula ends.
constexpr int row_weighed = 0;
// Shared by a formula that does not weigh and a line that was cut; the note or the JSON cause
// tells them apart.
constexpr int row_invalid = 5;

// The notes and reasons of a row that the weighing's own texts do not
// give, in UTF-8.
const char overflow_reason[] =
    "数が大きすぎて計算できません（個数・係数か原子量が、単精度で表せる範囲を超えました）。";
const char line_too_long_reason[] = "行が長すぎます（65536バイトまで）。";
const char no_stable_isotope_note[] = "安定同位体のない元素が含まれています。";
// The two halves go round the formula as it was read, when that differs from what was typed.
const char read_as_before[] = "「";
const char read_as_after[] = "」として計算しました。";

const char replacement[] = "\xEF\xBF\xBD";

// A line's typed text for the tab-separated row: see append_list_row.
void append_visible(std::string_view typed, std::string& out) {
    // Bytes from 0x80 up end a run whether char is signed or not: as negative values they fail the
    // lower bound, as positive ones the upper.
    std::size_t i = 0;
    while (i < typed.size()) {
        // Runs of printable ASCII, the usual formula, go in one piece.
        std::size_t run = i;
        while (run < typed.size() && typed[run] >= 0x20 && typed[run] < 0x7F) ++run;
        out.append(typed.data() + i, run - i);
        i = run;
        // The run may have reached the end, where there is no character left to read.
        if (i == typed.size()) break;
        const Utf8Char c = read_utf8_char(typed, i);
        if (!c.valid) {
            out += replacement;
        } else if (c.code < 0x20 || c.code == 0x7F) {
            // U+2400 + the code, or U+2421 for DEL: E2 90 80 to E2 90 A1.
            out += "\xE2\x90";
            // A typed tab, 09, becomes E2 90 89 (U+2409), so neither a tab nor a newline in the
            // formula can break the row's columns or lines.
            out += static_cast<char>(c.code == 0x7F ? 0xA1 : 0x80 + c.code);
        } else {
            out.append(typed.data() + i, c.length);
        }
        // Invalid bytes are stepped over by this length too, so it has to be at least 1 for the
        // loop to end.
        i += c.length;
    }
}

// text as a JSON string, quotes included: control characters escaped, a
// byte that begins no UTF-8 character as U+FFFD.
void append_json_string(std::string_view text, std::string& out) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        // The quote and the backslash end a run although they are printable, since each needs a
        // backslash before it.
        while (run < text.size() && text[run] >= 0x20 && text[run] < 0x7F && text[run] != '"' && text[run] != '\\') {
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) break;
        const Utf8Char c = read_utf8_char(text, i);
        if (!c.valid) {
            out += replacement;
        } else if (c.code == '"' || c.code == '\\') {
            out += '\\';
            out += static_cast<char>(c.code);
        } else if (c.code < 0x20) {
            out += "\\u00";
            out += hex[c.code >> 4];
            out += hex[c.code & 15];
        } else {
            // DEL also comes here and is copied as it is; JSON demands escapes only below 0x20 and
            // for the quote and backslash.
            out.append(text.data() + i, c.length);
        }
        i += c.length;
    }
    out += '"';
}

void append_number(float value, int places, std::string& out) {
    char text[fixed_text_room];
    out.append(text, fixed_text(value, places, text));
}

// Written as a string so that the decimals survive: 18.0 read as a JSON number would lose its last
// zero.
void append_json_number(float value, int places, std::string& out) {
    out += '"';
    append_number(value, places, out);
    out += '"';
}

void append_json_count(std::size_t n, std::string& out) { out += std::to_string(n); }

// Meaningless for a cut line, whose result is never set, so callers test cut first.
bool weighed(const Weighing& w) { return w.account.result.valid; }

// Typed characters of a span of the formula weighed.
Span typed_span(const Weighing& w, std::size_t at, std::size_t length) {
    const std::vector<std::size_t>& origin = w.notation.origin;
    // The last entry of origin serves as the end of the text, and positions at or past it are held
    // to it. origin must not be empty, or this subtraction wraps.
    const std::size_t last = origin.size() - 1;
    const std::size_t from = origin[at < last ? at : last];
    const std::size_t to = origin[at + length < last ? at + length : last];
    // With origin {0, 1, 3, 4}, the span at 1 of length 1 runs from 1 to 3 and gives {1, 2},
    // taking in a typed character that the notation dropped. The test keeps the unsigned
    // difference from wrapping.
    return {from, to > from ? to - from : 0};
}

void append_slip_messages(const Weighing& w, std::string& out) {
    for (const Slip& s : w.slips) out += s.message;
}

// The note column: see append_list_row.
void append_note(const Weighing& w, bool cut, std::string& out) {
    if (cut) {
        out += line_too_long_reason;
        return;
    }
    // Must come before the test for a valid weight: an overflowed line is not valid either, but
    // its account holds no failure to take a reason from.
    if (w.account.overflow) {
        out += overflow_reason;
        return;
    }
    if (!weighed(w)) {
        std::string reason;
        reason_text(w, reason);
        out += reason;
        append_slip_messages(w, out);
        return;
    }
    // The notes of a formula that weighs add up, in this order; with none of them the column stays
    // empty.
    if (w.account.result.no_stable_isotope) out += no_stable_isotope_note;
    if (w.notation.changed) {
        out += read_as_before;
        // Goes through append_visible like the typed text, so that the note cannot bring a tab or
        // newline into the row.
        append_visible(w.notation.formula, out);
        out += read_as_after;
    }
    append_slip_messages(w, out);
}

int status_of(const Weighing& w, bool cut) {
    if (cut) return row_invalid;
    if (w.account.overflow) return overflow_stop_status;
    return weighed(w) ? row_weighed : row_invalid;
}

// Both tabs are written even when the weight is missing, so a row has three columns whatever
// happened: H2O weighing 18.0 without a note gives H2O, tab, 18.0, tab, newline.
void append_row(const Weighing& w, bool cut, std::string& out) {
    append_visible(w.typed, out);
    out += '\t';
    if (!cut && weighed(w)) append_number(w.account.result.weight, w.account.decimals, out);
    out += '\t';
    append_note(w, cut, out);
    out += '\n';
}

// ---- The working in JSON ------------------------------------------------

std::string_view piece(const Account& a, Span s) { return std::string_view(a.formula).substr(s.at, s.length); }

// Declared ahead because levels and terms call each other: a group's term writes the level of its
// contents, so the recursion goes as deep as the groups and water parts nest.
void append_json_level(const Account& a, int index, std::string& out);

void append_json_term(const Account& a, const AccountTerm& t, std::string& out) {
    if (t.group) {
        out += "{\"group\":";
        append_json_string(piece(a, t.span), out);
        out += ",\"level\":";
        append_json_level(a, t.contents, out);
    } else {
        out += "{\"symbol\":";
        append_json_string(t.symbol, out);
        out += ",\"data_weight\":";
        append_json_string(t.data_weight, out);
    }
    out += ",\"rounded\":";
    append_json_number(t.weight, a.decimals, out);
    out += ",\"count\":";
    // The digits appear as written in the formula; a count left out is shown as 1, the value the
    // evaluator uses for it.
    append_json_string(t.count.length > 0 ? piece(a, t.count) : "1", out);
    out += ",\"product\":";
    // Shown only: the tool stores the sum the product goes into.
    append_json_number(narrow(extend(t.count_value) * extend(t.weight)), a.decimals, out);
    out += ",\"no_stable_isotope\":";
    out += t.no_stable_isotope ? "true" : "false";
    out += '}';
}

// index must be a valid place in a.levels, as it is cast unchecked. Terms of all levels share
// a.terms, and lv.terms lists the indices of this level's own.
void append_json_level(const Account& a, int index, std::string& out) {
    const AccountLevel& lv = a.levels[static_cast<std::size_t>(index)];
    out += "{\"text\":";
    append_json_string(piece(a, lv.text), out);
    out += ",\"coefficient\":";
    if (lv.coefficient.length > 0) {
        append_json_string(piece(a, lv.coefficient), out);
    } else {
        // null tells a coefficient that was not written from a written 1, though both weigh the
        // same.
        out += "null";
    }
    out += ",\"terms\":[";
    for (std::size_t i = 0; i < lv.terms.size(); ++i) {
        if (i > 0) out += ',';
        append_json_term(a, a.terms[static_cast<std::size_t>(lv.terms[i])], out);
    }
    out += "],\"sum\":";
    append_json_number(lv.sum, a.decimals, out);
    out += ",\"separator\":";
    if (lv.separator != '\0') {
        // A single char has no terminator, hence the view with its length given.
        append_json_string(std::string_view(&lv.separator, 1), out);
    } else {
        out += "null";
    }
    out += ",\"water\":";
    // A negative index stands for no water part.
    if (lv.water >= 0) {
        append_json_level(a, lv.water, out);
    } else {
        out += "null";
    }
    out += ",\"value\":";
    append_json_number(lv.value, a.decimals, out);
    out += ",\"rounded\":";
    append_json_number(lv.rounded, a.decimals, out);
    out += '}';
}

// These names go into the JSON as they stand, so changing one changes the output for whoever reads
// it.
const char* slip_kind_name(SlipKind k) {
    switch (k) {
    case SlipKind::zero_for_o: return "zero_for_o";
    case SlipKind::zero_count: return "zero_count";
    case SlipKind::i_for_l: return "i_for_l";
    case SlipKind::capitals: return "capitals";
    }
    return "";
}

// One object on one line: newlines inside strings are escaped, so the closing newline is the only
// one written.
void append_json(const Weighing& w, bool cut, std::string& out) {
    const Account& a = w.account;
    const bool ok = !cut && weighed(w);
    out += "{\"formula\":";
    append_json_string(w.typed, out);
    out += ",\"status\":";
    out += std::to_string(status_of(w, cut));
    out += ",\"weight\":";
    if (ok) {
        append_json_number(a.result.weight, a.decimals, out);
    } else {
        out += "null";
    }
    out += ",\"decimals\":";
    out += std::to_string(a.decimals);
    out += ",\"normalized\":";
    // A cut line is never read as notation, and whatever w.notation holds is not about it.
    append_json_string(cut ? std::string_view() : std::string_view(w.notation.formula), out);
    out += ",\"no_stable_isotope\":";
    out += ok && a.result.no_stable_isotope ? "true" : "false";
    out += ",\"note\":";
    // append_note writes plain text, so the note is gathered apart and then escaped as a whole.
    std::string note;
    append_note(w, cut, note);
    append_json_string(note, out);
    out += ",\"failure\":";
    if (ok) {
        out += "null";
    } else {
        out += "{\"cause\":\"";
        out += cut ? "line_too_long" : a.overflow ? "overflow" : failure_code(a.failure);
        out += "\",\"at\":";
        // A cut or an overflow has no place in the formula, and typed_first and typed_count are
        // not set for them.
        append_json_count(cut || a.overflow ? 0 : w.typed_first, out);
        out += ",\"length\":";
        append_json_count(cut || a.overflow ? 0 : w.typed_count, out);
        out += ",\"reason\":";
        std::string reason;
        if (cut) {
            reason = line_too_long_reason;
        } else if (a.overflow) {
            reason = overflow_reason;
        } else {
            reason_text(w, reason);
        }
        append_json_string(reason, out);
        out += '}';
    }
    out += ",\"slips\":[";
    // Slips are listed for a formula that does not weigh as well; after an overflow the list has
    // been cleared.
    if (!cut) {
        for (std::size_t i = 0; i < w.slips.size(); ++i) {
            const Slip& s = w.slips[i];
            const Span typed = typed_span(w, s.start, s.length);
            if (i > 0) out += ',';
            out += "{\"kind\":\"";
            out += slip_kind_name(s.kind);
            out += "\",\"at\":";
            append_json_count(typed.at, out);
            out += ",\"length\":";
            append_json_count(typed.length, out);
            out += ",\"suggestion\":";
            append_json_string(s.suggestion, out);
            out += ",\"message\":";
            append_json_string(s.message, out);
            out += '}';
        }
    }
    out += "],\"working\":";
    // A formula weighed by weigh_unrecorded has no levels, so its working is null although it is
    // valid.
    if (ok && !a.levels.empty()) {
        append_json_level(a, 0, out);
    } else {
        out += "null";
    }
    out += "}\n";
}

// A row of a formula that weighs shows no more of its account than the
// weight and its mark: weighed unobserved first, as a single run weighs
// (weigh_typed's result is weigh_formula's, byte for byte), with the
// notation and the slips that weigh_typed adds. False for a formula that
// does not weigh, which is then weighed with its whole account, for its
// reason; out is then to be weighed again.
bool weigh_unrecorded(std::string_view typed, int decimals, Weighing& out) {
    out.typed.assign(typed.data(), typed.size());
    read_notation(typed, out.notation);
    // The evaluator needs room for the terminator too, so a text of exactly formula_buffer_size
    // bytes is already too long and is left to weigh_typed.
    if (out.notation.formula.size() >= formula_buffer_size) return false;
    std::string scratch;
    // text may point into scratch or the notation, so both must stay unchanged until find_slips
    // has run.
    const char* text = evaluator_text(out.notation, scratch);
    const std::int16_t kept = decimal_places;
    // The evaluator reads its decimals from this global. It is put back only after find_slips, so
    // that the weighing and the search for slips see the same decimals.
    decimal_places = static_cast<std::int16_t>(decimals);
    const FormulaWeight result = weigh_formula(text);
    if (result.valid) find_slips(text, true, out.slips);
    decimal_places = kept;
    if (!result.valid) return false;
    // out may still hold an earlier line's account, so what the writers read is set afresh here,
    // the empty levels and zero spans included.
    Account& a = out.account;
    a.formula.assign(out.notation.formula);
    a.decimals = decimals;
    a.levels.clear();
    a.terms.clear();
    a.result = result;
    a.overflow = false;
    a.failed = false;
    out.typed_first = 0;
    out.typed_count = 0;
    return true;
}

}  // namespace

void weigh_list_line(std::string_view typed, bool cut, bool working, int decimals, ListLine& out) {
    out.cut = cut;
    if (cut) {
        // No formula is weighed from part of a line: the rest could have
        // made it another, or none.
        out.weighing.typed.assign(typed.data(), typed.size());
        // The JSON shows the decimals for a cut line too. Nothing else of the weighing is set,
        // which is why each writer tests cut before it reads more.
        out.weighing.account.decimals = decimals;
        return;
    }
    try {
        // With working asked for, the quick weighing is skipped, as it records no levels.
        // Otherwise only a formula that fails it is weighed a second time.
        if (working || !weigh_unrecorded(typed, decimals, out.weighing)) weigh_typed(typed, decimals, out.weighing);
    } catch (const OverflowStopped&) {
        // The account ends where the store stopped, and the weighings
        // after it start unobserved, as after any weighing.
        weigh_unobserved();
        // The stop may have come at any point of the weighing, so the fields are set again rather
        // than relied on. The result is made invalid and the slips are dropped, since append_json
        // would still list them.
        out.weighing.typed.assign(typed.data(), typed.size());
        out.weighing.account.result = {false, false, 0.0f};
        out.weighing.account.overflow = true;
        out.weighing.account.decimals = decimals;
        out.weighing.slips.clear();
    }
}

int row_status(const ListLine& line) { return status_of(line.weighing, line.cut); }

// Adds to out without clearing it, so the rows of many lines can gather in one string.
void append_list_row(const ListLine& line, std::string& out) { append_row(line.weighing, line.cut, out); }

void append_list_json(const ListLine& line, std::string& out) { append_json(line.weighing, line.cut, out); }

}  // namespace formasse
