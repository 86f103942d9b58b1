#include "text/sjis_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace formasse {
namespace {

// A few characters, sorted by their Shift_JIS code.
const SjisCharacter table[] = {
    {0x8140, 0x3000},  // 　
    {0x8146, 0xFF1A},  // ：
    {0x824F, 0xFF10},  // ０
    {0x89BB, 0x5316},  // 化
    {0x8A77, 0x5B66},  // 学
    {0x8EAE, 0x5F0F},  // 式
};
const std::size_t table_size = sizeof table / sizeof table[0];

std::string utf8(const std::string& sjis) {
    std::string out(3 * sjis.size(), '#');
    std::size_t written = 0;
    EXPECT_EQ(utf8_from_sjis(table, table_size, sjis.data(), sjis.size(), &out[0], out.size(), written),
              sjis.size());
    out.resize(written);
    return out;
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
        {"\x81\x97\x82\x4F" "9", bad + "０9"},  // ＠ is not in the table
        {"\x81\x3F\x90\x40", bad + bad},        // before the first entry, after the last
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
        {1, 1, "A"},                       // room for one byte, exactly
        {3, 1, "A"},                       // U+3000 needs three more
        {4, 3, "A\xE3\x80\x80"},
        {5, 4, "A\xE3\x80\x80" "B"},
        {6, 4, "A\xE3\x80\x80" "B"},
        {8, 6, "A\xE3\x80\x80" "B\xE3\x80\x80"},
    };
    for (const auto& c : cases) {
        char out[8];
        std::size_t written = 99;
        EXPECT_EQ(utf8_from_sjis(table, table_size, text.data(), text.size(), out, c.room, written), c.taken)
            << "room " << c.room;
        EXPECT_EQ(std::string(out, written), c.out) << "room " << c.room;
    }
}

}  // namespace
}  // namespace formasse
