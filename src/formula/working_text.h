// The working of a weighing as text, for a terminal of 80 columns: the
// account the page shows, line by line. Every element's weight from the
// data file, rounded to the decimals, times its count; each level's sum;
// each group and water part rounded again before its caller uses it; the
// coefficients and water parts applied; and last the weight the result
// line prints.
#pragma once

#include <string>

#include "formula/weighing.h"

namespace formasse {

// The working of a valid weighing (UTF-8, each line ended by LF), added to
// out. Levels nest by two columns, five deep at most; deeper levels say
// how deep they are instead, so that nesting never pushes a line past
// the terminal's edge.
void append_working_text(const Weighing& w, std::string& out);

}  // namespace formasse
