// The page's entry, built natively with the web's system (os_web.cpp):
// runs of the tool's own run() whose output is collected, the data
// switched between the shipped file and the user's, and the overflow stop
// that returns to the page instead of ending the process.
#include "entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "page_test_support.h"
#include "support/expected.h"
#include "support/test_support.h"

namespace {

using formasse_page_test::run;
using formasse_page_test::use_data;

// The page shows the tool's texts as a UTF-8 terminal gets them.
using formasse_test::crlf;
namespace message = formasse_test::message;
const std::string copper_sulfate = crlf(message::copper_sulfate());
const std::string invalid = crlf(message::invalid_formula);
const std::string& overflow = formasse_test::overflow_output;

class Entry : public ::testing::Test {
protected:
    void SetUp() override { formasse_use_data(0); }
};

TEST_F(Entry, AnswersAsTheToolInUtf8) {
    const auto r = run("CuSO4.5H2O", "3");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, copper_sulfate);
    EXPECT_EQ(r.err, "");
    // Each run's output is its own.
    EXPECT_EQ(run("h2o", "3").out, invalid);
    EXPECT_EQ(run("H2O", "9").out, crlf(message::decimals));
}

TEST_F(Entry, WithoutDecimalsIsTheOneArgumentRun) {
    EXPECT_EQ(run("CuSO4.5H2O", nullptr).out, run("CuSO4.5H2O", "1").out);
    const auto usage = run("/?", nullptr);
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, crlf(message::usage_screen()));
    EXPECT_EQ(run("/?", "1").status, 5);
    // A shell's words ask the same, alone, on the page too.
    for (const char* help : {"--help", "-h"}) {
        EXPECT_EQ(run(help, nullptr).status, 2);
        EXPECT_EQ(run(help, nullptr).out, usage.out);
        EXPECT_EQ(run(help, "1").status, 5);
    }
    const auto version = run("--version", nullptr);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, message::version);
}

TEST_F(Entry, TheOverflowStopReturnsAndTheNextRunsWork) {
    const std::string forty_nines = "H" + std::string(40, '9');
    for (int i = 0; i < 3; ++i) {
        const auto stop = run(forty_nines.c_str(), "1");
        EXPECT_EQ(stop.status, 3);
        EXPECT_EQ(stop.out, "");
        EXPECT_EQ(stop.err, overflow);
    }
    // A weight too large for a float stops the run inside the element
    // reader, and the deepest formula stops at its innermost group.
    use_data("header\r\n1,H,,,,,1e39\r\n2,He,,,,,4\r\n");
    EXPECT_EQ(run("H", "1").status, 3);
    const std::string deep = std::string(250, '(') + "He" + std::string(40, '9') + std::string(250, ')');
    EXPECT_EQ(run(deep.c_str(), "1").err, overflow);
    EXPECT_EQ(run("He", "1").out, crlf(message::result("He", "4.0")));
    formasse_use_data(0);
    const auto after = run("CuSO4.5H2O", "3");
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.out, copper_sulfate);
    EXPECT_EQ(after.err, "");
}

TEST_F(Entry, TheUsersDataAndBackToTheShippedData) {
    // Only hydrogen and helium: every other element of the shipped data,
    // read by the run before, must be gone, as in a fresh process.
    EXPECT_EQ(run("Li", "1").status, 0);
    use_data("header\r\n1,H,,,,,2.5\r\n2,He,,,,,[4]\r\n");
    EXPECT_EQ(run("H2", "1").out, crlf(message::result("H2", "5.0")));
    EXPECT_EQ(run("HeH", "0").out, crlf(message::result("HeH", "7") + message::no_stable_isotope));
    EXPECT_EQ(run("Li", "1").out, invalid);
    use_data("");
    EXPECT_EQ(run("H", "1").out, invalid);
    formasse_use_data(0);
    EXPECT_EQ(run("Li", "1").status, 0);
}

TEST_F(Entry, WhileTheRoomForAFileIsFilledTheShippedDataIsInUse) {
    use_data("header\r\n1,H,,,,,2.5\r\n");
    char* room = formasse_data_room(5);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(run("Li", "1").status, 0) << "the previous file is gone";
    EXPECT_EQ(formasse_data_room(SIZE_MAX), nullptr);
    EXPECT_EQ(run("Li", "1").status, 0);
    formasse_use_data(1);
    EXPECT_EQ(run("Li", "1").status, 0) << "no file of the user's to use";
}

}  // namespace
