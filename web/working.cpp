/*
 * Records what the evaluator reports while it works through a formula, in flat arrays whose
 * entries refer to each other by index. working_start resets the record and sets the recorder as
 * formula_observer; from then on the evaluator's calls land in the on_ functions, and working_stop
 * ends that. A stack of open levels decides which level a call belongs to, so the calls must come
 * properly nested. There is one static record, so a new start overwrites the last run's.
 */
#include "working.h"

#include <cmath>
#include <cstring>

namespace formasse {

namespace {

Working record;
// The levels begun and not yet ended, innermost last.
int open_levels[working_room];
int open_count = 0;

// Needs an open level: with open_count at 0 it would index before the array, so callers test that
// first.
WorkingLevel& current() { return record.levels[open_levels[open_count - 1]]; }

// A new term of the innermost level, or null when there is no room
// (which a formula that fits the evaluator never needs).
WorkingTerm* new_term() {
    if (record.term_count == working_room || open_count == 0) return nullptr;
    const int index = record.term_count++;
    WorkingTerm& t = record.terms[index];
    t = WorkingTerm{};
    t.level = -1;
    t.next = -1;
    // Terms of nested levels lie mixed in the array, so each level chains its own. For (NH4)2S the
    // group is term 0, N 1, H 2 and S 3, and the outer chain goes from 0 straight to 3.
    WorkingLevel& lv = current();
    if (lv.last_term >= 0) {
        record.terms[lv.last_term].next = index;
    } else {
        lv.first_term = index;
    }
    lv.last_term = index;
    return &t;
}

WorkingTerm* last_term() {
    if (open_count == 0 || current().last_term < 0) return nullptr;
    return &record.terms[current().last_term];
}

void on_level(const char* text, std::size_t start, char separator) {
    if (record.level_count == working_room || open_count == working_room) return;
    const int index = record.level_count++;
    if (open_count > 0) {
        // A level inside a level is the contents of the group just begun,
        // which is the last term told and the one group without them yet,
        // or else the water part of the level.
        WorkingTerm* t = last_term();
        // A group that has its contents no longer qualifies: a level begun after the finished
        // group of Ca(OH)2 is taken as water.
        if (t != nullptr && t->group && t->level < 0) {
            t->level = index;
        } else {
            current().water = index;
        }
    }
    WorkingLevel& lv = record.levels[index];
    lv = WorkingLevel{};
    lv.start = start;
    lv.length = std::strlen(text);
    lv.separator = separator;
    lv.coefficient = 1.0f;
    lv.first_term = -1;
    lv.last_term = -1;
    lv.water = -1;
    open_levels[open_count++] = index;
}

void on_coefficient(float value, std::size_t length) {
    if (open_count == 0) return;
    current().coefficient = value;
    current().coefficient_length = length;
}

void on_element(const char* symbol, std::size_t start, float raw, float weight, bool marked) {
    WorkingTerm* t = new_term();
    if (t == nullptr) return;
    t->start = start;
    t->symbol_length = std::strlen(symbol);
    t->raw = raw;
    t->weight = weight;
    t->marked = marked;
    // Only the first such element is kept; the pointer difference is its index in terms.
    if (std::isnan(weight) && record.nan_term < 0) record.nan_term = static_cast<int>(t - record.terms);
}

void on_group_begin(char open, std::size_t start) {
    WorkingTerm* t = new_term();
    if (t == nullptr) return;
    t->group = true;
    t->open = open;
    t->start = start;
}

void on_group_end(float weight, bool marked) {
    // The contents' on_level_end must have come before, since it is what makes the group the last
    // term of the innermost level again.
    if (WorkingTerm* t = last_term()) {
        t->weight = weight;
        t->marked = marked;
    }
}

void on_count(std::size_t at, std::size_t length, double value, float sum_after) {
    if (WorkingTerm* t = last_term()) {
        t->count_at = at;
        t->count_length = length;
        t->count = value;
        t->sum_after = sum_after;
    }
}

void on_level_end(float sum, float value, float rounded, bool marked) {
    if (open_count == 0) return;
    WorkingLevel& lv = current();
    lv.ended = true;
    lv.sum = sum;
    lv.value = value;
    lv.rounded = rounded;
    lv.marked = marked;
    --open_count;
}

// The levels open at this point stay with ended false; the next working_start empties the stack.
void on_failure(FormulaFailure cause, std::size_t at, std::size_t length) {
    record.failed = true;
    record.cause = cause;
    record.at = at;
    record.length = length;
}

const FormulaObserver recorder = {
    on_level, on_coefficient, on_element, on_group_begin, on_group_end,
    on_count, on_level_end,   on_failure,
};

}  // namespace

// The arrays are not wiped, as each entry is reset when it is taken. cause, at and length mean
// something only while failed is true.
void working_start() {
    record.level_count = 0;
    record.term_count = 0;
    record.failed = false;
    record.nan_term = -1;
    open_count = 0;
    formula_observer = &recorder;
}

void working_stop() { formula_observer = nullptr; }

const Working& working() { return record; }

}  // namespace formasse
