// The sets of atomic weights the page offers besides a file of the
// user's: the shipped table, and the rounded values Japanese textbooks and
// entrance examinations print. A set the user edits becomes a data file in
// the tool's own format, so that the runs and a downloaded copy read it as
// any ATOMDATA.CSV is read.
#pragma once

#include <cstddef>

#include "page_text.h"

namespace formasse {

// The school table's weight of element index (0-based), as the textbooks
// write it, or nullptr for an element such a table does not give (the
// page keeps the shipped value for it and says so).
const char* school_weight(int index);

// Field 7 of element index's line in the data file of n bytes, as the file
// writes it, into out ("" when the line or the field is not there).
void data_weight_text(const char* bytes, std::size_t n, int index, PageText& out);

// base (n bytes, a data file in the tool's format) with field 7 of each
// element line i replaced by weights[i]; a null or empty weights[i] keeps
// the line as it is. Everything else, the header, the other fields and the
// line ends, stays byte for byte. A weight loses the commas, quotes and
// line ends it may hold, which would move or end the field. Replaces what
// out held.
void make_data_with_weights(PageText& out, const char* base, std::size_t n, const char* const* weights);

}  // namespace formasse

extern "C" {

// The sets as JSON: for each element its symbol, the shipped weight as the
// shipped file writes it, and the school table's (null where it has none).
const char* formasse_sets(void);
std::size_t formasse_sets_size(void);

// A data file: the shipped one with the weights of weights_lf, one line
// per element (LF between them, an empty line keeping the shipped weight).
// formasse_made_data_size gives its length.
const char* formasse_make_data(const char* weights_lf);
std::size_t formasse_made_data_size(void);

}  // extern "C"
