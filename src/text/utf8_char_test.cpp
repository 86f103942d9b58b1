/*
 * Checks read_utf8_char at the edges of what is well formed: the first and last code point of each
 * length, both sides of the surrogates, and sequences just outside. Two tests read one character
 * at offset 0; the last walks a mixed text by the returned lengths.
 */
#include "text/utf8_char.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formasse {
namespace {

TEST(Utf8Char, ReadsEachWellFormedCharacterWhole) {
    const struct {
        // A std::string, because the first case is a NUL byte, at which a plain C string would
        // end.
        std::string text;
        char32_t code;
        std::size_t length;
    } cases[] = {
        {std::string(1, '\0'), 0, 1},
        {"H", 'H', 1},
        {"\x7F", 0x7F, 1},
        {"\xC2\x80", 0x80, 2},
        {"\xC2\xA0", 0xA0, 2},             // no-break space
        {"\xDF\xBF", 0x7FF, 2},
        {"\xE0\xA0\x80", 0x800, 3},
        {"\xE3\x81\x82", 0x3042, 3},       // あ
        {"\xED\x9F\xBF", 0xD7FF, 3},       // the last before the surrogates
        {"\xEE\x80\x80", 0xE000, 3},       // the first after them
        {"\xEF\xBB\xBF", 0xFEFF, 3},       // BOM
        {"\xEF\xBF\xBF", 0xFFFF, 3},
        {"\xF0\x90\x80\x80", 0x10000, 4},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
    };
    for (const auto& c : cases) {
        // The added x shows that a character ends at its own length, not at the end of the text.
        const Utf8Char u = read_utf8_char(c.text + "x", 0);
        EXPECT_TRUE(u.valid) << c.text;
        EXPECT_EQ(u.code, c.code) << c.text;
        EXPECT_EQ(u.length, c.length) << c.text;
    }
}

TEST(Utf8Char, ReadsWhatIsNotWellFormedOneByteAtATime) {
    const char* const cases[] = {
        "\x80",              // a lone continuation byte
        "\xBF",
        "\xC0\x80",          // overlong forms
        "\xC1\xBF",
        "\xE0\x9F\xBF",
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",      // surrogates
        "\xED\xBF\xBF",
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xF5\x80\x80\x80",
        "\xFF",
        "\xE3\x81",          // cut at the end of the text
        "\xE3\x81H",         // cut by an ASCII byte
        "\xF0\x9F\x98",
        "\xC3",
    };
    for (const std::string text : cases) {
        const Utf8Char u = read_utf8_char(text, 0);
        EXPECT_FALSE(u.valid) << text;
        EXPECT_EQ(u.length, 1u) << text;
        // Where char is signed, 0x80 without the cast would turn negative and not equal the code.
        EXPECT_EQ(u.code, static_cast<unsigned char>(text[0])) << text;
    }
}

TEST(Utf8Char, CountsAnInvalidByteAsOneCharacter) {
    // The second E3 announces three bytes but O follows 81, so E3 is read alone, and then 81,
    // which begins nothing: 11 bytes make six characters.
    const std::string text = "H\xE3\x81\x82\xE3\x81O\xF0\x9F\x98\x80";
    const std::vector<std::string> characters = {"H", "\xE3\x81\x82", "\xE3", "\x81", "O", "\xF0\x9F\x98\x80"};
    std::vector<std::string> read;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = read_utf8_char(text, at).length;
        read.push_back(text.substr(at, length));
        // The length is 1 even for an invalid byte, so the loop moves on and ends.
        at += length;
    }
    EXPECT_EQ(read, characters);
}

}  // namespace
}  // namespace formasse
