// A formula's weight as the rest of the tool wants it: the formula room's
// one face for the command line and the page, with the number of decimals
// it weighs at (its internals are evaluate.h, round.h and observer.h; the
// whole account of a weighing is account.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace formasse {

// Room for a formula text and its zero byte: a longer text is no formula.
constexpr std::size_t formula_buffer_size = 600;

struct FormulaWeight {
    bool valid;              // false: the text is no formula (weight 0)
    bool no_stable_isotope;  // it holds an element with no stable isotope
    float weight;            // as the tool stores it, the mark taken off
};

// The number of decimals every weighing rounds to, 0 to 6: the default
// until a run takes its own from the command line (restart_process puts
// the default back for the next run in the same process).
extern std::int16_t decimal_places;
constexpr std::int16_t default_decimal_places = 1;

// The whole formula as typed, weighed with decimal_places decimals.
FormulaWeight weigh_formula(const char* formula);

// Every weighing from now on records nothing, as a process starts.
void weigh_unobserved();

}  // namespace formasse
