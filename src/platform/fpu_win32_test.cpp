#include "platform/fpu.h"

#include <gtest/gtest.h>

namespace formasse {
namespace {

unsigned short control_word() {
    unsigned short cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}

void set_control_word(unsigned short cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }

// A count of 3611114389 times a weight of 0.000001 (the float nearest it):
// the exact product lies just above a midpoint between two floats. With a
// 64-bit significand it rounds up; rounded to 53 bits first it lands on
// the midpoint and then goes to the even neighbour below. The end-to-end
// suite prints this case: 3611.114502, and 3611.114258 at 53 bits.
float sensitive_product() {
    volatile double count = 3611114389.0;
    volatile float weight = 0.000001f;
    return to_single(static_cast<long double>(count) * weight);
}

class Fpu : public ::testing::Test {
  protected:
    unsigned short saved = control_word();
    void TearDown() override { set_control_word(saved); }
};

TEST_F(Fpu, InitSetsExtendedPrecisionWhateverTheStart) {
    const float extended = 3611.114502f;
    const float at_53_bits = 3611.114258f;
    ASSERT_NE(extended, at_53_bits);

    // Precision control 53 bits, as a Windows x64 thread may start.
    set_control_word(static_cast<unsigned short>((control_word() & ~0x0300) | 0x0200));
    ASSERT_EQ(sensitive_product(), at_53_bits) << "the case must tell the precisions apart";

    fpu_init();
    EXPECT_EQ(sensitive_product(), extended);
    EXPECT_EQ(control_word() & 0x0300, 0x0300) << "64-bit precision";
}

TEST_F(Fpu, InitRoundsToNearestWithExceptionsMasked) {
    // Rounding toward zero, overflow unmasked.
    set_control_word(static_cast<unsigned short>((control_word() | 0x0C00) & ~0x0008));
    fpu_init();
    EXPECT_EQ(control_word() & 0x0C00, 0);
    EXPECT_EQ(control_word() & 0x003F, 0x003F);
    // An overflowing store is then found by to_single, not trapped.
    EXPECT_EXIT(to_single(1e300L), ::testing::ExitedWithCode(3), "Floating point error: Overflow");
}

}  // namespace
}  // namespace formasse
