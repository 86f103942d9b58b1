/*
 * Writes one weighing as the JSON object the page reads. make_working_json chooses between a valid
 * and an invalid form; both include the reading of the typed text, then the first descends through
 * the levels and the second gives the cause where there is one. Everything is appended to one
 * buffer, so the order of the calls is the order of the output. A key brings its own comma in
 * front, so each object's first member is written together with its opening brace.
 */
#include "working_json.h"

#include <cstring>
#include <string>

#include "cli/run.h"
#include "formula/reason.h"
#include "page_words.h"
#include "numeric/number_text.h"

namespace formasse {

namespace {

// The key goes out unescaped, so it must be plain text without quotes or backslashes. Exactly one
// value has to follow.
void add_key(PageText& out, const char* key) {
    text_add(out, ",\"");
    text_add(out, key);
    text_add(out, "\":");
}

void add_text(PageText& out, const char* key, const char* s, std::size_t n) {
    add_key(out, key);
    text_add_json(out, s, n);
}

void add_text(PageText& out, const char* key, const std::string& s) { add_text(out, key, s.data(), s.size()); }

// A stored value as the result line shows it: with the run's decimals.
void add_number(PageText& out, const char* key, float value, int places) {
    // The value is sent as a string: as a JSON number, 18.0 would lose its closing zero when the
    // page parses it.
    char text[fixed_text_room];
    add_text(out, key, text, fixed_text(value, places, text));
}

void add_flag(PageText& out, const char* key, bool b) {
    add_key(out, key);
    text_add(out, b ? "true" : "false");
}

// Calls itself for a group's contents and for the water part, so the depth follows the formula's
// nesting. index must be a real level: -1, cast to an unsigned type, would point far outside the
// vector.
void add_level(PageText& out, const Account& a, int index) {
    const AccountLevel& lv = a.levels[static_cast<std::size_t>(index)];
    const char* formula = a.formula.data();
    const int places = a.decimals;
    // A valid formula is all ASCII: its byte offsets are its code points.
    text_add(out, "{\"text\":");
    text_add_json(out, formula + lv.text.at, lv.text.length);
    add_key(out, "start");
    text_add_number(out, lv.text.at);
    add_key(out, "coefficient");
    // A missing coefficient is told by its length of 0 and becomes null, so the page can tell it
    // from a 1 that was typed.
    if (lv.coefficient.length > 0) {
        text_add_json(out, formula + lv.coefficient.at, lv.coefficient.length);
    } else {
        text_add(out, "null");
    }
    add_key(out, "terms");
    text_add(out, "[");
    for (std::size_t k = 0; k < lv.terms.size(); ++k) {
        // lv.terms holds indexes into the one list of terms that all levels share, not the terms
        // themselves.
        const AccountTerm& t = a.terms[static_cast<std::size_t>(lv.terms[k])];
        if (k > 0) text_add(out, ",");
        if (t.group) {
            text_add(out, "{\"kind\":\"group\"");
            add_text(out, "open", &t.open, 1);
            add_key(out, "start");
            text_add_number(out, t.span.at);
            add_key(out, "level");
            // The whole inner level is written here, inside the group's still open object; the
            // group's own weight, count and sums follow after it.
            add_level(out, a, t.contents);
        } else {
            text_add(out, "{\"kind\":\"element\"");
            add_text(out, "symbol", t.symbol);
            add_key(out, "start");
            text_add_number(out, t.span.at);
            // The data file's weight as the file writes it.
            add_text(out, "raw", t.data_weight);
        }
        add_number(out, "rounded", t.weight, places);
        if (t.count.length > 0) {
            add_text(out, "count", formula + t.count.at, t.count.length);
        } else {
            // Unlike the coefficient, a count that was not typed is written as "1".
            add_text(out, "count", "1", 1);
        }
        add_number(out, "product", t.product, places);
        add_number(out, "sum_after", t.sum_after, places);
        add_flag(out, "no_stable_isotope", t.no_stable_isotope);
        text_add(out, "}");
    }
    text_add(out, "]");
    add_number(out, "sum", lv.sum, places);
    add_key(out, "water");
    if (lv.water >= 0) {
        add_level(out, a, lv.water);
    } else {
        text_add(out, "null");
    }
    add_key(out, "separator");
    if (lv.separator != '\0') {
        text_add_json(out, &lv.separator, 1);
    } else {
        text_add(out, "null");
    }
    add_number(out, "value", lv.value, places);
    add_number(out, "rounded", lv.rounded, places);
    add_flag(out, "no_stable_isotope", lv.no_stable_isotope);
    text_add(out, "}");
}

// Where and why the formula is invalid, in the characters typed (the
// place the weighing took the failure back to).
void add_failure(PageText& out, const Weighing& w) {
    const Account& a = w.account;
    const TypedText typed = typed_text(w);
    const char* code = failure_code(a.failure);
    add_text(out, "cause", code, std::strlen(code));
    // Both are counted in characters of the typed text, not in bytes; the position goes out
    // counted from 1, so a failure at the first character is 1.
    const std::size_t first = w.typed_first;
    const std::size_t count = w.typed_count;
    add_key(out, "position");
    text_add_number(out, first + 1);
    add_key(out, "length");
    text_add_number(out, count);
    add_key(out, "detail");
    // For a formula that is too long, the detail is null even when count is above 0. It is null as
    // well when there is no character at the failure point.
    const bool too_long = a.failure.too_long && a.failure.cause == FormulaFailure::too_long;
    if (count > 0 && !too_long) {
        // The character positions become byte offsets before the text is cut. With first 1 and
        // count 1 in "é鬱x", é fills bytes 0 and 1 and 鬱 bytes 2 to 4, so from is 2, to is 5 and
        // three bytes are written.
        const std::size_t from = utf8_offset(typed.typed.data(), typed.typed.size(), first);
        const std::size_t to = utf8_offset(typed.typed.data(), typed.typed.size(), first + count);
        text_add_json(out, typed.typed.data() + from, to - from);
    } else {
        text_add(out, "null");
    }
    std::string reason;
    account_reason(a, typed, reason);
    add_text(out, "reason", reason);
}

// What the text typed was read as, the notice when that differs and the
// run gave an answer, and the slips.
void add_reading(PageText& out, int status, const Weighing& w) {
    add_text(out, "typed", w.typed);
    add_text(out, "formula", w.notation.formula);
    add_key(out, "notice");
    // An overflow counts as an answer although its status is not exit_result, so the notice
    // appears there too. For an invalid formula it is null even if the notation was changed.
    const bool answered = status == exit_result || w.account.overflow;
    if (w.notation.changed && answered) {
        const std::string notice = notice_words(w.typed, w.notation.formula);
        text_add_json(out, notice.data(), notice.size());
    } else {
        text_add(out, "null");
    }
    add_key(out, "slips");
    text_add(out, "[");
    for (std::size_t i = 0; i < w.slips.size(); ++i) {
        const Slip& s = w.slips[i];
        // The comma goes before every slip but the first, so the array never ends in one.
        if (i > 0) text_add(out, ",");
        text_add(out, "{\"start\":");
        text_add_number(out, s.start);
        add_key(out, "length");
        text_add_number(out, s.length);
        add_text(out, "suggestion", s.suggestion);
        add_text(out, "message", s.message);
        text_add(out, "}");
    }
    text_add(out, "]");
}

}  // namespace

void make_working_json(PageText& out, int status, const Weighing& w) {
    text_clear(out);
    const Account& a = w.account;
    // The status alone is not enough: the account must also hold a finished outermost level, as
    // its values are read below. The test for empty comes before levels[0] is touched.
    if (status == exit_result && !a.failed && !a.levels.empty() && a.levels[0].ended) {
        const AccountLevel& top = a.levels[0];
        text_add(out, "{\"valid\":true");
        add_reading(out, status, w);
        add_key(out, "decimals");
        text_add_number(out, static_cast<std::size_t>(a.decimals));
        add_number(out, "weight", top.rounded, a.decimals);
        add_flag(out, "no_stable_isotope", top.no_stable_isotope);
        add_key(out, "level");
        add_level(out, a, 0);
        text_add(out, "}");
    } else {
        text_add(out, "{\"valid\":false,\"status\":");
        // The number is written unsigned, so the status must not be negative.
        text_add_number(out, static_cast<std::size_t>(status));
        add_reading(out, status, w);
        if (status == exit_invalid_formula && a.failed) add_failure(out, w);
        // An overflow has no place in the formula to point to, so it gets a cause and a reason but
        // no position, length or detail.
        if (a.overflow) {
            add_text(out, "cause", "overflow", 8);
            add_text(out, "reason", overflow_words, std::strlen(overflow_words));
        }
        text_add(out, "}");
    }
}

}  // namespace formasse
