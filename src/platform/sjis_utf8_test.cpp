#include "platform/sjis_utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace formasse {
namespace {

std::string utf8(const std::string& sjis) { return utf8_from_sjis(sjis.data(), sjis.size()); }

// The system's CP932 converter is the authority: each entry's character
// must be the one whose Shift_JIS form is the entry's code.
TEST(SjisUtf8, EveryEntryAgreesWithTheSystemConverter) {
    for (std::size_t i = 0; i < text_character_count; ++i) {
        const SjisCharacter& c = text_characters[i];
        const std::string bytes{static_cast<char>(c.sjis >> 8), static_cast<char>(c.sjis & 0xFF)};
        SCOPED_TRACE(testing::Message() << std::hex << c.sjis);
        EXPECT_GE(c.code_point, 0x800);  // the encoder writes three bytes
        const std::string shown = utf8(bytes);
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_EQ(formasse_test::sjis(shown), bytes);
        if (i > 0) {
            EXPECT_LT(text_characters[i - 1].sjis, c.sjis);  // sorted, for the search
        }
    }
}

TEST(SjisUtf8, ConvertsCharacterByCharacter) {
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    const struct {
        std::string sjis;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {std::string("A1 %s\r\n\0z", 9), std::string("A1 %s\r\n\0z", 9)},  // ASCII as it is
        {"\x81\x40", "\xE3\x80\x80"},                                        // U+3000
        {"\x89\xBB\x8A\x77\x8E\xAE\x81\x46", "化学式："},
        {"\x81\x97\x82\x4F" "9", bad + "０9"},  // ＠ is none of the texts' characters
        {"A\x81", "A" + bad},                    // a lead byte with no trail byte
        {"\xB1\x80\xA0\xFD\xFF", bad + bad + bad + bad + bad},  // single bytes above 0x7F
    };
    for (const auto& c : cases) EXPECT_EQ(utf8(c.sjis), c.utf8) << c.utf8;
}

}  // namespace
}  // namespace formasse
