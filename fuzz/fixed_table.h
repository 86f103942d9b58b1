// The fixed element table the formula targets weigh over, in memory.
#pragma once

namespace formasse_fuzz {

// Each element's line weighs step times its atomic number, in brackets
// (no stable isotope) where bracketed says so of the number, and the last
// element 1e39, more than single precision holds, when heavy_last. The
// table stays as it is for every input, so its symbols are indexed and
// its weights kept, as the list keeps them for its rows.
void place_fixed_table(double step, bool (*bracketed)(int number), bool heavy_last);

}  // namespace formasse_fuzz
