/*
 * Checks is_shift_jis_lead against hand-written bytes, then uses it as the reference for every
 * entry of the Shift_JIS table and the process-wide one.
 */
#include "text/lead_bytes.h"

#include <gtest/gtest.h>

namespace formasse {
namespace {

// Both ends of both ranges, and the bytes just outside them.
TEST(LeadBytes, ShiftJisRanges) {
    const struct {
        unsigned char byte;
        bool lead;
    } cases[] = {
        {0x00, false}, {0x5C, false}, {0x7F, false}, {0x80, false}, {0x81, true},
        {0x95, true},  {0x9F, true},  {0xA0, false}, {0xB1, false}, {0xDF, false},
        {0xE0, true},  {0xE9, true},  {0xFC, true},  {0xFD, false}, {0xFF, false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_shift_jis_lead(c.byte), c.lead) << int(c.byte);
}

TEST(LeadBytes, TheTableStartsAsShiftJis) {
    const LeadByteTable sjis = shift_jis_lead_bytes();
    // An int, since an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(sjis.is_lead[b], is_shift_jis_lead(byte)) << b;
        // Holds only while nothing run earlier in this process has left another table in
        // lead_byte_table.
        EXPECT_EQ(is_lead_byte(byte), is_shift_jis_lead(byte)) << b;
    }
}

}  // namespace
}  // namespace formasse
