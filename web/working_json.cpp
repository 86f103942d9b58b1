#include "working_json.h"

#include <cstdlib>
#include <cstring>

#include "cli/run.h"
#include "formula/round.h"
#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "reasons.h"
#include "working.h"

namespace formasse {

namespace {

void add_key(PageText& out, const char* key) {
    text_add(out, ",\"");
    text_add(out, key);
    text_add(out, "\":");
}

void add_text(PageText& out, const char* key, const char* s, std::size_t n) {
    add_key(out, key);
    text_add_json(out, s, n);
}

// A stored value as the result line shows it: with the run's decimals.
void add_number(PageText& out, const char* key, float value, int places = decimal_places) {
    char text[fixed_text_room];
    add_text(out, key, text, fixed_text(value, places, text));
}

// The data file's weight: the shortest decimal, of 6 decimals at most,
// that reads back, through the tool's own conversion, to the float it
// stored.
void add_raw(PageText& out, float value) {
    char text[fixed_text_room];
    std::size_t n = 0;
    for (int places = 0; places <= 6; ++places) {
        n = fixed_text(value, places, text);
        if (static_cast<float>(text_to_double(text)) == value) break;
    }
    add_text(out, "raw", text, n);
}

void add_flag(PageText& out, const char* key, bool b) {
    add_key(out, key);
    text_add(out, b ? "true" : "false");
}

void add_level(PageText& out, const Working& w, int index, const char* formula) {
    const WorkingLevel& lv = w.levels[index];
    // A valid formula is all ASCII: its byte offsets are its code points.
    text_add(out, "{\"text\":");
    text_add_json(out, formula + lv.start, lv.length);
    add_key(out, "start");
    text_add_number(out, lv.start);
    add_key(out, "coefficient");
    if (lv.coefficient_length > 0) {
        text_add_json(out, formula + lv.start, lv.coefficient_length);
    } else {
        text_add(out, "null");
    }
    add_key(out, "terms");
    text_add(out, "[");
    for (int i = lv.first_term; i >= 0; i = w.terms[i].next) {
        const WorkingTerm& t = w.terms[i];
        if (i != lv.first_term) text_add(out, ",");
        if (t.group) {
            text_add(out, "{\"kind\":\"group\"");
            add_text(out, "open", &t.open, 1);
            add_key(out, "start");
            text_add_number(out, t.start);
            add_key(out, "level");
            add_level(out, w, t.level, formula);
        } else {
            text_add(out, "{\"kind\":\"element\"");
            add_text(out, "symbol", formula + t.start, t.symbol_length);
            add_key(out, "start");
            text_add_number(out, t.start);
            add_raw(out, t.raw);
        }
        add_number(out, "rounded", t.weight);
        const char* digits = formula + t.count_at;
        add_text(out, "count", t.count_length > 0 ? digits : "1", t.count_length > 0 ? t.count_length : 1);
        // The product is only shown (the tool stores the sum it goes
        // into), so it is narrowed without the overflow stop, though it is
        // no larger than that sum.
        add_number(out, "product", narrow(extend(t.count) * extend(t.weight)));
        add_number(out, "sum_after", t.sum_after);
        add_flag(out, "no_stable_isotope", t.marked);
        text_add(out, "}");
    }
    text_add(out, "]");
    add_number(out, "sum", lv.sum);
    add_key(out, "water");
    if (lv.water >= 0) {
        add_level(out, w, lv.water, formula);
    } else {
        text_add(out, "null");
    }
    add_key(out, "separator");
    if (lv.separator != '\0') {
        text_add_json(out, &lv.separator, 1);
    } else {
        text_add(out, "null");
    }
    add_number(out, "value", lv.value);
    add_number(out, "rounded", lv.rounded);
    add_flag(out, "marked", lv.marked);
    text_add(out, "}");
}

// The failure point in whole characters, for the page to mark.
FailurePoint failure_point(const Working& w, const char* formula) {
    FailurePoint f{};
    f.formula = formula;
    f.size = std::strlen(formula);
    if (w.failed) {
        f.cause = w.cause;
        f.at = w.at;
        f.length = w.length;
    } else if (w.nan_term >= 0) {
        f.not_a_number = true;
        f.at = w.terms[w.nan_term].start;
        f.length = w.terms[w.nan_term].symbol_length;
    } else {
        // Every rejection is one of the above; this is no more than a
        // guard, which marks the whole formula.
        f.cause = FormulaFailure::zero_weight;
        f.length = f.size;
    }
    if (f.at > f.size) f.at = f.size;
    std::size_t end = f.at + f.length < f.size ? f.at + f.length : f.size;
    while (f.at > 0 && f.at < f.size && is_utf8_continuation(formula[f.at])) --f.at;
    while (end > f.at && end < f.size && is_utf8_continuation(formula[end])) ++end;
    f.length = end - f.at;
    return f;
}

// Where and why the formula is invalid.
void add_failure(PageText& out, const Working& w, const char* formula) {
    const FailurePoint f = failure_point(w, formula);
    add_text(out, "cause", failure_code(f), std::strlen(failure_code(f)));
    add_key(out, "position");
    text_add_number(out, failure_position(f));
    add_key(out, "length");
    text_add_number(out, utf8_characters(formula + f.at, f.length));
    add_key(out, "detail");
    if (f.length > 0 && (f.not_a_number || f.cause != FormulaFailure::too_long)) {
        text_add_json(out, formula + f.at, f.length);
    } else {
        text_add(out, "null");
    }
    PageText reason{};
    add_failure_reason(reason, f);
    add_text(out, "reason", text_of(reason), reason.size);
    std::free(reason.bytes);
}

}  // namespace

void make_working_json(PageText& out, int status, const char* formula) {
    text_clear(out);
    const Working& w = working();
    if (status == exit_result && w.level_count > 0 && w.levels[0].ended) {
        const WorkingLevel& top = w.levels[0];
        text_add(out, "{\"valid\":true");
        add_key(out, "decimals");
        text_add_number(out, static_cast<std::size_t>(decimal_places));
        add_number(out, "weight", top.rounded);
        add_flag(out, "no_stable_isotope", top.marked);
        add_key(out, "level");
        add_level(out, w, 0, formula);
        text_add(out, "}");
    } else {
        text_add(out, "{\"valid\":false,\"status\":");
        text_add_number(out, static_cast<std::size_t>(status));
        if (status == exit_invalid_formula) add_failure(out, w, formula);
        text_add(out, "}");
    }
}

}  // namespace formasse
