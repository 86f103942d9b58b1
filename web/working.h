// The working of the page's last run, as the evaluator told it: every
// level, element and group with the values the tool stored, or the point
// where the formula failed. The page shows it under the result
// (formasse_working in entry.cpp). Texts are kept as offsets into the
// formula as typed, of which every level's text is a piece.
#pragma once

#include <cstddef>

#include "formula/observer.h"
#include "formula/weigh.h"

namespace formasse {

// More than a formula that fits the evaluator can hold: every term and
// every level takes at least one byte of it.
constexpr int working_room = static_cast<int>(formula_buffer_size);

struct WorkingTerm {
    bool group;
    char open;                  // a group's '(' or '['
    std::size_t start;          // the symbol or the opener
    std::size_t symbol_length;  // an element's
    float raw;                  // an element's weight in the data file
    float weight;               // the weight as used: rounded, its magnitude
    bool marked;                // no stable isotope in it
    int level;                  // a group's contents, or -1
    std::size_t count_at;       // the count's digits; none for a count of 1
    std::size_t count_length;
    double count;               // as the evaluator converted the digits
    float sum_after;            // the level's sum after this term
    int next;                   // the level's next term, or -1
};

struct WorkingLevel {
    std::size_t start;   // its text, its water part cut off
    std::size_t length;
    char separator;      // '.' or '*' before its water part, or 0
    std::size_t coefficient_length;  // 0 when it has none
    float coefficient;
    int first_term;      // -1 when none was told
    int last_term;
    int water;           // its water part, or -1
    bool ended;
    float sum;      // the sum of its terms
    float value;    // with the coefficient and the water part
    float rounded;  // rounded, as its caller stores it (the magnitude)
    bool marked;
};

struct Working {
    WorkingLevel levels[working_room];  // levels[0] is the whole formula
    int level_count;
    WorkingTerm terms[working_room];
    int term_count;
    bool failed;
    FormulaFailure cause;
    std::size_t at;      // byte offset of the failure point
    std::size_t length;  // bytes there
    // The first element whose weight is not a number (a NaN in the data
    // file), which the command line rejects after the evaluation, or -1.
    int nan_term;
};

// From now on the evaluator tells working() what it does.
void working_start();
// No more: the evaluator runs unobserved again.
void working_stop();
const Working& working();

}  // namespace formasse
