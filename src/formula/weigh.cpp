#include "formula/weigh.h"

#include <cmath>

#include "formula/evaluate.h"

namespace formasse {

FormulaWeight weigh_formula(const char* formula) {
    const StoredWeight w = stored_weight(evaluate_formula(formula, true));
    // A weight that is not a number (from data that is not) is no weight.
    const bool valid = !std::isnan(w.weight) && w.weight != 0;
    return {valid, valid && w.marked, valid ? w.weight : 0.0f};
}

}  // namespace formasse
