// Single-precision stores and the arithmetic environment.
//
// Every value the tool keeps is a float; every step that produces one is
// computed in long double (the x87 extended format, 64-bit significand) and
// narrowed here, once, so that the overflow stop has a single home.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64,
              "formasse needs a long double with a 64-bit significand "
              "(x86 extended precision); this compiler's has another width");

namespace formasse {

// Rounds v to the nearest float. A result outside the float range (an
// overflow, or an infinite v such as the conversion of a 400-digit number)
// ends the process through overflow_stop(). NaN passes through.
float to_single(long double v);

// Writes the floating-point error report to standard error and ends the
// process with status 3. Nothing buffered for standard output is written.
[[noreturn]] void overflow_stop();

// Puts the FPU into the state the arithmetic assumes: extended precision,
// rounding to nearest. Called once before any arithmetic.
void fpu_init();

}  // namespace formasse
