/*
 * Turns the weights into an ATOMDATA.CSV and loads it; the symbol table is set up only after a
 * successful load, and the directory goes on return.
 */
#include "support/weight_table.h"

#include <string>

#include "elements/element_table.h"
#include "elements/records.h"

namespace formasse_test {

bool load_weights(const std::vector<Weight>& weights) {
    formasse::clear_element_table();
    TempDir dir;
    const std::string path = dir.file("ATOMDATA.CSV");
    write_file(path, element_data(weights));
    if (!formasse::load_element_records(path.c_str())) return false;
    formasse::init_symbol_table();
    return true;
}

}  // namespace formasse_test
