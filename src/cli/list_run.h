// The list face: formulas one per line in, one row per formula out.
#pragma once

namespace formasse {

// formasse --list [-d N | --decimals=N | --decimals N] [--json] [FILE...]
// argv[1] is "--list". Returns the exit status: 0 when every row
// weighed, else the status of the first row or file that failed, once
// every row is written; a usage error, a bad number of decimals or a
// missing data file before any row.
int run_list(int argc, const char* const* argv, const char* program);

}  // namespace formasse
