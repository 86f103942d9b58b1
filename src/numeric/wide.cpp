#include "numeric/wide.h"

namespace formasse {

Wide multiply_wide(std::uint64_t a, std::uint64_t b) {
    // Schoolbook multiplication in 32-bit halves; no partial sum below
    // overflows 64 bits.
    const std::uint64_t mask = 0xFFFFFFFFu;
    const std::uint64_t a_lo = a & mask, a_hi = a >> 32;
    const std::uint64_t b_lo = b & mask, b_hi = b >> 32;
    const std::uint64_t ll = a_lo * b_lo;
    const std::uint64_t lh = a_lo * b_hi;
    const std::uint64_t hl = a_hi * b_lo;
    const std::uint64_t hh = a_hi * b_hi;
    const std::uint64_t middle = (ll >> 32) + (lh & mask) + (hl & mask);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & mask)};
}

std::uint64_t divide_wide(Wide u, std::uint64_t v, std::uint64_t* remainder) {
    // Long division in base 2^32, two quotient digits, each estimated from
    // the leading digits and corrected at most twice (Knuth's algorithm D;
    // v needs no normalising, its top bit is set). Differences that wrap
    // around 2^64 are exact: their true values are below v.
    const std::uint64_t base = std::uint64_t{1} << 32;
    const std::uint64_t v1 = v >> 32, v0 = v & 0xFFFFFFFFu;
    const std::uint64_t u1 = u.lo >> 32, u0 = u.lo & 0xFFFFFFFFu;

    std::uint64_t q1 = u.hi / v1;
    std::uint64_t rest = u.hi - q1 * v1;
    while (q1 >= base || q1 * v0 > base * rest + u1) {
        --q1;
        rest += v1;
        if (rest >= base) break;
    }
    const std::uint64_t middle = u.hi * base + u1 - q1 * v;

    std::uint64_t q0 = middle / v1;
    rest = middle - q0 * v1;
    while (q0 >= base || q0 * v0 > base * rest + u0) {
        --q0;
        rest += v1;
        if (rest >= base) break;
    }
    *remainder = middle * base + u0 - q0 * v;
    return q1 * base + q0;
}

int leading_zeros(std::uint64_t v) {
    // GCC and clang, the compilers of every target, count in one
    // instruction where the CPU has one.
    return v == 0 ? 64 : __builtin_clzll(v);
}

int leading_zeros(Wide v) {
    return v.hi != 0 ? leading_zeros(v.hi) : 64 + leading_zeros(v.lo);
}

Wide shift_right_sticky(Wide v, std::int64_t count) {
    if (count <= 0) return v;
    if (count >= 128) return {0, (v.hi | v.lo) != 0 ? 1u : 0u};
    std::uint64_t lost;
    Wide r;
    if (count >= 64) {
        const int s = static_cast<int>(count - 64);
        lost = v.lo | (s == 0 ? 0 : v.hi << (64 - s));
        r = {0, s == 0 ? v.hi : v.hi >> s};
    } else {
        const int s = static_cast<int>(count);
        lost = v.lo << (64 - s);
        r = {v.hi >> s, (v.lo >> s) | (v.hi << (64 - s))};
    }
    if (lost != 0) r.lo |= 1;
    return r;
}

Wide shift_left(Wide v, int count) {
    if (count == 0) return v;
    if (count >= 64) return {v.lo << (count - 64), 0};
    return {(v.hi << count) | (v.lo >> (64 - count)), v.lo << count};
}

}  // namespace formasse
