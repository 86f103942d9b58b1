/*
 * Checks the tests' own Shift_JIS table in two ways: character by character against the system's
 * converter, where there is one, and against fixed bytes and refusals that need no converter.
 */
#include "support/sjis_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/test_support.h"

namespace {

// Handles code points up to U+FFFF, at most three bytes: U+3042 becomes E3 81 82.
std::string utf8_of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Where the system has a CP932 converter, the table must say what it says,
// for every entry, for ASCII and for the half-width katakana.
TEST(SjisTable, AgreesWithTheSystemConverter) {
    try {
        formasse_test::from_utf8("a", "CP932");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no CP932 converter here (a statically linked cross build)";
    }
    std::string all;
    for (char32_t c : formasse_test::sjis_table_codes()) all += utf8_of(c);
    for (char32_t c = 0x20; c < 0x7F; ++c) all += utf8_of(c);
    for (char32_t c = 0xFF61; c <= 0xFF9F; ++c) all += utf8_of(c);
    for (std::size_t i = 0; i < all.size();) {
        // One or three bytes are enough here, since the characters gathered are either ASCII or at
        // U+3000 and above.
        const std::size_t n = static_cast<unsigned char>(all[i]) < 0x80 ? 1 : 3;
        // Converting one character at a time lets a failure name the entry that differs.
        const std::string one = all.substr(i, n);
        EXPECT_EQ(formasse_test::sjis_by_table(one), formasse_test::from_utf8(one, "CP932")) << one;
        i += n;
    }
}

TEST(SjisTable, ConvertsTextsAndRefusesWhatItLacks) {
    EXPECT_EQ(formasse_test::sjis_by_table("化学式：H2O\n"), "\x89\xbb\x8a\x77\x8e\xae\x81\x46H2O\n");
    EXPECT_EQ(formasse_test::sjis_by_table("ｱ"), "\xb1");
    EXPECT_THROW(formasse_test::sjis_by_table("é"), std::runtime_error);
    EXPECT_THROW(formasse_test::sjis_by_table("鬱"), std::runtime_error);
    // The lead byte E5 calls for two more bytes and only one follows.
    EXPECT_THROW(formasse_test::sjis_by_table("\xe5\x8c"), std::runtime_error);
}

}  // namespace
