#include "elements/sjis_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace formasse {
namespace {

struct FindCase {
    const char* text;
    char target;
    int first;  // byte offset, -1 for not found
    int last;
};

// 表 is 0x95 0x5C and ソ is 0x83 0x5C: their second byte is a backslash.
const FindCase find_cases[] = {
    {"C:\\DATA\\FORMASSE.EXE", '\\', 2, 7},
    {"C:\\\x95\x5C\\X.EXE", '\\', 2, 5},      // 表 between two separators
    {"C:\\\x95\x5C" "X.EXE", '\\', 2, 2},       // 表 hides its 0x5C
    {"\x83\x5C\x83\x5C", '\\', -1, -1},        // ソソ: no backslash at all
    {"AB\\\x81", '\\', 2, 2},                  // lone lead byte ends the walk
    {"\x81", '=', -1, -1},
    {"key=C:\\A=B\\X.CSV", '=', 3, 8},
    {"\x95=x=", '=', 3, 3},                    // a lead byte swallows the next byte
    {"\xA0=", '=', 1, 1},                      // 0xA0 is no lead byte
    {"\xE0\x40=", '=', 2, 2},
    {"\xFD=", '=', 1, 1},                      // 0xFD is past the lead range
    {"", 'x', -1, -1},
};

TEST(MbsFind, FirstAndLastHonourTwoByteCharacters) {
    for (const FindCase& c : find_cases) {
        const char* first = mbs_find_first(c.text, c.target);
        const char* last = mbs_find_last(c.text, c.target);
        EXPECT_EQ(first ? first - c.text : -1, c.first) << "first in " << c.text;
        EXPECT_EQ(last ? last - c.text : -1, c.last) << "last in " << c.text;
    }
}

TEST(RemoveChar, RemovesEveryOccurrenceButNotSecondBytes) {
    char quoted[] = "\"1.00794\",\"\",x\"";
    EXPECT_STREQ(remove_char(quoted, '"'), "1.00794,,x");

    char kanji[] = "\x95\x5C\\a\\";  // 表 keeps its 0x5C
    EXPECT_STREQ(remove_char(kanji, '\\'), "\x95\x5C" "a");

    char none[] = "abc";
    EXPECT_STREQ(remove_char(none, '"'), "abc");
}

}  // namespace
}  // namespace formasse
