/*
 * Fills the element table's slots with made-up records directly, with no file read, then turns on
 * the symbol index and the kept weights.
 */
#include "fixed_table.h"

#include <cstdio>

#include "elements/element_table.h"
#include "elements/records.h"

namespace formasse_fuzz {

// Four empty fields put the weight in field 7: step 2.01588 and a bracketed 43 give [86.68284].
void place_fixed_table(double step, bool (*bracketed)(int number), bool heavy_last) {
    formasse::init_symbol_table();
    for (int i = 0; i < formasse::element_count; ++i) {
        const int n = i + 1;
        const bool in_brackets = bracketed(n);
        std::snprintf(formasse::element_table.record_slots[i], formasse::record_slot_size, "%d,%s,,,,,%s%.5f%s\n", n,
                      formasse::element_table.symbol_table[i], in_brackets ? "[" : "", step * n,
                      in_brackets ? "]" : "");
    }
    if (heavy_last) {
        const int last = formasse::element_count - 1;
        std::snprintf(formasse::element_table.record_slots[last], formasse::record_slot_size, "%d,%s,,,,,1e39\n",
                      last + 1, formasse::element_table.symbol_table[last]);
    }
    // Comes after the last slot is written, so nothing kept stems from an overwritten line.
    formasse::index_symbols(true);
    formasse::keep_record_weights(true);
}

}  // namespace formasse_fuzz
