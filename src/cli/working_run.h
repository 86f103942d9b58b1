// The working face: one formula's working as text.
#pragma once

namespace formasse {

// formasse --working [-d N | --decimals=N | --decimals N] FORMULA
// argv[1] is "--working". The working on standard output for a formula
// that weighs; else the reason on standard error, with the status a
// single run of the formula ends with (5, or 3 for an overflow).
int run_working(int argc, const char* const* argv, const char* program);

}  // namespace formasse
