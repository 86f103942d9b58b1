#include "platform/lead_bytes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "elements/locate.h"

namespace formasse {
namespace {

// The table depends on the code page the process runs under: Wine takes
// it from the locale (ja_JP: 932, C: 1252), so the suite is run under both.
class LeadBytes : public ::testing::Test {
  protected:
    void SetUp() override { init_lead_bytes(); }
    void TearDown() override { lead_byte_table = shift_jis_lead_bytes(); }
};

TEST_F(LeadBytes, FollowTheActiveCodePage) {
    const UINT code_page = GetACP();
    if (code_page != 932 && code_page != 1252) GTEST_SKIP() << "no cases for code page " << code_page;
    const LeadByteTable sjis = shift_jis_lead_bytes();
    for (int b = 0; b < 256; ++b) {
        // Shift_JIS on 932; a single-byte code page has no lead bytes.
        const bool expected = code_page == 932 && sjis.is_lead[b];
        EXPECT_EQ(lead_byte_table.is_lead[b], expected) << "code page " << code_page << ", byte " << b;
    }
}

TEST_F(LeadBytes, ProgramDirectoryUnderTheActiveCodePage) {
    // "Jos\xE9" is José in code page 1252 and half a Kanji in Shift_JIS,
    // whose lead byte 0xE9 takes the backslash after it.
    const char* jose = "Z:\\tools\\Jos\xE9\\FORMASSE.EXE";
    const char* hyou = "Z:\\tools\\\x95\x5C" "FORMASSE.EXE";  // 表
    switch (GetACP()) {
        case 932:
            EXPECT_EQ(directory_length(jose, PathStyle::dos), 9u);
            EXPECT_EQ(directory_length(hyou, PathStyle::dos), 9u);
            break;
        case 1252:
            EXPECT_EQ(directory_length(jose, PathStyle::dos), 14u);
            EXPECT_EQ(directory_length(hyou, PathStyle::dos), 11u);
            break;
        default:
            GTEST_SKIP() << "cases for code pages 932 and 1252 only, not " << GetACP();
    }
}

}  // namespace
}  // namespace formasse
