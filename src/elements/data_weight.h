// Whether a data line gives an element a weight, and if not, why: the one
// reading of field 7, for the lookup, for the report on a data file and
// for the reasons a formula fails.
#pragma once

#include <cstddef>

#include "elements/records.h"

namespace formasse {

enum class DataWeightState {
    weighs,        // a number that is not 0 and fits single precision
    no_field,      // the line has fewer than 7 fields (or is missing)
    zero,          // field 7 converts to 0, as one that holds no number does
    not_a_number,  // field 7 converts to NaN
    too_large,     // beyond single precision: storing it stops the run
};

struct DataWeight {
    DataWeightState state;
    bool no_stable_isotope;  // field 7 began with '['
    double value;            // field 7 converted, '[' off; 0 without it
};

// Reads line (a record slot) as record_weight does, without storing the
// value to single precision. When text is not null it receives field 7 as
// the file writes it, its quotes off and, for an element with no stable
// isotope, its brackets ("[98]" gives "98"): field_width bytes of room;
// "" without the field.
DataWeight read_data_weight(const char* line, char* text = nullptr);

}  // namespace formasse
