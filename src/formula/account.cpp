#include "formula/account.h"

#include <cmath>
#include <cstring>

#include "formula/observer.h"
#include "formula/slips.h"
#include "numeric/extended.h"

namespace formasse {

namespace {

Account* record = nullptr;
// The levels begun and not yet ended, innermost last. Each report says
// which kind of level begins, so the stack only keeps their order. A plain
// array, not a vector: a vector here is a static constructor and an exit
// handler that every run of the program would run, the default one too,
// and their code lies among the faces', in pages a single run would
// otherwise never map. Each level begins at a byte of its own (the
// whole formula at the first), so the text's bytes bound the depth.
int open_levels[formula_buffer_size + 1];
std::size_t open_count = 0;

std::size_t index_of(int i) { return static_cast<std::size_t>(i); }

int innermost() { return open_count == 0 ? -1 : open_levels[open_count - 1]; }

AccountLevel* current() { return open_count == 0 ? nullptr : &record->levels[index_of(innermost())]; }

AccountTerm* last_term() {
    AccountLevel* lv = current();
    if (lv == nullptr || lv->terms.empty()) return nullptr;
    return &record->terms[index_of(lv->terms.back())];
}

AccountTerm& new_term(bool group, std::size_t start) {
    const int index = static_cast<int>(record->terms.size());
    record->terms.emplace_back();
    AccountTerm& t = record->terms.back();
    t.group = group;
    t.span = {start, 0};
    t.level = innermost();
    t.contents = -1;
    t.count_value = 1;
    record->levels[index_of(innermost())].terms.push_back(index);
    return t;
}

void on_level(LevelKind kind, const char* text, std::size_t start, char separator) {
    const int index = static_cast<int>(record->levels.size());
    AccountLevel lv{};
    lv.kind = kind;
    lv.parent = innermost();
    lv.text = {start, std::strlen(text)};
    lv.separator = separator;
    lv.coefficient = {start, 0};
    lv.coefficient_value = 1.0f;
    lv.water = -1;
    if (lv.parent >= 0) {
        AccountLevel& parent = record->levels[index_of(lv.parent)];
        if (kind == LevelKind::water_part) {
            parent.water = index;
            lv.water_index = parent.kind == LevelKind::water_part ? parent.water_index + 1 : 1;
        } else {
            // The contents of the group its level told last.
            record->terms[index_of(parent.terms.back())].contents = index;
        }
    }
    record->levels.push_back(std::move(lv));
    open_levels[open_count++] = index;
}

void on_coefficient(float value, std::size_t at, std::size_t length) {
    AccountLevel* lv = current();
    lv->coefficient_value = value;
    lv->coefficient = {at, length};
}

void on_element(const char* symbol, std::size_t start, const char* data_weight, float raw, float weight,
                bool no_stable_isotope) {
    AccountTerm& t = new_term(false, start);
    t.symbol = symbol;
    t.span.length = t.symbol.size();
    t.data_weight = data_weight;
    t.raw = raw;
    t.weight = weight;
    t.no_stable_isotope = no_stable_isotope;
}

void on_group_begin(char open, std::size_t start) {
    AccountTerm& t = new_term(true, start);
    t.open = open;
}

void on_group_end(std::size_t closer, float weight, bool no_stable_isotope) {
    AccountTerm* t = last_term();
    t->span.length = closer + 1 - t->span.at;
    t->weight = weight;
    t->no_stable_isotope = no_stable_isotope;
}

void on_count(std::size_t at, std::size_t length, double value, float sum_after) {
    AccountTerm* t = last_term();
    t->count = {at, length};
    t->count_value = value;
    t->product = narrow(extend(value) * extend(t->weight));
    t->sum_after = sum_after;
}

void on_level_end(float sum, float value, float rounded, bool no_stable_isotope) {
    AccountLevel* lv = current();
    lv->ended = true;
    lv->sum = sum;
    lv->value = value;
    lv->rounded = rounded;
    lv->no_stable_isotope = no_stable_isotope;
    --open_count;
}

void on_failure(FormulaFailure cause, std::size_t at, std::size_t length, const FailureContext& context) {
    AccountFailure& f = record->failure;
    f.cause = cause;
    f.span = {at, length};
    f.level = innermost();
    f.starts_in = context.text;
    f.coefficient = {context.coefficient_at, context.coefficient_length};
    f.zero = context.zero;
    record->failed = true;
}

void on_not_a_number() {
    AccountFailure& f = record->failure;
    f.not_a_number = true;
    for (std::size_t i = 0; i < record->terms.size(); ++i) {
        const AccountTerm& t = record->terms[i];
        if (!t.group && std::isnan(t.weight)) {
            f.term = static_cast<int>(i);
            f.span = t.span;
            f.level = t.level;
            f.starts_in = record->levels[index_of(t.level)].kind;
            break;
        }
    }
    record->failed = true;
}

const FormulaObserver recorder = {
    on_level, on_coefficient, on_element, on_group_begin, on_group_end,
    on_count, on_level_end,   on_failure, on_not_a_number,
};

void clear(Account& out, std::string_view formula) {
    out.formula.assign(formula.data(), formula.size());
    out.decimals = decimal_places;
    out.levels.clear();
    out.terms.clear();
    out.result = {false, false, 0.0f};
    out.overflow = false;
    out.weighed = false;
    out.failed = false;
    out.failure = AccountFailure{};
    out.failure.level = -1;
    out.failure.term = -1;
}

// Whether a failure found in the part of a text too long that fits is the
// one the whole text would fail at: one decided by the bytes up to it,
// with a byte of the part after it, where the rest of the text brings no
// separator (which would cut the levels elsewhere) and no closer needed.
bool decides_the_whole(const Account& part, std::string_view rest) {
    if (!part.failed || part.failure.not_a_number) return false;
    const AccountFailure& f = part.failure;
    if (f.span.at + f.span.length >= part.formula.size()) return false;
    if (rest.find_first_of(".*") != std::string_view::npos) return false;
    switch (f.cause) {
    case FormulaFailure::starts_with_digit:
    case FormulaFailure::starts_with_zero:
    case FormulaFailure::small_letter_first:
    case FormulaFailure::bad_first_char:
    case FormulaFailure::unmatched_closer:
    case FormulaFailure::unknown_symbol:
    case FormulaFailure::bad_char:
        return true;
    case FormulaFailure::zero_weight:
        return f.zero == ZeroWeightKind::element_rounded || f.zero == ZeroWeightKind::element_missing;
    default:
        return false;
    }
}

}  // namespace

void begin_account(Account& out, std::string_view formula) {
    clear(out, formula);
    record = &out;
    open_count = 0;
    formula_observer = &recorder;
}

void end_account() {
    formula_observer = nullptr;
    Account& a = *record;
    record = nullptr;
    // The decimals the weighing was made at: a caller that weighs through
    // a run has them set by the run, after the account began.
    a.decimals = decimal_places;
    a.weighed = !a.levels.empty() || a.failed;
    const bool valid = a.weighed && !a.failed && a.levels[0].ended;
    a.result = {valid, valid && a.levels[0].no_stable_isotope, valid ? a.levels[0].rounded : 0.0f};
    if (a.failed && a.failure.cause == FormulaFailure::too_long && !a.failure.not_a_number) {
        a.failure.too_long = true;
        const std::size_t fits = formula_buffer_size - 1;
        Account part;
        begin_account(part, std::string_view(a.formula).substr(0, fits));
        // The part is a text of the account's own making, which the run
        // never weighed: one that could overflow is not weighed, since its
        // overflow would stop the run (or the list's row, or the page's
        // run after its exit point is gone) over a text that is only too
        // long. Such a text is then told as too long, nothing earlier.
        const bool weighable = !could_overflow(part.formula.c_str());
        if (weighable) weigh_formula(part.formula.c_str());
        end_account();
        if (weighable && decides_the_whole(part, std::string_view(a.formula).substr(fits))) {
            const bool too_long = true;
            a.failure = part.failure;
            a.failure.too_long = too_long;
            a.levels = std::move(part.levels);
            a.terms = std::move(part.terms);
        }
    }
}

void weigh_account(std::string_view formula, int decimals, Account& out) {
    const std::int16_t kept = decimal_places;
    decimal_places = static_cast<std::int16_t>(decimals);
    begin_account(out, formula);
    const std::string text(formula);
    weigh_formula(text.c_str());
    end_account();
    decimal_places = kept;
}

const char* failure_code(const AccountFailure& f) {
    if (f.not_a_number) return "weight_not_a_number";
    static const char* const codes[formula_failure_count] = {
        "too_long",         "starts_with_digit", "starts_with_zero",  "small_letter_first", "bad_first_char",
        "separator_last",   "empty_terms",       "unclosed_bracket",  "unmatched_closer",   "dot_cuts_brackets",
        "unknown_symbol",   "zero_weight",       "bad_char",
    };
    return codes[static_cast<int>(f.cause)];
}

}  // namespace formasse
