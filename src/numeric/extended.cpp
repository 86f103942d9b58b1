#include "numeric/extended.h"

#include <cstring>
#include <utility>

#include "numeric/wide.h"

namespace formasse {

namespace {

constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

Extended zero(bool negative) {
    Extended z = positive_zero;
    z.negative = negative;
    return z;
}
Extended infinity(bool negative) { return {0, 0, negative, ExtendedKind::infinite}; }
Extended not_a_number(bool negative) { return {0, 0, negative, ExtendedKind::nan}; }

bool is_zero(const Extended& a) { return a.kind == ExtendedKind::finite && a.significand == 0; }

// A value of significand × 2^exponent, significand below 2^64 and not 0,
// with its top bit moved to bit 63.
Extended normalized(bool negative, std::uint64_t significand, std::int32_t exponent) {
    const int shift = leading_zeros(significand);
    return {significand << shift, exponent - shift, negative, ExtendedKind::finite};
}

// m × 2^exponent (m not 0) rounded to 64 significant bits, ties to even.
// Bits below the lowest of m must already be folded into its lowest bit.
Extended rounded(bool negative, std::int32_t exponent, Wide m) {
    const int shift = leading_zeros(m);
    m = shift_left(m, shift);
    exponent -= shift;
    std::uint64_t significand = m.hi;
    if (m.lo > top_bit || (m.lo == top_bit && (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {  // carried out of the top: 2^64
            significand = top_bit;
            ++exponent;
        }
    }
    return {significand, exponent + 64, negative, ExtendedKind::finite};
}

// |a| < |b| for finite non-zero values.
bool magnitude_below(const Extended& a, const Extended& b) {
    if (a.exponent != b.exponent) return a.exponent < b.exponent;
    return a.significand < b.significand;
}

// The NaN that an operation with a NaN operand gives: the first one's.
Extended nan_of(const Extended& a, const Extended& b) {
    return a.kind == ExtendedKind::nan ? a : b;
}

}  // namespace

Extended extend(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint64_t fraction = bits & 0x7FFFFF;
    if (biased == 0xFF) return fraction == 0 ? infinity(negative) : not_a_number(negative);
    if (biased == 0) return fraction == 0 ? zero(negative) : normalized(negative, fraction, -149);
    return normalized(negative, fraction | 0x800000, biased - 150);
}

Extended extend(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFF;
    if (biased == 0x7FF) return fraction == 0 ? infinity(negative) : not_a_number(negative);
    if (biased == 0) return fraction == 0 ? zero(negative) : normalized(negative, fraction, -1074);
    return normalized(negative, fraction | (std::uint64_t{1} << 52), biased - 1075);
}

Extended operator+(Extended a, Extended b) {
    if (a.kind == ExtendedKind::nan || b.kind == ExtendedKind::nan) return nan_of(a, b);
    if (a.kind == ExtendedKind::infinite) {
        if (b.kind == ExtendedKind::infinite && a.negative != b.negative) return not_a_number(true);
        return a;
    }
    if (b.kind == ExtendedKind::infinite) return b;
    if (is_zero(a)) return is_zero(b) ? zero(a.negative && b.negative) : b;
    if (is_zero(b)) return a;

    if (magnitude_below(a, b)) std::swap(a, b);
    // a's significand in the upper half of 128 bits leaves 64 bits below
    // it for b's, shifted to a's exponent.
    const Wide wide_a{a.significand, 0};
    const Wide wide_b =
        shift_right_sticky({b.significand, 0}, std::int64_t{a.exponent} - b.exponent);
    std::int32_t exponent = a.exponent - 64;
    Wide sum;
    if (a.negative == b.negative) {
        // a's lower half is 0, so the lower halves never carry: only the
        // upper ones can, out of the top.
        sum.lo = wide_b.lo;
        sum.hi = wide_a.hi + wide_b.hi;
        if (sum.hi < wide_a.hi) {  // past 128 bits
            sum = shift_right_sticky(sum, 1);
            sum.hi |= top_bit;
            ++exponent;
        }
    } else {
        sum.lo = wide_a.lo - wide_b.lo;
        sum.hi = wide_a.hi - wide_b.hi - (wide_a.lo < wide_b.lo ? 1 : 0);
        // Equal magnitudes cancel to +0 when rounding to nearest, whichever
        // operand is the negative one.
        if ((sum.hi | sum.lo) == 0) return zero(false);
    }
    return rounded(a.negative, exponent, sum);
}

Extended operator-(Extended a, Extended b) { return a + -b; }

Extended operator-(Extended a) {
    a.negative = !a.negative;
    return a;
}

Extended operator*(Extended a, Extended b) {
    const bool negative = a.negative != b.negative;
    if (a.kind == ExtendedKind::nan || b.kind == ExtendedKind::nan) return nan_of(a, b);
    if (a.kind == ExtendedKind::infinite || b.kind == ExtendedKind::infinite) {
        if (is_zero(a) || is_zero(b)) return not_a_number(true);
        return infinity(negative);
    }
    if (is_zero(a) || is_zero(b)) return zero(negative);
    return rounded(negative, a.exponent + b.exponent, multiply_wide(a.significand, b.significand));
}

Extended operator/(Extended a, Extended b) {
    const bool negative = a.negative != b.negative;
    if (a.kind == ExtendedKind::nan || b.kind == ExtendedKind::nan) return nan_of(a, b);
    if (a.kind == ExtendedKind::infinite) {
        return b.kind == ExtendedKind::infinite ? not_a_number(true) : infinity(negative);
    }
    if (b.kind == ExtendedKind::infinite) return zero(negative);
    if (is_zero(b)) return is_zero(a) ? not_a_number(true) : infinity(negative);
    if (is_zero(a)) return zero(negative);

    // The significands' quotient lies between 1/2 and 2. Divided into
    // a.significand × 2^64 (or 2^63 when it is 1 or more), it gives 64
    // bits; twice the remainder against the divisor tells whether the
    // rest is below, at or above half the last place.
    const std::uint64_t divisor = b.significand;
    const bool at_least_one = a.significand >= divisor;
    const Wide dividend = at_least_one ? Wide{a.significand >> 1, a.significand << 63}
                                       : Wide{a.significand, 0};
    std::uint64_t remainder;
    std::uint64_t quotient = divide_wide(dividend, divisor, &remainder);
    std::int32_t exponent = a.exponent - b.exponent - (at_least_one ? 63 : 64);
    // remainder < divisor: 2 × remainder compared as remainder against
    // divisor - remainder, which cannot overflow. The tie (remainder ==
    // other) cannot happen: a quotient exactly halfway between two 64-bit
    // values would have 65 significant bits with the last one set, and its
    // product with the divisor, the dividend, more than 64. The test of it
    // is kept so that the rule reads as the one of every other step.
    const std::uint64_t other = divisor - remainder;
    if (remainder > other || (remainder == other && (quotient & 1) != 0)) {
        ++quotient;
        if (quotient == 0) {
            quotient = top_bit;
            ++exponent;
        }
    }
    return {quotient, exponent, negative, ExtendedKind::finite};
}

bool operator<(Extended a, Extended b) {
    if (a.kind == ExtendedKind::nan || b.kind == ExtendedKind::nan) return false;
    if (is_zero(a) && is_zero(b)) return false;
    if (a.negative != b.negative) return a.negative;
    // The same sign: compare the magnitudes, the other way for negatives.
    if (a.negative) std::swap(a, b);
    if (a.kind == ExtendedKind::infinite) return false;
    if (b.kind == ExtendedKind::infinite) return true;
    if (is_zero(b)) return false;
    if (is_zero(a)) return true;
    return magnitude_below(a, b);
}

bool operator>=(Extended a, Extended b) {
    if (a.kind == ExtendedKind::nan || b.kind == ExtendedKind::nan) return false;
    return !(a < b);
}

Extended floor(Extended a) {
    if (a.kind != ExtendedKind::finite || a.significand == 0 || a.exponent >= 0) return a;
    // Below 1 in magnitude.
    if (a.exponent <= -64) return a.negative ? extend(-1.0) : zero(false);
    const int fraction_bits = -a.exponent;
    const std::uint64_t unit = std::uint64_t{1} << fraction_bits;
    const std::uint64_t fraction = a.significand & (unit - 1);
    if (fraction == 0) return a;
    a.significand -= fraction;
    if (a.negative) {
        // Away from zero: one more in the units place.
        a.significand += unit;
        if (a.significand == 0) {
            a.significand = top_bit;
            a.exponent += 1;
        }
    }
    return a;
}

Extended ceil(Extended a) { return -floor(-a); }

float narrow(Extended a) {
    std::uint32_t bits = a.negative ? 0x80000000u : 0u;
    if (a.kind == ExtendedKind::nan) {
        bits |= 0x7FC00000u;
    } else if (a.kind == ExtendedKind::infinite) {
        bits |= 0x7F800000u;
    } else if (a.significand != 0) {
        // The value's binary exponent: it lies in [2^e, 2^(e+1)).
        std::int64_t e = std::int64_t{a.exponent} + 63;
        // The float's significand is the top 24 bits of a normal value,
        // fewer for a subnormal one, whose last place is 2^-149.
        const std::int64_t shift = e >= -126 ? 40 : -149 - std::int64_t{a.exponent};
        std::uint64_t kept = 0;
        std::uint64_t rest = a.significand;
        std::uint64_t half = top_bit;
        if (shift < 64) {
            kept = a.significand >> shift;
            rest = a.significand & ((std::uint64_t{1} << shift) - 1);
            half = std::uint64_t{1} << (shift - 1);
        } else if (shift > 64) {
            rest = 0;  // below half of the smallest subnormal
        }
        if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
        if (e >= -126) {
            if (kept == (std::uint64_t{1} << 24)) {
                kept >>= 1;
                ++e;
            }
            if (e > 127) {
                bits |= 0x7F800000u;
            } else {
                bits |= static_cast<std::uint32_t>(e + 127) << 23;
                bits |= static_cast<std::uint32_t>(kept) & 0x7FFFFFu;
            }
        } else {
            // A subnormal that rounds up to 2^-126 becomes the smallest
            // normal float, whose encoding is the next one up.
            bits |= static_cast<std::uint32_t>(kept);
        }
    }
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool is_nan(Extended a) { return a.kind == ExtendedKind::nan; }

}  // namespace formasse
