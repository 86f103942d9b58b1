// 128-bit unsigned integers as two 64-bit halves, for the few steps of
// the extended arithmetic that need more than 64 bits. Written out in
// 64-bit operations so that every compiler gives the same code path,
// with or without a native 128-bit type.
#pragma once

#include <cstdint>

namespace formasse {

struct Wide {
    std::uint64_t hi;
    std::uint64_t lo;
};

// The full product of a and b.
Wide multiply_wide(std::uint64_t a, std::uint64_t b);

// The quotient of u by v and its remainder, for a v with its top bit set
// and u.hi below v (so that the quotient fits 64 bits).
std::uint64_t divide_wide(Wide u, std::uint64_t v, std::uint64_t* remainder);

// The number of zero bits above the highest set bit of v (64 for 0).
int leading_zeros(std::uint64_t v);
int leading_zeros(Wide v);

// v shifted toward its low end by count bits (any count), the bits
// shifted out ORed into the lowest bit of the result: enough to round
// correctly at a position well above it.
Wide shift_right_sticky(Wide v, std::int64_t count);

// v shifted toward its high end by count bits, count below 128.
Wide shift_left(Wide v, int count);

}  // namespace formasse
