// What the evaluator does, told as it does it, to an observer that only the
// web page sets: the working it shows under the result and the reason it
// gives for an invalid formula. The command line sets none, and then each
// report costs the evaluator one test of a pointer.
//
// Offsets count bytes from the start of the formula given to
// evaluate_formula, whichever copy of it the evaluator is reading: each
// level knows where its text came from.
#pragma once

#include <cstddef>

namespace formasse {

// Every way the evaluator finds that a text is not a formula. Each is
// reported where reading stood, except where said otherwise.
enum class FormulaFailure {
    too_long,            // 600 bytes or more: at the first byte with no room
    starts_with_digit,   // the whole formula begins with a digit
    starts_with_zero,    // a group or water part begins with 0
    small_letter_first,  // a small letter where a symbol must start
    bad_first_char,      // anything else where a formula, group or part must start
    separator_last,      // '.' or '*' with nothing after it: at the separator
    empty_terms,         // no term: an empty group, or nothing after a coefficient
    unclosed_bracket,    // an opener with no closer: at the opener
    unmatched_closer,    // a closer where no group is open
    dot_cuts_brackets,   // an opener whose closer lies beyond the separator that
                         // cut its level: at that separator
    unknown_symbol,      // a symbol not in the table: at the symbol
    zero_weight,         // an element, group, water part or whole formula that
                         // weighs 0: the whole of it
    bad_char,            // a character that may not follow an element, a group
                         // or a count
};

constexpr int formula_failure_count = static_cast<int>(FormulaFailure::bad_char) + 1;

// Called in the order of the evaluation; a group's or water part's level
// is told between the group's begin and end, or before the end of the
// level whose water it is. Texts are valid only during the call.
struct FormulaObserver {
    // A level starts: text is the part before its separator (separator is
    // '.' or '*', or 0 when it has no water part), found at start.
    void (*level)(const char* text, std::size_t start, char separator);
    // The level's leading number, of length digits.
    void (*coefficient)(float value, std::size_t length);
    // An element: its symbol, the data file's weight and the weight as
    // used, rounded (its magnitude), and whether it has no stable isotope.
    void (*element)(const char* symbol, std::size_t start, float raw, float weight, bool marked);
    // A group: its opener at start; its contents come as a level.
    void (*group_begin)(char open, std::size_t start);
    // The group's value as used (its magnitude), and its mark.
    void (*group_end)(float weight, bool marked);
    // The count after the element or group just told: its digits, at
    // and of length bytes (none for a count of 1), its value as the
    // evaluator converted them, and the level's sum after the term, as
    // stored.
    void (*count)(std::size_t at, std::size_t length, double value, float sum_after);
    // A level ends: the sum of its terms, its value (coefficient and
    // water part applied) as stored, that value rounded as its caller
    // stores it (the magnitude) and its mark.
    void (*level_end)(float sum, float value, float rounded, bool marked);
    // Where the evaluation gives up: told once, at the innermost point;
    // the levels that return through it tell nothing more.
    void (*failure)(FormulaFailure cause, std::size_t at, std::size_t length);
};

// Null unless a caller wants the working; set before evaluate_formula.
extern const FormulaObserver* formula_observer;

}  // namespace formasse
