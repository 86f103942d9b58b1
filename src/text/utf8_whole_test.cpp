#include "text/utf8_whole.h"

#include <gtest/gtest.h>

#include <string>

namespace formasse {
namespace {

std::size_t whole(const std::string& s) { return utf8_whole_length(s.data(), s.size()); }

TEST(Utf8Whole, HoldsBackOnlyACharacterCutOffAtTheEnd) {
    const struct {
        std::string text;
        std::size_t whole;
    } cases[] = {
        {"", 0},
        {std::string("a\0b", 3), 3},
        {"\xC3\xA9", 2},                      // é
        {"x\xC3", 1},
        {"\xE3\x81\x82", 3},                  // あ
        {"\xE3\x81\x82\xE3\x81", 3},
        {"\xE3\x81\x82\xE3", 3},
        {"\xF0\x9F\x98\x80", 4},              // U+1F600
        {"\xF0\x9F\x98", 0},
        {"\xF0", 0},
        // Each end of each range of first bytes.
        {"x\xC2", 1},
        {"x\xDF", 1},
        {"\xE0\xA4", 0},
        {"\xEF\xBF", 0},
        {"\xF4\x8F\xBF", 0},
        {"a\xC1", 2},                         // never begins a character
        {"a\xF5", 2},
        // Bytes that belong to no character are not waited for.
        {"\x80\x80\x80\x80", 4},              // continuations with no first byte
        {"\xE3\x81\x82\x81", 4},              // one continuation too many
        {"a\xFF", 2},
        {"a\xC0", 2},                         // never begins a character
        {"a\xF5\x80", 3},
        {"\xE3" "a", 2},                      // the character ended early
    };
    for (const auto& c : cases) {
        EXPECT_EQ(whole(c.text), c.whole) << testing::PrintToString(c.text);
    }
}

// Cut anywhere, the whole part ends at the last character boundary
// before the cut, and the rest completes the character.
TEST(Utf8Whole, EveryCutOfMixedText) {
    const std::string text = "\r\n化学式：CuSO4　José €\xF0\x9F\x98\x80.";
    std::size_t boundary = 0;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        if (cut == text.size() || (static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) boundary = cut;
        EXPECT_EQ(utf8_whole_length(text.data(), cut), boundary) << "cut at " << cut;
    }
}

}  // namespace
}  // namespace formasse
