/*
 * Feeds whole data lines to read_data_weight and checks the state, the bracket flag, the number
 * and the text it gives back. The main table covers every state but NaN, which has a test of its
 * own.
 */
#include "elements/data_weight.h"

#include <gtest/gtest.h>

#include <string>

namespace formasse {
namespace {

TEST(ReadDataWeight, TellsWhetherALineWeighsAndWhyNot) {
    // The flag and the state are independent: "[98]" weighs with the flag set, while a lone "["
    // sets it and still counts as zero, since nothing is left to convert. 1e39 is an ordinary
    // double but lies beyond the largest float, about 3.4e38.
    const struct {
        const char* line;
        DataWeightState state;
        bool no_stable_isotope;
        double value;
        const char* text;
    } cases[] = {
        {"1,H,x,x,x,x,1.00794,x\n", DataWeightState::weighs, false, 1.00794, "1.00794"},
        {"13,Al,x,x,x,x,26.9815384\r\n", DataWeightState::weighs, false, 26.9815384, "26.9815384"},
        {"43,Tc,x,x,x,x,[98]\n", DataWeightState::weighs, true, 98, "98"},
        {"1,H,x,x,x,x,\"1.0\"\"08\"\n", DataWeightState::weighs, false, 1.008, "1.008"},  // quotes dropped
        {"1,H,x,x,x,x\n", DataWeightState::no_field, false, 0, ""},
        {"", DataWeightState::no_field, false, 0, ""},
        {"1,H,x,x,x,x,\n", DataWeightState::zero, false, 0, ""},
        {"1,H,x,x,x,x,abc\n", DataWeightState::zero, false, 0, "abc"},
        {"1,H,x,x,x,x, [98]\n", DataWeightState::zero, false, 0, " [98]"},  // the bracket only first
        {"1,H,x,x,x,x,[\n", DataWeightState::zero, true, 0, ""},
        {"1,H,x,x,x,x,1e39\n", DataWeightState::too_large, false, 1e39, "1e39"},
        {"1,H,x,x,x,x,-2.5\n", DataWeightState::weighs, false, -2.5, "-2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts as "#", so that a call that leaves the text unwritten fails even where "" is
        // expected.
        char text[field_width] = "#";
        const DataWeight w = read_data_weight(c.line, text);
        EXPECT_EQ(w.state, c.state);
        EXPECT_EQ(w.no_stable_isotope, c.no_stable_isotope);
        EXPECT_EQ(w.value, c.value);
        EXPECT_EQ(std::string(text), c.text);
        EXPECT_EQ(read_data_weight(c.line).state, c.state) << "the same without the text";
    }
}

// Kept out of the table because NaN never equals itself, so the comparison of values there would
// fail.
TEST(ReadDataWeight, NotANumberIsToldApart) {
    const DataWeight w = read_data_weight("1,H,x,x,x,x,nan\n");
    EXPECT_EQ(w.state, DataWeightState::not_a_number);
}

}  // namespace
}  // namespace formasse
