#include "support/extended_test_values.h"

#include <cstring>

#include "numeric/wide.h"

namespace formasse {
namespace test_values {

namespace {

constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

// Weights of the element data, counts and the scales 10^places.
constexpr float weights[] = {1.00794f, 4.002602f, 12.011f,  14.0067f, 15.9994f, 18.015f,
                             22.98977f, 32.066f,  35.4527f, 63.546f,  196.96657f, 238.0289f,
                             0.000001f, 98.0f,    2.675f,   3.0e38f};
constexpr double counts[] = {1.0,      2.0,          5.0,        12.0,      1e6,
                             3611114389.0, 1e20,     99999999999999999999.0, 1e38, 1e300};

Extended finite(bool negative, std::uint64_t significand, std::int32_t exponent) {
    return {significand | top_bit, exponent, negative, ExtendedKind::finite};
}

// A 64-bit significand of a kind that makes rounding hard.
std::uint64_t significand(Random& random) {
    switch (random.below(6)) {
        case 0:  // short: exact products and sums, ties at 64 bits
            return (random.next() | top_bit) & ~((std::uint64_t{1} << random.below(64)) - 1);
        case 1:  // a power of two and just above
            return top_bit + random.below(4);
        case 2:  // all ones and just below: carries out of the top
            return ~std::uint64_t{0} - random.below(4);
        case 3:  // a float's or a double's significand
            return (random.next() | top_bit) & ~((std::uint64_t{1} << (random.below(2) ? 40 : 11)) - 1);
        default:
            return random.next() | top_bit;
    }
}

Extended value(Random& random) {
    const bool negative = random.below(4) == 0;
    switch (random.below(16)) {
        case 0: return extend(weights[random.below(sizeof weights / sizeof weights[0])]);
        case 1: return extend(counts[random.below(sizeof counts / sizeof counts[0])]);
        case 2: return extend(random_float(random));
        case 3: return extend(random_double(random));
        case 4:
            if (random.below(8) == 0) {
                const ExtendedKind kind = random.below(2) ? ExtendedKind::nan : ExtendedKind::infinite;
                return {0, 0, negative, kind};
            }
            return {0, 0, negative, ExtendedKind::finite};
        default: {
            // Exponents of everyday values, and now and then far out.
            const std::int32_t e = random.below(8) == 0
                                       ? static_cast<std::int32_t>(random.below(4000)) - 2000
                                       : static_cast<std::int32_t>(random.below(200)) - 100 - 63;
            return finite(negative, significand(random), e);
        }
    }
}

}  // namespace

std::uint64_t Random::next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Pair operand_pair(Random& random, char op) {
    Pair p{value(random), value(random)};
    if (p.a.kind != ExtendedKind::finite || p.a.significand == 0) return p;
    switch (random.below(4)) {
        case 0:
            if (op == '+' || op == '-') {
                // Close exponents: cancellation, carries, b's last bits at
                // a's rounding place.
                p.b = finite(random.below(2) != 0, significand(random),
                             p.a.exponent - static_cast<std::int32_t>(random.below(70)));
            } else if (op == '/') {
                // a / b near a tie at 64 bits: a is b times a 64-bit
                // significand and a half, cut to 64 bits and nudged.
                // (An exact tie would need a 65-bit a.)
                const std::uint64_t b = (random.next() | top_bit) >> random.below(64);
                const std::uint64_t q = random.next() | top_bit;
                Wide product = multiply_wide(b, q);
                product.lo += b >> 1;
                if (product.lo < (b >> 1)) ++product.hi;
                const int cut = 64 - leading_zeros(product.hi);
                std::uint64_t a = cut == 0    ? product.lo
                                  : cut == 64 ? product.hi
                                              : (product.hi << (64 - cut)) | (product.lo >> cut);
                a += random.below(3) - 1;
                const int shift = leading_zeros(b);
                p.b = finite(false, b << shift, -shift);
                if ((a & top_bit) != 0) p.a = finite(random.below(2) != 0, a, cut);
            }
            break;
        case 1:
            if (op == '+' || op == '-') {
                // Equal magnitudes: exact cancellation to zero.
                p.b = p.a;
                if (random.below(2) != 0) p.b.negative = !p.b.negative;
            }
            break;
        default:
            break;
    }
    return p;
}

Extended near_single_boundary(Random& random) {
    // The top 24 bits, then the bit below them (the half) and the rest.
    std::uint64_t m = (random.next() | top_bit) & ~((std::uint64_t{1} << 40) - 1);
    switch (random.below(4)) {
        case 0: m |= std::uint64_t{1} << 39; break;                       // a tie
        case 1: m |= (std::uint64_t{1} << 39) | (std::uint64_t{1} << random.below(39)); break;
        case 2: m |= (std::uint64_t{1} << 39) - 1 - random.below(2); break;  // just below
        default: m |= random.next() & ((std::uint64_t{1} << 40) - 1); break;
    }
    std::int32_t e;  // the binary exponent of the value
    switch (random.below(4)) {
        case 0:  // the overflow threshold 2^128 - 2^103 and around it
            e = 127 + static_cast<std::int32_t>(random.below(2));
            if (random.below(2) != 0) m |= ~((std::uint64_t{1} << 40) - 1);
            break;
        case 1:  // subnormal floats and below them
            e = -126 - static_cast<std::int32_t>(random.below(27));
            break;
        case 2:  // the smallest normal floats
            e = -126 - static_cast<std::int32_t>(random.below(2));
            m |= ~((std::uint64_t{1} << 40) - 1);
            break;
        default:
            e = static_cast<std::int32_t>(random.below(256)) - 128;
            break;
    }
    return finite(random.below(2) != 0, m, e - 63);
}

float random_float(Random& random) {
    std::uint32_t bits = static_cast<std::uint32_t>(random.next());
    if (random.below(4) == 0) bits &= 0x807FFFFFu;  // subnormal or zero
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double random_double(Random& random) {
    std::uint64_t bits = random.next();
    if (random.below(8) == 0) bits &= 0x800FFFFFFFFFFFFFull;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

namespace {

constexpr Extended inf{0, 0, false, ExtendedKind::infinite};
constexpr Extended minus_inf{0, 0, true, ExtendedKind::infinite};
constexpr Extended zero{0, 0, false, ExtendedKind::finite};
constexpr Extended minus_zero{0, 0, true, ExtendedKind::finite};

}  // namespace

const InvalidOperation invalid_operations[20] = {
    {"inf + -inf", inf, '+', minus_inf},
    {"-inf + inf", minus_inf, '+', inf},
    {"inf - inf", inf, '-', inf},
    {"-inf - -inf", minus_inf, '-', minus_inf},
    {"inf * 0", inf, '*', zero},
    {"inf * -0", inf, '*', minus_zero},
    {"-inf * 0", minus_inf, '*', zero},
    {"-inf * -0", minus_inf, '*', minus_zero},
    {"0 * inf", zero, '*', inf},
    {"0 * -inf", zero, '*', minus_inf},
    {"-0 * inf", minus_zero, '*', inf},
    {"-0 * -inf", minus_zero, '*', minus_inf},
    {"inf / inf", inf, '/', inf},
    {"inf / -inf", inf, '/', minus_inf},
    {"-inf / inf", minus_inf, '/', inf},
    {"-inf / -inf", minus_inf, '/', minus_inf},
    {"0 / 0", zero, '/', zero},
    {"0 / -0", zero, '/', minus_zero},
    {"-0 / 0", minus_zero, '/', zero},
    {"-0 / -0", minus_zero, '/', minus_zero},
};

}  // namespace test_values
}  // namespace formasse
