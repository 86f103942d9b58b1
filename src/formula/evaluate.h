// The formula evaluator: a chemical formula's text to its weight. This is
// the formula room's own; the rest of the tool weighs through weigh.h.
//
// A result of 0 means the text is not a valid formula; a negative result
// is a valid formula that contains an element with no stable isotope, its
// magnitude being the weight.
#pragma once

#include "formula/weigh.h"
#include "numeric/extended.h"

namespace formasse {

// The whole formula as typed; the groups and water parts inside it are
// evaluated by the same rules, with formula_buffer_size bytes at each
// level, except that they may begin with a coefficient. Callers store the
// result to single precision before looking at it, through stored_weight.
Extended evaluate_formula(const char* text);

// A result of evaluate_formula or element_weight as the evaluator keeps
// it: stored to single precision, and the no-stable-isotope mark taken
// off, the one place where that is done.
struct StoredWeight {
    float weight;  // the magnitude; 0 for no formula, NaN passes through
    bool no_stable_isotope;  // the value was negative
};
StoredWeight stored_weight(Extended v);

// The rounded weight of one element symbol, negative for an element with
// no stable isotope; 0 for a symbol that is not in the table.
Extended element_weight(const char* symbol);

// The closer that balances an opener (open is '(' or '[') assumed just
// before text, or nullptr. Only brackets of open's kind are counted.
const char* find_closing_bracket(const char* text, char open);

}  // namespace formasse
