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

int leading_zeros(std::uint64_t v) {
    if (v == 0) return 64;
    int n = 0;
    for (int step = 32; step > 0; step /= 2) {
        if ((v >> (64 - step)) == 0) {
            n += step;
            v <<= step;
        }
    }
    return n;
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
