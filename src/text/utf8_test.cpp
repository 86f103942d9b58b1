#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace formasse {
namespace {

TEST(Utf8, ACharacterIsAWellFormedSequenceOrOneByte) {
    const struct {
        std::string bytes;
        std::size_t length;  // of the first character, 0 for none
        std::size_t characters;
    } cases[] = {
        {"H2O", 1, 3},
        {"\xEF\xBC\xA3u", 3, 2},           // Ｃu
        {"\xE3\x83\xBB", 3, 1},            // ・
        {"\xE3\x83", 0, 2},                // cut at the end
        {"\xE3\x83H", 0, 3},               // cut before ASCII
        {"\xC0\xAF", 0, 2},                // overlong
        {"\xE0\x9F\xBF", 0, 3},            // overlong of three bytes
        {"\xED\xA0\x80", 0, 3},            // a surrogate
        {"\xF4\x90\x80\x80", 0, 4},        // past U+10FFFF
        {"\xF0\x9F\x98\x80x", 4, 2},       // four bytes whole
        {"\x82\xA0", 0, 2},                // Shift_JIS
        {"\x80", 0, 1},                    // a continuation alone
        {std::string("\0a", 2), 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.characters);
        EXPECT_EQ(utf8_length(c.bytes.data(), c.bytes.size()), c.length);
        EXPECT_EQ(utf8_characters(c.bytes.data(), c.bytes.size()), c.characters);
        EXPECT_EQ(utf8_offset(c.bytes.data(), c.bytes.size(), c.characters), c.bytes.size());
    }
}

TEST(Utf8, OffsetsOfCharacters) {
    const std::string s = "H\xE2\x82\x82O\x80)";  // H₂O, a stray byte, )
    const std::size_t offsets[] = {0, 1, 4, 5, 6, 7};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(utf8_offset(s.data(), s.size(), i), offsets[i]) << i;
    EXPECT_EQ(utf8_offset(s.data(), s.size(), 9), s.size());
}

}  // namespace
}  // namespace formasse
