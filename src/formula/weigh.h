// A formula's weight as the rest of the tool wants it: the evaluator's
// one face outside the formula room (whose internals are evaluate.h).
#pragma once

#include <cstddef>

namespace formasse {

// Room for a formula text and its zero byte: a longer text is no formula.
constexpr std::size_t formula_buffer_size = 600;

struct FormulaWeight {
    bool valid;              // false: the text is no formula (weight 0)
    bool no_stable_isotope;  // it holds an element with no stable isotope
    float weight;            // as the tool stores it, the mark taken off
};

// The whole formula as typed, weighed with decimal_places decimals.
FormulaWeight weigh_formula(const char* formula);

}  // namespace formasse
