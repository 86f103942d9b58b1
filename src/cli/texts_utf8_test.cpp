#include "cli/texts_utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace formasse {
namespace {

std::string utf8(const std::string& sjis) {
    std::string out(3 * sjis.size(), '#');
    std::size_t written = 0;
    EXPECT_EQ(utf8_from_sjis(sjis.data(), sjis.size(), &out[0], out.size(), written), sjis.size());
    out.resize(written);
    return out;
}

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

TEST(SjisUtf8, StopsBeforeACharacterThatDoesNotFit) {
    const std::string text = "A\x81\x40" "B\x81\x40";  // A, U+3000, B, U+3000
    const struct {
        std::size_t room;
        std::size_t taken;
        std::string out;
    } cases[] = {
        {0, 0, ""},
        {3, 1, "A"},                       // U+3000 needs three more
        {4, 3, "A\xE3\x80\x80"},
        {6, 4, "A\xE3\x80\x80" "B"},
        {8, 6, "A\xE3\x80\x80" "B\xE3\x80\x80"},
    };
    for (const auto& c : cases) {
        char out[8];
        std::size_t written = 99;
        EXPECT_EQ(utf8_from_sjis(text.data(), text.size(), out, c.room, written), c.taken)
            << "room " << c.room;
        EXPECT_EQ(std::string(out, written), c.out) << "room " << c.room;
    }
}

}  // namespace
}  // namespace formasse
