#include "formula/evaluate.h"

#include <cstring>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/round.h"
#include "runtime/single_store.h"
#include "numeric/number_text.h"

namespace formasse {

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
    bool marked;
};

// A weight from a group, a symbol or a water part, its mark now this
// level's.
float take_mark(Level& lv, StoredWeight w) {
    if (w.marked) lv.marked = true;
    return w.weight;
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
    if (sep == nullptr) return true;
    if (sep[1] == '\0') return false;
    std::strcpy(lv.water, sep + 1);
    *sep = '\0';
    return true;
}

// group := '(' formula ')' | '[' formula ']'
float read_group(Level& lv) {
    const char open = *lv.pos;
    std::strcpy(lv.scratch, lv.pos + 1);
    const char* closer = find_closing_bracket(lv.scratch, open);
    if (closer == nullptr) return 0.0f;
    const std::size_t inner = static_cast<std::size_t>(closer - lv.scratch);
    lv.scratch[inner] = '\0';
    const float w = take_mark(lv, stored_weight(evaluate_formula(lv.scratch, false)));
    lv.pos += inner + 2;
    return w;
}

// symbol := 'A'..'Z' ['a'..'z']
float read_symbol(Level& lv) {
    std::size_t n = is_small(lv.pos[1]) ? 2 : 1;
    std::memcpy(lv.scratch, lv.pos, n);
    lv.scratch[n] = '\0';
    lv.pos += n;
    return take_mark(lv, stored_weight(element_weight(lv.scratch)));
}

// count := [digits]   (what may follow a term: a count, a term or the end)
bool add_count(Level& lv, float w) {
    const char c = *lv.pos;
    if (is_digit(c)) {
        const double n = read_digits(lv);
        lv.sum = to_single(extend(n) * extend(w) + extend(lv.sum));
        return true;
    }
    if (is_capital(c) || c == '(' || c == '[' || c == '\0') {
        lv.sum = to_single(extend(w) + extend(lv.sum));
        return true;
    }
    return false;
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
        return false;
    }
    if (w == 0) return false;
    return add_count(lv, w);
}

// part := [coefficient] term {term}   then the water part is added
Extended evaluate_level(Level& lv, bool top) {
    if (!first_char_allowed(lv.work[0], top)) return invalid;
    if (!split_water(lv)) return invalid;

    lv.pos = lv.work;
    lv.coefficient = 1.0f;
    lv.sum = 0.0f;
    lv.marked = false;
    if (*lv.pos >= '1' && *lv.pos <= '9') lv.coefficient = to_single(extend(read_digits(lv)));

    do {
        if (!read_term(lv)) return invalid;
    } while (*lv.pos != '\0');

    if (lv.water[0] != '\0') {
        // A NaN from a weight that is not a number carries through to the
        // top and is rejected there.
        const float h = take_mark(lv, stored_weight(evaluate_formula(lv.water, false)));
        if (h == 0) return invalid;
        lv.sum = to_single(extend(lv.coefficient) * extend(lv.sum) + extend(h));
    } else {
        lv.sum = to_single(extend(lv.sum) * extend(lv.coefficient));
    }

    const Extended r = round_to_places(lv.sum, decimal_places);
    return lv.marked ? -r : r;
}

}  // namespace

StoredWeight stored_weight(Extended v) {
    const float w = to_single(v);
    if (w < 0) return {-w, true};
    return {w, false};
}

Extended evaluate_formula(const char* text, bool top) {
    // A text that does not fit the work buffer is no formula; nested texts
    // are always shorter than the one they came from.
    if (std::strlen(text) >= formula_buffer_size) return invalid;
    Level lv;
    std::strcpy(lv.work, text);
    return evaluate_level(lv, top);
}

Extended element_weight(const char* symbol) {
    const int index = element_index(symbol);
    if (index < 0) return invalid;
    const RawWeight raw = record_weight(index);
    const Extended r = round_to_places(raw.weight, decimal_places);
    return raw.no_stable_isotope ? -r : r;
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
