#include "elements/data_weight.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "numeric/number_text.h"

namespace formasse {

DataWeight read_data_weight(const char* line, char* text) {
    char seventh[field_width];
    const int count = record_field(line, 6, seventh);
    if (count < 7) {
        if (text != nullptr) text[0] = '\0';
        return {DataWeightState::no_field, false, 0.0};
    }
    const char* field = seventh;
    const bool no_stable_isotope = field[0] == '[';
    if (no_stable_isotope) ++field;
    if (text != nullptr) {
        std::size_t n = std::strlen(field);
        // The mass number of an element with no stable isotope, as the
        // file writes it, without the brackets around it.
        if (no_stable_isotope && n > 0 && field[n - 1] == ']') --n;
        std::memcpy(text, field, n);
        text[n] = '\0';
    }
    const double value = text_to_double(field);
    DataWeightState state = DataWeightState::weighs;
    if (value == 0) {
        state = DataWeightState::zero;
    } else if (std::isnan(value)) {
        state = DataWeightState::not_a_number;
    } else if (std::fabs(value) > FLT_MAX) {
        // Single precision rounds a little beyond FLT_MAX down to it; what
        // the store keeps is the store's to say, and a report counts only
        // what surely fits.
        state = DataWeightState::too_large;
    }
    return {state, no_stable_isotope, value};
}

}  // namespace formasse
