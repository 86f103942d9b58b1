// The extended arithmetic on cases whose answers are known exactly; they
// run on every target. (On x86 the comparison with the x87 unit in
// extended_x87_test.cpp covers millions more.)
#include "numeric/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "support/extended_test_values.h"

namespace formasse {
namespace {

constexpr std::uint64_t top = std::uint64_t{1} << 63;

Extended value(std::uint64_t significand, std::int32_t exponent, bool negative = false) {
    return {significand, exponent, negative, ExtendedKind::finite};
}

std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

float from_bits(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

void expect_value(const Extended& got, std::uint64_t significand, std::int32_t exponent,
                  bool negative = false) {
    EXPECT_EQ(got.kind, ExtendedKind::finite);
    EXPECT_EQ(got.significand, significand) << std::hex << got.significand;
    EXPECT_EQ(got.exponent, exponent);
    EXPECT_EQ(got.negative, negative);
}

TEST(Extended, ConversionsAreExact) {
    expect_value(extend(1.0f), top, -63);
    expect_value(extend(-0.5), top, -64, true);
    expect_value(extend(from_bits(1)), top, -149 - 63);  // the smallest subnormal float
    expect_value(extend(0x1.fffffffffffffp0), 0xFFFFFFFFFFFFF800u, -63);

    // The other kinds keep their kind and their sign, from either width.
    const struct {
        Extended got;
        ExtendedKind kind;
        bool negative;
    } kinds[] = {
        {extend(std::numeric_limits<float>::infinity()), ExtendedKind::infinite, false},
        {extend(-std::numeric_limits<float>::infinity()), ExtendedKind::infinite, true},
        {extend(std::numeric_limits<double>::infinity()), ExtendedKind::infinite, false},
        {extend(-std::numeric_limits<double>::infinity()), ExtendedKind::infinite, true},
        {extend(std::numeric_limits<float>::quiet_NaN()), ExtendedKind::nan, false},
        {extend(-std::numeric_limits<double>::quiet_NaN()), ExtendedKind::nan, true},
        {extend(-0.0f), ExtendedKind::finite, true},
        {extend(0.0), ExtendedKind::finite, false},
    };
    for (const auto& k : kinds) {
        EXPECT_EQ(k.got.kind, k.kind) << "of kind " << static_cast<int>(k.kind);
        EXPECT_EQ(k.got.negative, k.negative) << "of kind " << static_cast<int>(k.kind);
    }

    // Every float survives the way there and back, bit for bit.
    test_values::Random random{1};
    for (int i = 0; i < 100000; ++i) {
        const float f = test_values::random_float(random);
        if (f != f) continue;
        ASSERT_EQ(bits(narrow(extend(f))), bits(f)) << f;
    }
}

TEST(Extended, EachStepRoundsToNearestEven) {
    const Extended one = extend(1.0);
    // 1 + half an ulp is a tie: it stays at the even 1.
    expect_value(one + value(top, -127), top, -63);
    // 1 + an ulp and a half is a tie too: up to the even 1 + 2 ulps.
    expect_value(one + value(top | (top >> 1), -126), top + 2, -63);
    // Just above the tie goes up.
    expect_value(one + value(top | 1, -127), top + 1, -63);
    // All ones plus half an ulp carries out of the significand.
    expect_value(value(~std::uint64_t{0}, -63) + value(top, -127), top, -62);
    // Cancellation leaves the exact difference, normalised.
    expect_value(value(top + 5, -63) - value(top + 4, -63), top, -126);

    // (2^32 + 1)^2 = 2^64 + 2^33 + 1: 65 bits whose last is a tie.
    const Extended x = value(top | (top >> 32), -31);  // 2^32 + 1
    expect_value(x * x, top | (top >> 31), 1);
    // 1/3 = 0.0101...: the bit after 64 is 1 and more follow, so up.
    expect_value(one / extend(3.0), 0xAAAAAAAAAAAAAAABu, -65);
    expect_value(extend(2.0) / extend(3.0), 0xAAAAAAAAAAAAAAABu, -64);
    // 3 / 10: the quotient round_to_places returns for 0.3.
    expect_value(extend(3.0) / extend(10.0), 0x9999999999999999u + 1, -65);
}

// Quotients whose long division needs its rarest steps: a digit estimate
// corrected with the remainder run past 2^32 (which ends the correcting)
// or corrected twice. Random operands meet these once in about 2^32, so
// the x87 comparison cannot be relied on for them; the quotients are the
// x87's.
TEST(Extended, QuotientsWhoseDigitEstimatesNeedCorrecting) {
    const struct {
        std::uint64_t a, b;          // significands of values in [1, 2)
        std::uint64_t significand;   // of the quotient
        std::int32_t exponent;
    } cases[] = {
        // The first digit's remainder reaches 2^32 after one correction.
        {0xA19FCAD4BCC06A56u, 0xA19FCAD5A04FC987u, 0xFFFFFFFE979012EFu, -64},
        // The same in the second digit, where the dividend's low word
        // comes in.
        {0xC92492492492491Fu, 0xFFFFFFFFFFFFFFF9u, 0xC924924924924924u, -64},
        // Both digits' estimates one too large.
        {top, top | 1, 0xFFFFFFFFFFFFFFFEu, -64},
        {~std::uint64_t{0}, top | 1, 0xFFFFFFFFFFFFFFFDu, -63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " / " << c.b);
        expect_value(value(c.a, -63) / value(c.b, -63), c.significand, c.exponent);
        expect_value(value(c.a, -63, true) / value(c.b, -63), c.significand, c.exponent, true);
    }
}

TEST(Extended, ZerosInfinitiesAndNaN) {
    const Extended x = extend(2.5);
    const Extended inf = extend(1.0) / extend(0.0);
    EXPECT_EQ(inf.kind, ExtendedKind::infinite);
    // An exact cancellation is +0 whichever operand is the negative one.
    const struct {
        const char* what;
        Extended got;
    } cancellations[] = {
        {"x - x", x - x},
        {"x + (-x)", x + -x},
        {"(-x) + x", -x + x},
        {"(-x) - (-x)", -x - -x},
        {"-0 + 0", extend(-0.0) + extend(0.0)},
    };
    for (const auto& c : cancellations) {
        EXPECT_TRUE(c.got.kind == ExtendedKind::finite && c.got.significand == 0 && !c.got.negative)
            << c.what << " is +0";
    }
    EXPECT_TRUE((extend(-0.0) + extend(-0.0)).negative);
    EXPECT_TRUE((extend(-0.0) * x).negative);
    EXPECT_TRUE(is_nan(inf - inf));
    EXPECT_TRUE(is_nan(inf * extend(0.0)));
    EXPECT_TRUE(is_nan(extend(0.0) / extend(0.0)));
    EXPECT_EQ((x / inf).significand, 0u);
    const Extended nan = inf - inf;
    EXPECT_TRUE(is_nan(nan + x) && is_nan(x * nan) && is_nan(nan / x) && is_nan(floor(nan)));
    EXPECT_FALSE(nan < x || x < nan || nan >= x || x >= nan);
    EXPECT_TRUE(std::isnan(narrow(nan)));
    EXPECT_TRUE(std::isinf(narrow(inf)));
}

Extended result_of(const test_values::InvalidOperation& o) {
    switch (o.op) {
        case '+': return o.a + o.b;
        case '-': return o.a - o.b;
        case '*': return o.a * o.b;
        default: return o.a / o.b;
    }
}

// An invalid operation gives the x87's NaN, whatever its operands' signs:
// the sign set, and no other bit kept; to single precision 0xFFC00000.
TEST(Extended, InvalidOperationsGiveTheNegativeNaN) {
    for (const auto& o : test_values::invalid_operations) {
        const Extended got = result_of(o);
        EXPECT_EQ(got.kind, ExtendedKind::nan) << o.what;
        EXPECT_TRUE(got.negative) << o.what;
        EXPECT_EQ(got.significand, 0u) << o.what;
        EXPECT_EQ(got.exponent, 0) << o.what;
        EXPECT_EQ(bits(narrow(got)), 0xFFC00000u) << o.what;
    }
}

TEST(Extended, Comparison) {
    const Extended values[] = {-(extend(1.0) / extend(0.0)), extend(-3.5), extend(-0.5),
                               extend(-0.0), extend(0x1p-200), extend(0.5), extend(0.5) +
                               value(top, -127), extend(3.5), extend(1e300),
                               extend(1.0) / extend(0.0)};
    const int n = sizeof values / sizeof values[0];
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            EXPECT_EQ(values[i] < values[j], i < j) << i << " < " << j;
            EXPECT_EQ(values[i] >= values[j], i >= j) << i << " >= " << j;
        }
    }
    EXPECT_TRUE(extend(-0.0) >= extend(0.0) && extend(0.0) >= extend(-0.0));
}

TEST(Extended, FloorAndCeil) {
    const struct {
        double v, floor, ceil;
    } cases[] = {
        {2.5, 2, 3},       {-2.5, -3, -2},        {0.3, 0, 1},     {-0.3, -1, -0.0},
        {7, 7, 7},         {-0.0, -0.0, -0.0},    {1e300, 1e300, 1e300},
        {0x1p-80, 0, 1},   {-0x1p-80, -1, -0.0},  {4503599627370495.5, 4503599627370495, 4503599627370496},
        {-1.5, -2, -1},    {17.49, 17, 18},
    };
    for (const auto& c : cases) {
        const Extended f = floor(extend(c.v));
        const Extended g = ceil(extend(c.v));
        const Extended want_f = extend(c.floor);
        const Extended want_g = extend(c.ceil);
        EXPECT_TRUE(f.significand == want_f.significand && f.exponent == want_f.exponent &&
                    f.negative == want_f.negative)
            << "floor " << c.v;
        EXPECT_TRUE(g.significand == want_g.significand && g.exponent == want_g.exponent &&
                    g.negative == want_g.negative)
            << "ceil " << c.v;
    }
    // All ones below the units place: floor of the negative carries into
    // a new top bit.
    expect_value(floor(value(~std::uint64_t{0}, -1, true)), top, 0, true);
}

TEST(Extended, NarrowingToSingle) {
    const struct {
        std::uint64_t significand;
        std::int32_t exponent;  // of the value's top bit
        std::uint32_t want;
    } cases[] = {
        {top | (top >> 24), 0, 0x3F800000},                      // 1 + half a float ulp: even, down
        {top | (top >> 23) | (top >> 24), 0, 0x3F800002},        // 1 + 1.5 ulps: even, up
        {top | (top >> 24) | 1, 0, 0x3F800001},                  // just above the tie
        {~std::uint64_t{0}, 0, 0x40000000},                      // carries into the exponent
        {(~std::uint64_t{0} << 40) | (top >> 25), 127, 0x7F7FFFFF},  // below 2^128 - 2^103: FLT_MAX
        {~std::uint64_t{0} << 39, 127, 0x7F800000},              // 2^128 - 2^103: a tie, to infinity
        {top, 128, 0x7F800000},
        {top, -149, 0x00000001},                                 // the smallest subnormal
        {top, -150, 0x00000000},                                 // half of it: a tie, to zero
        {top | 1, -150, 0x00000001},                             // just above half
        {top | (top >> 1), -149, 0x00000002},                    // 1.5 of it: to even, up
        {~std::uint64_t{0}, -127, 0x00800000},                   // rounds up to the smallest normal
        {top, -127, 0x00400000},
        {~std::uint64_t{0}, -200, 0x00000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bits(narrow(value(c.significand, c.exponent - 63))), c.want)
            << std::hex << c.significand << " 2^" << std::dec << c.exponent;
        EXPECT_EQ(bits(narrow(value(c.significand, c.exponent - 63, true))), c.want | 0x80000000u);
    }
}

// A count of 3611114389 times a weight of 0.000001 (the float nearest it):
// the exact product lies just above a midpoint between two floats. With a
// 64-bit significand it rounds up; rounded to 53 bits first it would land
// on the midpoint and go to the even neighbour below, 3611.114258.
TEST(Extended, ProductRoundedOnceTo64BitsThenToSingle) {
    EXPECT_EQ(narrow(extend(3611114389.0) * extend(0.000001f)), 3611.114502f);
}

}  // namespace
}  // namespace formasse
