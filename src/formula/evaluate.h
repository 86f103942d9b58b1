// The formula evaluator: a chemical formula's text to its weight.
//
// A result of 0 means the text is not a valid formula; a negative result
// is a valid formula that contains an element with no stable isotope, its
// magnitude being the weight.
#pragma once

#include <cstddef>

#include "numeric/extended.h"

namespace formasse {

// Room for a formula text and its zero byte at each level.
constexpr std::size_t formula_buffer_size = 600;

// top is true for the whole formula as typed, false for the groups and
// water parts evaluated inside it. Callers store the result to single
// precision before looking at it.
Extended evaluate_formula(const char* text, bool top);

// The rounded weight of one element symbol, negative for an element with
// no stable isotope; 0 for a symbol that is not in the table.
Extended element_weight(const char* symbol);

// The closer that balances an opener (open is '(' or '[') assumed just
// before text, or nullptr. Only brackets of open's kind are counted.
const char* find_closing_bracket(const char* text, char open);

}  // namespace formasse
