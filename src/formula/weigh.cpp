#include "formula/weigh.h"

#include <cmath>

#include "formula/evaluate.h"
#include "formula/observer.h"

namespace formasse {

FormulaWeight weigh_formula(const char* formula) {
    const StoredWeight w = stored_weight(evaluate_formula(formula));
    // A weight that is not a number (from data that is not) is no weight.
    const bool not_a_number = std::isnan(w.weight);
    if (not_a_number && formula_observer != nullptr) formula_observer->not_a_number();
    const bool valid = !not_a_number && w.weight != 0;
    return {valid, valid && w.no_stable_isotope, valid ? w.weight : 0.0f};
}

}  // namespace formasse
