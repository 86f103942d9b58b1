// The extended arithmetic against the hardware it is modelled on: the x87
// unit at 64-bit precision, rounding to nearest. Every operation is run on
// millions of operand pairs drawn to hit the hard cases, and its result,
// and that result stored to single precision, must be the x87's bit for
// bit. Built for x86 targets only, where long double is the x87 format.
//
//   FORMASSE_X87_PAIRS   pairs per operation (default 10 000 000)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "numeric/extended.h"
#include "support/extended_test_values.h"
#include "support/x87_reference.h"

namespace formasse {
namespace {

using x87::apply;
using x87::from_x87;
using x87::same;
using x87::same_float;
using x87::show;
using x87::to_x87;
using x87::x87_apply;

class X87 : public ::testing::Test {
  protected:
    unsigned short saved = 0;
    void SetUp() override { saved = x87::use_extended_to_nearest(); }
    void TearDown() override { x87::set_control_word(saved); }
};

std::uint64_t pairs_per_operation() {
    const char* text = std::getenv("FORMASSE_X87_PAIRS");
    if (text != nullptr && *text != '\0') return std::strtoull(text, nullptr, 10);
    return 10000000;
}

void compare_operation(char op) {
    test_values::Random random{0x9E3779B97F4A7C15ull ^ static_cast<unsigned char>(op)};
    const std::uint64_t pairs = pairs_per_operation();
    std::uint64_t wrong = 0;
    for (std::uint64_t i = 0; i < pairs && wrong < 10; ++i) {
        const test_values::Pair p = test_values::operand_pair(random, op);
        const Extended got = apply(op, p.a, p.b);
        const long double want = x87_apply(op, to_x87(p.a), to_x87(p.b));
        const volatile long double stored = want;
        const float want_single = static_cast<float>(stored);
        if (!same(got, from_x87(want)) || !same_float(narrow(got), want_single)) {
            ++wrong;
            ADD_FAILURE() << show(p.a) << " " << op << " " << show(p.b) << ": " << show(got)
                          << ", the x87 gives " << show(from_x87(want));
        }
    }
    EXPECT_EQ(wrong, 0u) << "after " << pairs << " pairs";
}

TEST_F(X87, Addition) { compare_operation('+'); }
TEST_F(X87, Subtraction) { compare_operation('-'); }
TEST_F(X87, Multiplication) { compare_operation('*'); }
TEST_F(X87, Division) { compare_operation('/'); }

// Comparison, floor and ceiling, the single-precision store, and the
// conversions from float and double.
TEST_F(X87, ComparisonRoundingAndConversions) {
    test_values::Random random{0x2545F4914F6CDD1Dull};
    const std::uint64_t pairs = pairs_per_operation();
    std::uint64_t wrong = 0;
    for (std::uint64_t i = 0; i < pairs && wrong < 10; ++i) {
        const test_values::Pair p = test_values::operand_pair(random, '-');
        const volatile long double a = to_x87(p.a);
        const volatile long double b = to_x87(p.b);
        const bool less_ok = (p.a < p.b) == (a < b) && (p.a >= p.b) == (a >= b);
        const bool floor_ok = same(floor(p.a), from_x87(std::floor(a))) &&
                              same(ceil(p.a), from_x87(std::ceil(a)));
        const Extended near_single = test_values::near_single_boundary(random);
        const volatile long double n = to_x87(near_single);
        const bool narrow_ok = same_float(narrow(near_single), static_cast<float>(n));
        const float f = test_values::random_float(random);
        const double d = test_values::random_double(random);
        const bool extend_ok = same(extend(f), from_x87(static_cast<long double>(f))) &&
                               same(extend(d), from_x87(static_cast<long double>(d)));
        if (!less_ok || !floor_ok || !narrow_ok || !extend_ok) {
            ++wrong;
            ADD_FAILURE() << show(p.a) << " vs " << show(p.b) << "; narrowed " << show(near_single)
                          << "; float " << f << ", double " << d << ": comparison "
                          << less_ok << ", floor/ceil " << floor_ok << ", narrow " << narrow_ok
                          << ", extend " << extend_ok;
        }
    }
    EXPECT_EQ(wrong, 0u) << "after " << pairs << " values";
}

// Each invalid operation gives the x87's own NaN, the real indefinite
// (sign set, significand 0xC000000000000000), and its store to single
// precision, bit for bit: the one comparison that tells NaNs apart.
TEST_F(X87, InvalidOperationsGiveTheRealIndefinite) {
    for (const auto& o : test_values::invalid_operations) {
        const Extended got = apply(o.op, o.a, o.b);
        const volatile long double want = x87_apply(o.op, to_x87(o.a), to_x87(o.b));
        const long double got_x87 = to_x87(got);
        const long double want_x87 = want;
        EXPECT_EQ(std::memcmp(&got_x87, &want_x87, 10), 0) << o.what << ": " << show(got);
        const float want_single = static_cast<float>(want);
        const float got_single = narrow(got);
        EXPECT_EQ(std::memcmp(&got_single, &want_single, sizeof got_single), 0) << o.what;
    }
}

// The tool no longer depends on the unit's state: with the x87 at 53-bit
// precision and rounding toward zero, the extended arithmetic still gives
// the 64-bit, round-to-nearest result.
TEST_F(X87, ArithmeticIgnoresTheControlWord) {
    const float at_64_bits = 3611.114502f;
    x87::set_control_word(static_cast<unsigned short>(
        (x87::control_word() & ~x87::precision_bits) | 0x0200 | x87::rounding_bits));
    volatile double count = 3611114389.0;
    volatile float weight = 0.000001f;
    const volatile long double hardware = static_cast<long double>(count) * weight;
    EXPECT_NE(static_cast<float>(hardware), at_64_bits) << "the state must change the x87 result";
    EXPECT_EQ(narrow(extend(static_cast<double>(count)) * extend(static_cast<float>(weight))),
              at_64_bits);
}

}  // namespace
}  // namespace formasse
