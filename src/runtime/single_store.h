// The single-precision store: the one place where a value of the extended
// arithmetic becomes a float the tool keeps, and so the one home of the
// overflow stop.
#pragma once

#include "numeric/extended.h"

namespace formasse {

// v rounded to the nearest float, ties to even. A result outside the float
// range (an overflow, or an infinite v such as the conversion of a
// 400-digit number) ends the process through overflow_stop(). NaN passes
// through.
float to_single(Extended v);

// Writes the floating-point error report to standard error and ends the
// process with status 3. Nothing buffered for standard output is written.
// While overflow_ends_formula is set it throws OverflowStopped instead,
// and writes nothing: a caller that weighs many formulas in one run (the
// list) ends the one formula, and goes on with the next.
[[noreturn]] void overflow_stop();

struct OverflowStopped {};
extern bool overflow_ends_formula;

}  // namespace formasse
