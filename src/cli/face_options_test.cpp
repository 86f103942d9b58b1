/*
 * Checks the decimals parser alone, then the whole option reader, through tables of arguments and
 * expected results. The reader's cases go through read, which puts two leading arguments before
 * them as a real command line would have. Accepted forms and faults have separate tables, since a
 * fault ends the reading and leaves later arguments unread.
 */
#include "cli/face_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formasse {
namespace {

TEST(StrictDecimals, DigitsZeroToSixAndNothingElse) {
    // The long numbers are refused early: 65542 gives 6, then 65, and stops there. The full-width
    // 3 fails at its first byte, which is not an ASCII digit.
    const struct {
        const char* text;
        int n;
    } cases[] = {
        {"0", 0}, {"3", 3}, {"6", 6}, {"03", 3}, {"0006", 6},
        {"7", -1}, {"10", -1}, {"65542", -1}, {"99999999999999999999", -1},
        {"", -1}, {"2.5", -1}, {"3x", -1}, {"+3", -1}, {"-1", -1}, {" 3", -1},
        {"3 ", -1}, {"\xEF\xBC\x93", -1},  // a full-width 3
    };
    for (const auto& c : cases) EXPECT_EQ(strict_decimals(c.text), c.n) << '"' << c.text << '"';
}

FaceOptions read(std::vector<const char*> args, bool json_allowed = true) {
    // These two take indexes 0 and 1, so reading starts at 2. The vector is gone when read
    // returns, but the pointers in the result stay good because the cases pass string literals.
    args.insert(args.begin(), {"formasse", "--list"});
    return read_face_options(static_cast<int>(args.size()), args.data(), 2, json_allowed);
}

TEST(FaceOptions, EveryFormOfTheDecimalsAndOperandsInAnyOrder) {
    const struct {
        std::vector<const char*> args;
        int decimals;
        bool json;
        std::vector<std::string> operands;
    } cases[] = {
        {{}, -1, false, {}},
        {{"-d", "3"}, 3, false, {}},
        {{"-d3"}, 3, false, {}},
        {{"--decimals=0"}, 0, false, {}},
        {{"--decimals", "6"}, 6, false, {}},
        {{"a.txt", "-d", "2", "--json", "-", "b.txt"}, 2, true, {"a.txt", "-", "b.txt"}},
        {{"-d", "1", "-d", "4"}, 4, false, {}},  // the last one counts
        {{"--", "-d", "--json"}, -1, false, {"-d", "--json"}},
    };
    for (const auto& c : cases) {
        const FaceOptions o = read(c.args);
        EXPECT_EQ(o.fault, OptionFault::none);
        EXPECT_EQ(o.decimals, c.decimals);
        EXPECT_EQ(o.json, c.json);
        // Made into strings first, as comparing the const char* elements would compare addresses,
        // not text.
        EXPECT_EQ(std::vector<std::string>(o.operands.begin(), o.operands.end()), c.operands);
    }
}

TEST(FaceOptions, FaultsNameTheirArgument) {
    const struct {
        std::vector<const char*> args;
        bool json_allowed;
        OptionFault fault;
        const char* at_fault;
    } cases[] = {
        {{"-d", "2.5"}, true, OptionFault::bad_decimals, "2.5"},
        {{"-d3x"}, true, OptionFault::bad_decimals, "3x"},
        {{"--decimals="}, true, OptionFault::bad_decimals, ""},
        {{"--decimals=7"}, true, OptionFault::bad_decimals, "7"},
        {{"-d"}, true, OptionFault::bad_decimals, "-d"},
        {{"--decimals"}, true, OptionFault::bad_decimals, "--decimals"},
        {{"-d", "-1"}, true, OptionFault::bad_decimals, "-1"},
        {{"--jsn"}, true, OptionFault::unknown_option, "--jsn"},
        {{"-x", "-d", "9"}, true, OptionFault::unknown_option, "-x"},
        {{"--json"}, false, OptionFault::unknown_option, "--json"},
        {{"--list"}, true, OptionFault::unknown_option, "--list"},
    };
    for (const auto& c : cases) {
        const FaceOptions o = read(c.args, c.json_allowed);
        EXPECT_EQ(o.fault, c.fault) << c.at_fault;
        EXPECT_STREQ(o.at_fault, c.at_fault);
    }
    EXPECT_TRUE(read({"x", "--help"}).help);
    EXPECT_TRUE(read({"-h"}).help);
}

}  // namespace
}  // namespace formasse
