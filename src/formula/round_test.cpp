#include "formula/round.h"

#include <gtest/gtest.h>

#include "runtime/single_store.h"

namespace formasse {
namespace {

TEST(RoundToPlaces, HalvesGoUpward) {
    const struct {
        float value;
        int places;
        float expected;
    } cases[] = {
        {17.5f, 0, 18.0f},
        {17.49f, 0, 17.0f},
        {0.25f, 1, 0.3f},
        {-2.5f, 0, -2.0f},      // upward is toward zero for negatives
        {-0.25f, 1, -0.2f},
        {-17.51f, 0, -18.0f},
        {12.011f, 1, 12.0f},
        {15.9994f, 1, 16.0f},
        {1.00794f, 0, 1.0f},
        {18.015f, 3, 18.015f},
        {2.675f, 2, 2.68f},     // 267.499995 is 267.5 once held as a float
        {63.546f, 6, 63.546f},  // past 2^24 the scaled value has no fraction
        {0.0f, 6, 0.0f},
        {123456.789f, 0, 123457.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_single(round_to_places(c.value, c.places)), c.expected)
            << c.value << " to " << c.places;
    }
}

TEST(RoundToPlaces, ReturnsTheQuotientUnnarrowed) {
    // 3 / 10 in extended precision is not the float 0.3, though it
    // narrows to it.
    const Extended r = round_to_places(0.25f, 1);
    const Extended quotient = extend(3.0) / extend(10.0);
    EXPECT_TRUE(r.significand == quotient.significand && r.exponent == quotient.exponent);
    EXPECT_TRUE(r < extend(0.3f));  // 0.3f is 0.30000001192...
    EXPECT_EQ(narrow(r), 0.3f);
}

TEST(RoundToPlacesDeathTest, ScaledOverflowStops) {
    EXPECT_EXIT(round_to_places(3.0e38f, 1), ::testing::ExitedWithCode(3),
                "Floating point error: Overflow");
}

}  // namespace
}  // namespace formasse
