#include "text/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace formasse {
namespace {

using Args = std::vector<std::string>;

// The arguments split_command_line writes, the room it needs checked: it
// may not write a byte past strlen(line) + 1.
Args split(const char* line) {
    const std::size_t room = std::strlen(line) + 1;
    std::string text(room + 8, '#');
    const std::size_t count = split_command_line(line, &text[0]);
    EXPECT_EQ(text.substr(room), std::string(8, '#')) << "written past its room: " << line;
    Args args;
    for (std::size_t i = 0, at = 0; i < count; ++i) {
        args.emplace_back(text.c_str() + at);
        at += args.back().size() + 1;
    }
    return args;
}

TEST(SplitCommandLine, BlanksTabsQuotesAndBackslashes) {
    const struct {
        const char* line;
        Args args;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"CuSO4.5H2O 3", {"CuSO4.5H2O", "3"}},
        {"  H2O \t\t 3  ", {"H2O", "3"}},              // runs count once
        {"H2O\t3", {"H2O", "3"}},
        {"\"Cu SO4\" 3", {"Cu SO4", "3"}},            // quotes group and go
        {"Na\"Cl\"2 \" 3\"", {"NaCl2", " 3"}},        // also inside an argument
        {"\"\" 3", {"", "3"}},                       // an empty argument
        {"H2O \"", {"H2O", ""}},
        {"\"a b", {"a b"}},                          // unpaired: to the end
        {"\"a\"\" b\"", {"a b"}},
        {"a\\\"b", {"a\"b"}},                        // \" is a literal quote
        {"\\\"3 4\\\"", {"\"3", "4\""}},             // ... and does not group
        {"\"a \\\" b\"", {"a \" b"}},
        {"a\\\\\"b c\"", {"a\\\"b", "c"}},           // only the last \ pairs up
        {"C:\\DATA\\ 2", {"C:\\DATA\\", "2"}},         // other backslashes stay
        {"a\\", {"a\\"}},
        // Bytes, not characters: the 0x5C of 表 before a quote pairs up.
        {"\x95\x5C \x95\x5C\"", {"\x95\x5C", "\x95\""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.line), c.args) << c.line;
}

TEST(SkipProgramToken, EndsAtTheFirstBlankOutsideQuotes) {
    const struct {
        const char* line;
        const char* rest;
    } cases[] = {
        {"FORMASSE H2O 3", " H2O 3"},
        {"FORMASSE", ""},
        {"C:\\TOOLS\\FORMASSE.EXE\tH2O", "\tH2O"},
        {"\"C:\\Program Files\\formasse.exe\" H2O", " H2O"},
        {"\"C:\\My Tools\\\" H2O", " H2O"},           // no backslash rule here
        {"C:\\\"My Tools\"\\formasse.exe /?", " /?"},
        {"  formasse H2O", " H2O"},
        {"\"unclosed H2O", ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(skip_program_token(c.line), c.rest) << c.line;
}

}  // namespace
}  // namespace formasse
