// How a weighing fails, told the same way by the evaluator to its
// observer and by the account to every face.
#pragma once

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

// What a level of the evaluation is.
enum class LevelKind {
    whole,           // the formula as given, its water part cut off
    group_contents,  // what stands between a group's brackets
    water_part,      // what follows a '.' or '*' separator
};

// A failure that weighs 0, told apart by what weighs 0.
enum class ZeroWeightKind {
    none,             // the failure is not a weight of 0
    element_rounded,  // the element's weight rounds to 0 at the decimals
    element_missing,  // the data file gives the element no weight
    group,
    water_part,
    whole,            // the whole formula (counts of 0 count for nothing)
};

}  // namespace formasse
