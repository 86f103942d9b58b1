#include "numeric/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace formasse {
namespace {

// The C library is the reference: both conversions must agree with it on
// every bit and every byte.
std::string printf_fixed(float value, int places) {
    char text[80];
    std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(value));
    return text;
}

std::string ours_fixed(float value, int places) {
    char text[fixed_text_room];
    const std::size_t n = fixed_text(value, places, text);
    EXPECT_EQ(n, std::strlen(text));
    return text;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A computed float as memory holds it. Where floats are computed with
// excess precision (the x87 of 32-bit x86), a float variable may stay in a
// register with a 64-bit significand, and the two conversions would be
// handed two different numbers: fixed_text the float, printf the wider one.
float stored(float v) {
    volatile float memory = v;
    return memory;
}

TEST(FixedText, WorkedValues) {
    const struct {
        float value;
        int places;
        const char* expected;
    } cases[] = {
        {18.015f, 3, "18.015"},
        {18.015f, 6, "18.014999"},        // the float's exact value shows
        {249.686005f, 6, "249.686005"},
        {249.677f, 3, "249.677"},
        {180.0f, 1, "180.0"},
        {17.5f, 0, "18"},                 // exact halves go to even
        {18.5f, 0, "18"},
        {0.125f, 2, "0.12"},
        {0.375f, 2, "0.38"},
        {2097152.25f, 1, "2097152.2"},
        {0.0f, 0, "0"},
        {0.0f, 3, "0.000"},
        {-0.0f, 1, "-0.0"},
        {-2.5f, 0, "-2"},
        {1e38f, 0, "99999996802856924650656260769173209088"},
        {std::numeric_limits<float>::max(), 6,
         "340282346638528859811704183484516925440.000000"},
        {std::numeric_limits<float>::denorm_min(), 6, "0.000000"},
        {0.0000005f, 6, "0.000000"},      // just below the half: 4.99999987e-7
        {0.0000015f, 6, "0.000002"},
        {std::numeric_limits<float>::infinity(), 3, "inf"},
        {-std::numeric_limits<float>::infinity(), 3, "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ours_fixed(c.value, c.places), c.expected) << c.value << " to " << c.places;
        EXPECT_EQ(ours_fixed(c.value, c.places), printf_fixed(c.value, c.places));
    }
    EXPECT_EQ(ours_fixed(std::nanf(""), 2), printf_fixed(std::nanf(""), 2));
}

TEST(FixedText, AgreesWithPrintfOnEveryKindOfFloat) {
    // Random bit patterns cover every exponent; the ones near the weights
    // a chemist sees, and exact halves, are drawn on purpose.
    std::mt19937 gen(20261220);
    std::uniform_int_distribution<std::uint32_t> any_bits;
    std::uniform_real_distribution<float> weights(0.0f, 5000.0f);
    for (int i = 0; i < 200000; ++i) {
        float value;
        if (i % 3 == 0) {
            const std::uint32_t bits = any_bits(gen);
            std::memcpy(&value, &bits, sizeof value);
        } else if (i % 3 == 1) {
            value = stored(weights(gen));
        } else {
            // k / 2^j: halves and quarters of the last printed place
            value = stored(std::ldexp(static_cast<float>(any_bits(gen) % 100000), -(i % 24)));
        }
        const int places = i % 7;
        if (std::isnan(value)) {
            // Whether a NaN's sign shows differs between C libraries.
            ASSERT_EQ(ours_fixed(value, places), std::signbit(value) ? "-nan" : "nan");
            continue;
        }
        ASSERT_EQ(ours_fixed(value, places), printf_fixed(value, places))
            << "bits of the float: " << std::hexfloat << value;
    }
}

TEST(TextToDouble, AgreesWithStrtod) {
    const char* cases[] = {
        // converted here
        "63.546", "1.00794", "12.011", "0.1", "0.3", "97]", "98", "1.008 ", "15.9994,x",
        "000123.4500", "5.", ".5", "0", "0.000001", "123456789012345",
        "0.1234567890123456789012", "9007199254740993", "3611114389",
        // left to strtod
        "", ".", "..5", "1..5", " 1.5", "\t2", "+3", "-4", "1e3", "1E-2", "1.5e", "0x1p3",
        "0X1A", "inf", "nan", "Infinity", "12abc", "1234567890123456", "12345678901234567890",
        "0.00000000000000000000001", "1.00000000000000000000000",
        "9999999999999999999999999999999999999999",
        "1" "000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000",
        "[97]", "\x93\x8C", "2\x93\x8C",
    };
    for (const char* text : cases) {
        EXPECT_TRUE(same_bits(text_to_double(text), std::strtod(text, nullptr))) << text;
    }
}

TEST(TextToDouble, AgreesWithStrtodOnRandomDecimals) {
    std::mt19937 gen(4143);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 18);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int n = length(gen);
        const int point = length(gen) % (n + 1);
        for (int j = 0; j < n; ++j) {
            if (j == point) text += '.';
            text += static_cast<char>('0' + digit(gen));
        }
        ASSERT_TRUE(same_bits(text_to_double(text.c_str()), std::strtod(text.c_str(), nullptr)))
            << text;
    }
}

}  // namespace
}  // namespace formasse
