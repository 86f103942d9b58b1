// What the evaluator does, told as it does it, to an observer: the
// account of a weighing (account.cpp) is made of these reports and
// nothing else. A run that records no account sets none, and then each
// report costs the evaluator one test of a pointer.
//
// Offsets count bytes from the start of the formula given to
// evaluate_formula, whichever copy of it the evaluator is reading: each
// level knows where its text came from.
#pragma once

#include <cstddef>

#include "formula/failure.h"

namespace formasse {

// Where the evaluation was when it gave up.
struct FailureContext {
    // The kind of text being read: for a failure at the start of a group
    // or water part, which begins no level, the kind it would have begun.
    LevelKind text;
    // The level's coefficient when it was read (length 0 for none).
    std::size_t coefficient_at;
    std::size_t coefficient_length;
    ZeroWeightKind zero;
};

// Called in the order of the evaluation; a group's or water part's level
// is told between the group's begin and end, or before the end of the
// level whose water it is. Texts are valid only during the call.
struct FormulaObserver {
    // A level starts: what it is, its text (the part before its
    // separator, which is '.' or '*', or 0 when it has no water part),
    // found at start.
    void (*level)(LevelKind kind, const char* text, std::size_t start, char separator);
    // The level's leading number, at and of length digits.
    void (*coefficient)(float value, std::size_t at, std::size_t length);
    // An element: its symbol, the data file's weight as the file writes it
    // (field 7 without its '['), the weight stored from it and the weight
    // as used, rounded (its magnitude), and whether it has no stable
    // isotope.
    void (*element)(const char* symbol, std::size_t start, const char* data_weight, float raw, float weight,
                    bool no_stable_isotope);
    // A group: its opener at start; its contents come as a level.
    void (*group_begin)(char open, std::size_t start);
    // The group's closer, its value as used (its magnitude) and its mark.
    void (*group_end)(std::size_t closer, float weight, bool no_stable_isotope);
    // The count after the element or group just told: its digits, at
    // and of length bytes (none for a count of 1), its value as the
    // evaluator converted them, and the level's sum after the term, as
    // stored.
    void (*count)(std::size_t at, std::size_t length, double value, float sum_after);
    // A level ends: the sum of its terms, its value (coefficient and
    // water part applied) as stored, that value rounded as its caller
    // stores it (the magnitude) and its mark.
    void (*level_end)(float sum, float value, float rounded, bool no_stable_isotope);
    // Where the evaluation gives up: told once, at the innermost point;
    // the levels that return through it tell nothing more.
    void (*failure)(FormulaFailure cause, std::size_t at, std::size_t length, const FailureContext& context);
    // weigh_formula rejects the evaluation's result as not a number (from
    // a data file whose weight is none), after the evaluation told its end.
    void (*not_a_number)();
};

// Null unless a caller records an account; set before evaluate_formula.
extern const FormulaObserver* formula_observer;

}  // namespace formasse
