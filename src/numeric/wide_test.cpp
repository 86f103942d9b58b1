/*
 * Checks the two-half arithmetic against tables of edge cases: zero, all ones, quotient digits
 * that need correcting, shift counts around 64 and 128. Where the compiler has a 128-bit type,
 * products and quotients are also compared with it on a million random operands each; elsewhere
 * the tables stand alone. Every division keeps to what divide_wide needs, a divisor with its top
 * bit set and a high half below it.
 */
#include "numeric/wide.h"

#include <gtest/gtest.h>

#include "support/extended_test_values.h"

namespace formasse {
namespace {

constexpr std::uint64_t ones = ~std::uint64_t{0};

// The square of ones makes the middle sum carry: 0xFFFFFFFE + 1 + 1 = 2^32, so 1 goes up into hi
// and lo is left as 1.
TEST(Wide, Multiply) {
    const struct {
        std::uint64_t a, b, hi, lo;
    } cases[] = {
        {0, ones, 0, 0},
        {ones, ones, ones - 1, 1},  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
        {std::uint64_t{1} << 63, 2, 1, 0},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0xFFFFFFFE00000001u},
        {0x123456789ABCDEF0u, 0x0FEDCBA987654321u, 0x0121FA00AD77D742u, 0x2236D88FE5618CF0u},
    };
    for (const auto& c : cases) {
        const Wide p = multiply_wide(c.a, c.b);
        EXPECT_EQ(p.hi, c.hi) << std::hex << c.a << " * " << c.b;
        EXPECT_EQ(p.lo, c.lo) << std::hex << c.a << " * " << c.b;
    }
#ifdef __SIZEOF_INT128__
    // Where the compiler has a 128-bit type, against it.
    test_values::Random random{7};
    for (int i = 0; i < 1000000; ++i) {
        // The random shift varies the operands' lengths, so products with an empty high half come
        // up too.
        const std::uint64_t a = random.next() >> random.below(64);
        const std::uint64_t b = random.next() >> random.below(64);
        const unsigned __int128 want = static_cast<unsigned __int128>(a) * b;
        const Wide p = multiply_wide(a, b);
        ASSERT_TRUE(p.hi == static_cast<std::uint64_t>(want >> 64) &&
                    p.lo == static_cast<std::uint64_t>(want))
            << std::hex << a << " * " << b;
    }
#endif
}

// In the row for 0x8000000000000001 the first digit is estimated as 2^63 / 2^31 = 2^32, too large
// for a 32-bit digit, and is lowered to 0xFFFFFFFF.
TEST(Wide, Divide) {
    const struct {
        Wide u;
        std::uint64_t v, q, r;
    } cases[] = {
        {{0, 0}, ones, 0, 0},
        {{ones - 1, 1}, ones, ones, 0},  // (2^64 - 1)^2 / (2^64 - 1)
        {{ones - 1, ones}, ones, ones, ones - 1},
        {{1, 0}, std::uint64_t{1} << 63, 2, 0},
        {{0x7FFFFFFFFFFFFFFFu, ones}, std::uint64_t{1} << 63, ones, (std::uint64_t{1} << 63) - 1},
        // Estimates of both digits that need correcting.
        {{0x8000000000000000u, 0}, 0x8000000000000001u, 0xFFFFFFFFFFFFFFFEu, 2},
        // A correction that takes the remainder past 2^32, which ends it:
        // in the first digit, then in the second.
        {{0xA19FCAD4BCC06A56u, 0}, 0xA19FCAD5A04FC987u, 0xFFFFFFFE979012EFu, 0x0674F397BC675CF7u},
        {{0xC92492492492491Fu, 0}, 0xFFFFFFFFFFFFFFF9u, 0xC924924924924924u, 0x7FFFFFFFFFFFFFFCu},
        // The second digit's remainder exactly 2^32 after its correction,
        // the first digit 0.
        {{0x00000000FFFFFFEFu, 0x0000001100000000u}, ones, 0x00000000FFFFFFEFu, 0x00000011FFFFFFEFu},
    };
    for (const auto& c : cases) {
        std::uint64_t r;
        // This call fills r, so it has to come before the check of the remainder.
        EXPECT_EQ(divide_wide(c.u, c.v, &r), c.q) << std::hex << c.u.hi << ":" << c.u.lo << " / " << c.v;
        EXPECT_EQ(r, c.r) << std::hex << c.u.hi << ":" << c.u.lo << " / " << c.v;
    }
#ifdef __SIZEOF_INT128__
    test_values::Random random{11};
    for (int i = 0; i < 1000000; ++i) {
        const std::uint64_t v = random.next() | (std::uint64_t{1} << 63);
        // Both choices stay below v, or the quotient would not fit 64 bits. Values just under v
        // push it to the top of its range: hi = v - 1 gives at least 2^64 - 2.
        const std::uint64_t hi = random.below(4) == 0 ? v - 1 - random.below(3) : random.next() % v;
        const std::uint64_t lo = random.below(4) == 0 ? ones - random.below(3) : random.next();
        const unsigned __int128 u = (static_cast<unsigned __int128>(hi) << 64) | lo;
        std::uint64_t r;
        const std::uint64_t q = divide_wide({hi, lo}, v, &r);
        ASSERT_TRUE(q == static_cast<std::uint64_t>(u / v) && r == static_cast<std::uint64_t>(u % v))
            << std::hex << hi << ":" << lo << " / " << v;
    }
#endif
}

// Zero needs its own rows because __builtin_clzll is undefined for it; an empty Wide counts 64 +
// 64 = 128.
TEST(Wide, LeadingZeros) {
    EXPECT_EQ(leading_zeros(std::uint64_t{0}), 64);
    EXPECT_EQ(leading_zeros(std::uint64_t{1}), 63);
    EXPECT_EQ(leading_zeros(ones), 0);
    EXPECT_EQ(leading_zeros(std::uint64_t{0x00F0000000000000u}), 8);
    EXPECT_EQ(leading_zeros(Wide{0, 1}), 127);
    EXPECT_EQ(leading_zeros(Wide{1, 0}), 63);
    EXPECT_EQ(leading_zeros(Wide{0, 0}), 128);
}

// At counts 1 and 64 the lowest bit of the result is 1 already; the rows for 2 and 65 are the ones
// where the lost bits change it.
TEST(Wide, ShiftsKeepWhatIsLostAsOneBit) {
    const Wide v{0x8000000000000001u, 0x0000000000000003u};
    const struct {
        std::int64_t count;
        std::uint64_t hi, lo;
    } cases[] = {
        {0, 0x8000000000000001u, 3},
        {1, 0x4000000000000000u, 0x8000000000000001u | 1},  // the lost 1 kept
        {2, 0x2000000000000000u, 0x4000000000000000u | 1},
        {64, 0, 0x8000000000000001u | 1},
        {65, 0, 0x4000000000000000u | 1},
        {127, 0, 1},
        {128, 0, 1},
        {1000, 0, 1},
    };
    for (const auto& c : cases) {
        const Wide r = shift_right_sticky(v, c.count);
        EXPECT_EQ(r.hi, c.hi) << c.count;
        EXPECT_EQ(r.lo, c.lo) << c.count;
    }
    EXPECT_EQ(shift_right_sticky(Wide{1, 0}, 64).lo, 1u) << "nothing lost, nothing added";
    // Shifted past its last bit, v is lost whole: only whether it was 0
    // is left, whichever half held its bits.
    const struct {
        Wide v;
        std::uint64_t lo;
    } gone[] = {
        {{0, 0}, 0},
        {{0x8000000000000000u, 0}, 1},
        {{0, 1}, 1},
        {{1, 1}, 1},
        {{~std::uint64_t{0}, ~std::uint64_t{0}}, 1},
    };
    for (const auto& c : gone) {
        // A count of 2^40 cut to 32 bits would be 0 and return v unshifted, so the count must be
        // compared at its full width.
        for (std::int64_t count : {std::int64_t{128}, std::int64_t{129}, std::int64_t{1} << 40}) {
            const Wide r = shift_right_sticky(c.v, count);
            EXPECT_EQ(r.hi, 0u) << std::hex << c.v.hi << " " << c.v.lo << " by " << std::dec << count;
            EXPECT_EQ(r.lo, c.lo) << std::hex << c.v.hi << " " << c.v.lo << " by " << std::dec << count;
        }
    }
    // The 1 here is bit 66 of v arriving at bit 0; nothing is lost.
    EXPECT_EQ(shift_right_sticky(Wide{4, 0}, 66).lo, 1u);
    EXPECT_EQ(shift_right_sticky(Wide{0, 4}, 1).lo, 2u) << "the low half's bits, none lost";
    EXPECT_EQ(shift_left(Wide{0, 3}, 64).hi, 3u);
    // The low half's top bit crosses into the high half: 1 * 2 + 1 = 3.
    EXPECT_EQ(shift_left(Wide{1, 0x8000000000000000u}, 1).hi, 3u);
}

}  // namespace
}  // namespace formasse
