#include "formula/evaluate.h"

#include <cstring>

#include "elements/data_weight.h"
#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/observer.h"
#include "formula/round.h"
#include "runtime/single_store.h"
#include "numeric/number_text.h"

namespace formasse {

const FormulaObserver* formula_observer = nullptr;

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_small(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The weight of a text that is not a formula.
constexpr Extended invalid = positive_zero;

// One level of evaluation: the text of a formula, a group's contents or a
// water part. Its buffers are the whole of the evaluator's memory; a
// nested group or water part gets a Level of its own.
struct Level {
    char work[formula_buffer_size];
    char scratch[formula_buffer_size];
    char water[formula_buffer_size];
    const char* pos;
    float coefficient;
    float sum;
    bool no_stable_isotope;
    // Where work starts in the formula as given, the separator that cut
    // off the water part (0 for none) and where that part starts there,
    // what the level is and the length of its coefficient: the observer's.
    std::size_t origin;
    std::size_t water_start;
    char separator;
    LevelKind kind;
    std::size_t coefficient_length;
};

Extended evaluate_text(const char* text, LevelKind kind, std::size_t origin);

// Set once a failure has been told, so that the levels that return
// through it, which see a group or water part weigh 0, tell nothing more.
bool failure_told = false;

// Where p, in work, is in the formula as given.
std::size_t offset(const Level& lv, const char* p) {
    return lv.origin + static_cast<std::size_t>(p - lv.work);
}

// Tells the observer where the evaluation gives up; false, for the caller
// to return.
bool fail_in(const FailureContext& context, FormulaFailure cause, std::size_t at, std::size_t length) {
    if (formula_observer != nullptr && !failure_told) {
        failure_told = true;
        formula_observer->failure(cause, at, length, context);
    }
    return false;
}

// The same, inside the level lv: what it is and its coefficient.
bool fail(const Level& lv, FormulaFailure cause, std::size_t at, std::size_t length,
          ZeroWeightKind zero = ZeroWeightKind::none) {
    const FailureContext context = {lv.kind, lv.origin, lv.coefficient_length, zero};
    return fail_in(context, cause, at, length);
}

// What a text that must start a formula, a group or a water part starts
// with instead.
FormulaFailure first_char_failure(char c, bool top) {
    if (c == '\0') return FormulaFailure::empty_terms;
    if (is_digit(c)) return top ? FormulaFailure::starts_with_digit : FormulaFailure::starts_with_zero;
    if (is_small(c)) return FormulaFailure::small_letter_first;
    if (c == ')' || c == ']') return FormulaFailure::unmatched_closer;
    return FormulaFailure::bad_first_char;
}

// What stands where a term must start: after a coefficient, or after a
// count, whose digits have all been read.
FormulaFailure term_failure(char c) {
    if (c == '\0') return FormulaFailure::empty_terms;
    if (is_small(c)) return FormulaFailure::small_letter_first;
    if (c == ')' || c == ']') return FormulaFailure::unmatched_closer;
    return FormulaFailure::bad_char;
}

// A weight from a group, a symbol or a water part, its mark now this
// level's.
float take_no_stable_isotope(Level& lv, StoredWeight w) {
    if (w.no_stable_isotope) lv.no_stable_isotope = true;
    return w.weight;
}

// An opener whose closer is not in its level (scratch holds the rest of
// the level after it): there is none, or the separator that cut the level
// off its water part lies between them. Only the observer asks which.
bool fail_unclosed(Level& lv) {
    if (lv.separator != '\0') {
        // The rest of the level, the separator and the water part are the
        // rest of the text the level was given, which fits its buffers.
        char* end = lv.scratch + std::strlen(lv.scratch);
        *end = lv.separator;
        std::strcpy(end + 1, lv.water);
        if (find_closing_bracket(lv.scratch, *lv.pos) != nullptr) {
            return fail(lv, FormulaFailure::dot_cuts_brackets, lv.water_start - 1, 1);
        }
    }
    return fail(lv, FormulaFailure::unclosed_bracket, offset(lv, lv.pos), 1);
}

// digits := digit {digit}   (converted through scratch, so that nothing
// after the run, such as an 'E', is read as part of the number)
double read_digits(Level& lv) {
    std::size_t n = 0;
    while (is_digit(lv.pos[n])) ++n;
    std::memcpy(lv.scratch, lv.pos, n);
    lv.scratch[n] = '\0';
    lv.pos += n;
    return text_to_double(lv.scratch);
}

// first := '(' | '[' | 'A'..'Z'   at the top; nested texts also '1'..'9'
bool first_char_allowed(char c, bool top) {
    if (c == '(' || c == '[' || is_capital(c)) return true;
    return !top && c >= '1' && c <= '9';
}

// formula := part [('.' | '*') formula]   ('.' is looked for first)
bool split_water(Level& lv) {
    char* sep = std::strchr(lv.work, '.');
    if (sep == nullptr) sep = std::strchr(lv.work, '*');
    lv.water[0] = '\0';
    lv.separator = '\0';
    if (sep == nullptr) return true;
    if (sep[1] == '\0') return fail(lv, FormulaFailure::separator_last, offset(lv, sep), 1);
    std::strcpy(lv.water, sep + 1);
    lv.separator = *sep;
    lv.water_start = offset(lv, sep) + 1;
    *sep = '\0';
    return true;
}

// group := '(' formula ')' | '[' formula ']'
float read_group(Level& lv) {
    const char open = *lv.pos;
    std::strcpy(lv.scratch, lv.pos + 1);
    const char* closer = find_closing_bracket(lv.scratch, open);
    if (closer == nullptr) {
        if (formula_observer != nullptr) fail_unclosed(lv);
        return 0.0f;
    }
    const std::size_t inner = static_cast<std::size_t>(closer - lv.scratch);
    lv.scratch[inner] = '\0';
    const std::size_t start = offset(lv, lv.pos);
    if (formula_observer != nullptr) formula_observer->group_begin(open, start);
    const StoredWeight stored = stored_weight(evaluate_text(lv.scratch, LevelKind::group_contents, start + 1));
    const float w = take_no_stable_isotope(lv, stored);
    if (w == 0) fail(lv, FormulaFailure::zero_weight, start, inner + 2, ZeroWeightKind::group);
    lv.pos += inner + 2;
    if (formula_observer != nullptr && w != 0) formula_observer->group_end(start + inner + 1, w, stored.no_stable_isotope);
    return w;
}

// The element's weight as used, from its raw weight: rounded, its sign
// the mark of no stable isotope; kept where weights are kept.
Extended rounded_weight(int index, RawWeight raw) {
    Extended kept;
    if (kept_rounded_weight(index, decimal_places, kept)) return kept;
    const Extended r = round_to_places(raw.weight, decimal_places);
    const Extended weight = raw.no_stable_isotope ? -r : r;
    keep_rounded_weight(index, decimal_places, weight);
    return weight;
}

// symbol := 'A'..'Z' ['a'..'z']
float read_symbol(Level& lv) {
    std::size_t n = is_small(lv.pos[1]) ? 2 : 1;
    std::memcpy(lv.scratch, lv.pos, n);
    lv.scratch[n] = '\0';
    lv.pos += n;
    if (formula_observer == nullptr) return take_no_stable_isotope(lv, stored_weight(element_weight(lv.scratch)));
    const int index = element_index(lv.scratch);
    const std::size_t start = offset(lv, lv.pos - n);
    if (index < 0) {
        const float w = take_no_stable_isotope(lv, stored_weight(invalid));
        fail(lv, FormulaFailure::unknown_symbol, start, n);
        return w;
    }
    // The stored weight, the file's text of it and the weight as used from
    // one reading of the line: element_weight would read it once more.
    char text[field_width];
    const char* data_weight;
    const RawWeight raw = record_weight_and_text(index, text, data_weight);
    const StoredWeight stored = stored_weight(rounded_weight(index, raw));
    const float w = take_no_stable_isotope(lv, stored);
    if (w == 0) {
        const ZeroWeightKind zero = raw.weight != 0 ? ZeroWeightKind::element_rounded : ZeroWeightKind::element_missing;
        fail(lv, FormulaFailure::zero_weight, start, n, zero);
    } else {
        formula_observer->element(lv.scratch, start, data_weight, raw.weight, w, stored.no_stable_isotope);
    }
    return w;
}

// count := [digits]   (what may follow a term: a count, a term or the end)
bool add_count(Level& lv, float w) {
    const char c = *lv.pos;
    if (is_digit(c)) {
        const char* digits = lv.pos;
        const double n = read_digits(lv);
        lv.sum = to_single(extend(n) * extend(w) + extend(lv.sum));
        if (formula_observer != nullptr) {
            formula_observer->count(offset(lv, digits), static_cast<std::size_t>(lv.pos - digits), n, lv.sum);
        }
        return true;
    }
    if (is_capital(c) || c == '(' || c == '[' || c == '\0') {
        lv.sum = to_single(extend(w) + extend(lv.sum));
        if (formula_observer != nullptr) formula_observer->count(offset(lv, lv.pos), 0, 1.0, lv.sum);
        return true;
    }
    const bool closer = c == ')' || c == ']';
    return fail(lv, closer ? FormulaFailure::unmatched_closer : FormulaFailure::bad_char, offset(lv, lv.pos), 1);
}

// term := (group | symbol) count
bool read_term(Level& lv) {
    const char c = *lv.pos;
    float w;
    if (c == '(' || c == '[') {
        w = read_group(lv);
    } else if (is_capital(c)) {
        w = read_symbol(lv);
    } else {
        return fail(lv, term_failure(c), offset(lv, lv.pos), c == '\0' ? 0 : 1);
    }
    if (w == 0) return false;
    return add_count(lv, w);
}

// part := [coefficient] term {term}   then the water part is added
Extended evaluate_level(Level& lv) {
    const bool top = lv.kind == LevelKind::whole;
    lv.coefficient_length = 0;
    if (!first_char_allowed(lv.work[0], top)) {
        fail(lv, first_char_failure(lv.work[0], top), lv.origin, lv.work[0] == '\0' ? 0 : 1);
        return invalid;
    }
    if (!split_water(lv)) return invalid;
    if (formula_observer != nullptr) formula_observer->level(lv.kind, lv.work, lv.origin, lv.separator);

    lv.pos = lv.work;
    lv.coefficient = 1.0f;
    lv.sum = 0.0f;
    lv.no_stable_isotope = false;
    if (*lv.pos >= '1' && *lv.pos <= '9') {
        lv.coefficient = to_single(extend(read_digits(lv)));
        lv.coefficient_length = static_cast<std::size_t>(lv.pos - lv.work);
        if (formula_observer != nullptr) formula_observer->coefficient(lv.coefficient, lv.origin, lv.coefficient_length);
    }

    do {
        if (!read_term(lv)) return invalid;
    } while (*lv.pos != '\0');

    const float terms = lv.sum;
    if (lv.water[0] != '\0') {
        // A NaN from a weight that is not a number carries through to the
        // top and is rejected there.
        const float h =
            take_no_stable_isotope(lv, stored_weight(evaluate_text(lv.water, LevelKind::water_part, lv.water_start)));
        if (h == 0) {
            fail(lv, FormulaFailure::zero_weight, lv.water_start, std::strlen(lv.water), ZeroWeightKind::water_part);
            return invalid;
        }
        lv.sum = to_single(extend(lv.coefficient) * extend(lv.sum) + extend(h));
    } else {
        lv.sum = to_single(extend(lv.sum) * extend(lv.coefficient));
    }

    const Extended r = round_to_places(lv.sum, decimal_places);
    if (formula_observer != nullptr) {
        const float rounded = to_single(r);
        formula_observer->level_end(terms, lv.sum, rounded, lv.no_stable_isotope);
        // A formula that weighs 0 as a whole is none.
        if (top && rounded == 0) {
            fail(lv, FormulaFailure::zero_weight, lv.origin, std::strlen(lv.work), ZeroWeightKind::whole);
        }
    }
    return lv.no_stable_isotope ? -r : r;
}

Extended evaluate_text(const char* text, LevelKind kind, std::size_t origin) {
    // A text that does not fit the work buffer is no formula; nested texts
    // are always shorter than the one they came from.
    const std::size_t length = std::strlen(text);
    if (length >= formula_buffer_size) {
        const FailureContext context = {kind, origin, 0, ZeroWeightKind::none};
        fail_in(context, FormulaFailure::too_long, origin + formula_buffer_size - 1, length - (formula_buffer_size - 1));
        return invalid;
    }
    Level lv;
    std::strcpy(lv.work, text);
    lv.origin = origin;
    lv.kind = kind;
    return evaluate_level(lv);
}

}  // namespace

StoredWeight stored_weight(Extended v) {
    const float w = to_single(v);
    if (w < 0) return {-w, true};
    return {w, false};
}

Extended evaluate_formula(const char* text) {
    failure_told = false;
    return evaluate_text(text, LevelKind::whole, 0);
}

void weigh_unobserved() { formula_observer = nullptr; }

Extended element_weight(const char* symbol) {
    const int index = element_index(symbol);
    if (index < 0) return invalid;
    Extended kept;
    if (kept_rounded_weight(index, decimal_places, kept)) return kept;
    return rounded_weight(index, record_weight(index));
}

const char* find_closing_bracket(const char* text, char open) {
    const char close = open == '(' ? ')' : ']';
    int openers = 1;
    int closers = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == open) ++openers;
        if (*p == close) ++closers;
        if (openers == closers) return p;
    }
    return nullptr;
}

}  // namespace formasse
