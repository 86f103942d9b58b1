// Extended precision of the tool's own: a 64-bit significand, rounding to
// nearest with ties to even after every step.
//
// Every weight the tool keeps is a float; every step that produces one
// (a product, a sum, a quotient) is computed to 64 significant bits and
// only then narrowed to single precision. That is what one x87 instruction
// does at 64-bit precision, and it is done here in integer arithmetic, so
// that every CPU and every compiler gives the same bits: no hardware
// extended format, no excess precision in registers, no FPU state.
//
// The exponent is a 32-bit integer, far wider than any step of the tool
// needs: a value made from floats and doubles by a few operations never
// overflows or underflows here, only when it is narrowed to a float.
#pragma once

#include <cstdint>

namespace formasse {

enum class ExtendedKind : std::uint8_t { finite, infinite, nan };

// A finite value is (-1)^negative × significand × 2^exponent, the
// significand's top bit set; zero has significand 0 (and a sign, as in
// IEEE arithmetic). Infinities and NaN keep only their sign.
struct Extended {
    std::uint64_t significand;
    std::int32_t exponent;
    bool negative;
    ExtendedKind kind;
};

// +0: what a formula that is not valid weighs, and the start of a sum.
constexpr Extended positive_zero{0, 0, false, ExtendedKind::finite};

// Exact conversions: every float and every double is an Extended.
Extended extend(float value);
Extended extend(double value);

// Each one correctly rounded to 64 significant bits, ties to even; the
// IEEE rules for zeros and infinities. Finite and infinite results are
// the x87's bit for bit; a NaN is only a NaN: an invalid operation such as
// inf - inf or 0 / 0 gives one with the sign set, as the x87's, and an
// operation on NaNs gives the first one with the sign the operation
// leaves it (so 1 - (inf - inf) is a NaN with the sign clear, where the
// x87 keeps its operand's, and of two NaNs the x87 keeps the one with the
// larger payload). No run can tell: a NaN ends as a formula that is not
// valid, whatever its sign.
Extended operator+(Extended a, Extended b);
Extended operator-(Extended a, Extended b);
Extended operator*(Extended a, Extended b);
Extended operator/(Extended a, Extended b);
// Exact: the sign turned over (multiplying by -1).
Extended operator-(Extended a);

// Ordered comparisons; false whenever a NaN takes part, and -0 equals +0.
bool operator<(Extended a, Extended b);
bool operator>=(Extended a, Extended b);

// The integer below and above; exact.
Extended floor(Extended a);
Extended ceil(Extended a);

// a rounded to the nearest float, ties to even, subnormal results
// included: what the hardware's store to single precision gives. A value
// too large for a float gives an infinity of its sign; NaN stays NaN.
float narrow(Extended a);

bool is_nan(Extended a);

}  // namespace formasse
