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
#include "numeric/extended_test_values.h"

namespace formasse {
namespace {

static_assert(sizeof(long double) >= 10, "the x87 extended format");

unsigned short control_word() {
    unsigned short cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}

void set_control_word(unsigned short cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }

// Precision control in bits 8-9 (3: 64-bit significand), rounding control
// in bits 10-11 (0: to nearest), the exception masks in bits 0-5.
constexpr unsigned short precision_bits = 0x0300;
constexpr unsigned short rounding_bits = 0x0C00;
constexpr unsigned short exception_masks = 0x003F;

// The reference unit: at 64-bit precision and rounding to nearest for the
// test (a Windows thread may start at 53 bits), as it was before.
class X87 : public ::testing::Test {
  protected:
    unsigned short saved = control_word();
    void SetUp() override {
        set_control_word(
            static_cast<unsigned short>((saved & ~rounding_bits) | precision_bits | exception_masks));
    }
    void TearDown() override { set_control_word(saved); }
};

long double to_x87(const Extended& a) {
    unsigned char bytes[sizeof(long double)] = {};
    std::uint64_t significand = a.significand;
    unsigned biased = 0;
    if (a.kind == ExtendedKind::infinite) {
        significand = std::uint64_t{1} << 63;
        biased = 0x7FFF;
    } else if (a.kind == ExtendedKind::nan) {
        significand = std::uint64_t{3} << 62;
        biased = 0x7FFF;
    } else if (significand != 0) {
        biased = static_cast<unsigned>(a.exponent + 63 + 16383);
    }
    const unsigned top = biased | (a.negative ? 0x8000u : 0u);
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(significand >> (8 * i));
    bytes[8] = static_cast<unsigned char>(top);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

Extended from_x87(long double v) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i) significand |= std::uint64_t{bytes[i]} << (8 * i);
    const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
    const bool negative = (top & 0x8000) != 0;
    const int biased = static_cast<int>(top & 0x7FFF);
    if (biased == 0x7FFF) {
        const bool nan = (significand << 1) != 0;
        return {0, 0, negative, nan ? ExtendedKind::nan : ExtendedKind::infinite};
    }
    if (significand == 0) return {0, 0, negative, ExtendedKind::finite};
    // A denormal of the x87 format (biased 0) has its last place at
    // 2^-16445; no result here comes near it, but it is decoded right.
    int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    while ((significand >> 63) == 0) {
        significand <<= 1;
        --exponent;
    }
    return {significand, exponent, negative, ExtendedKind::finite};
}

bool same(const Extended& a, const Extended& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == ExtendedKind::nan) return true;  // payloads and signs of NaN are not kept
    if (a.negative != b.negative) return false;
    if (a.kind == ExtendedKind::infinite) return true;
    return a.significand == b.significand && (a.significand == 0 || a.exponent == b.exponent);
}

bool same_float(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

std::uint64_t pairs_per_operation() {
    const char* text = std::getenv("FORMASSE_X87_PAIRS");
    if (text != nullptr && *text != '\0') return std::strtoull(text, nullptr, 10);
    return 10000000;
}

// One x87 instruction per operation: the operands come from memory, the
// result goes back to memory, nothing is folded at compile time.
long double x87_apply(char op, volatile long double a, volatile long double b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        default: return a / b;
    }
}

Extended apply(char op, const Extended& a, const Extended& b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        default: return a / b;
    }
}

std::string show(const Extended& a) {
    char text[96];
    std::snprintf(text, sizeof text, "%s0x%016llx*2^%d%s", a.negative ? "-" : "",
                  static_cast<unsigned long long>(a.significand), a.exponent,
                  a.kind == ExtendedKind::nan ? " (nan)"
                  : a.kind == ExtendedKind::infinite ? " (inf)"
                                                     : "");
    return text;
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

// The tool no longer depends on the unit's state: with the x87 at 53-bit
// precision and rounding toward zero, the extended arithmetic still gives
// the 64-bit, round-to-nearest result.
TEST_F(X87, ArithmeticIgnoresTheControlWord) {
    const float at_64_bits = 3611.114502f;
    set_control_word(static_cast<unsigned short>((control_word() & ~precision_bits) | 0x0200 |
                                                 rounding_bits));
    volatile double count = 3611114389.0;
    volatile float weight = 0.000001f;
    const volatile long double hardware = static_cast<long double>(count) * weight;
    EXPECT_NE(static_cast<float>(hardware), at_64_bits) << "the state must change the x87 result";
    EXPECT_EQ(narrow(extend(static_cast<double>(count)) * extend(static_cast<float>(weight))),
              at_64_bits);
}

}  // namespace
}  // namespace formasse
