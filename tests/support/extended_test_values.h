// Operands for testing the extended arithmetic, drawn to hit the hard
// cases: ties after rounding to 64 and to 24 bits, cancellation, carries,
// subnormal floats, the float overflow threshold, huge and tiny ratios,
// and the weights, counts and scales of real formulas. Shared by the unit
// tests, the one against the x87 among them.
#pragma once

#include <cstdint>

#include "numeric/extended.h"

namespace formasse {
namespace test_values {

// splitmix64: fast, and the same sequence on every target.
struct Random {
    std::uint64_t state;
    std::uint64_t next();
    std::uint64_t below(std::uint64_t n) { return next() % n; }
};

struct Pair {
    Extended a;
    Extended b;
};

// Two operands for op ('+', '-', '*' or '/'), finite or not.
Pair operand_pair(Random& random, char op);

// A finite value whose single-precision rounding is hard: near a tie at
// 24 bits, near the float overflow threshold, or in the subnormal range.
Extended near_single_boundary(Random& random);

// Any float or double, subnormals, infinities and NaN included.
float random_float(Random& random);
double random_double(Random& random);

// An operation that has no value (inf - inf, 0 * inf, inf / inf, 0 / 0),
// for each sign of its operands; the result is the invalid operation's
// NaN.
struct InvalidOperation {
    const char* what;
    Extended a;
    char op;
    Extended b;
};
extern const InvalidOperation invalid_operations[20];

}  // namespace test_values
}  // namespace formasse
