#include "cli/text_characters.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace formasse {
namespace {

std::string utf8(const std::string& sjis) {
    std::string out(3 * sjis.size(), '#');
    std::size_t written = 0;
    EXPECT_EQ(utf8_from_sjis(text_characters, text_character_count, sjis.data(), sjis.size(), &out[0],
                             out.size(), written),
              sjis.size());
    out.resize(written);
    return out;
}

// The system's CP932 converter is the authority: each entry's character
// must be the one whose Shift_JIS form is the entry's code.
TEST(TextCharacters, EveryEntryAgreesWithTheSystemConverter) {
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

}  // namespace
}  // namespace formasse
