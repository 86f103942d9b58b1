/*
 * Reads placed bytes through text_open and text_read_line, so the line rules and the in-memory
 * files are tested together. Placed files outlast a test, and the name A.CSV is used again by the
 * next one, which replaces its bytes.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/web.h"

namespace formasse {
namespace {

std::string next_line(int file) {
    char line[100];
    return text_read_line(file, line, sizeof line) ? std::string(line) : "(end)";
}

TEST(WebTextFile, ReadsThePlacedBytesByName) {
    // Static because web_place_file keeps the pointer; the size passed leaves out the literal's
    // final NUL.
    static const char bytes[] = "one\r\ntwo\x1A" "three\r\n";
    web_place_file("A.CSV", bytes, sizeof bytes - 1);
    EXPECT_EQ(text_open("B.CSV"), -1);
    EXPECT_EQ(text_open("a.csv"), -1) << "names are matched exactly";
    const int file = text_open("A.CSV");
    ASSERT_GE(file, 0);
    EXPECT_EQ(next_line(file), "one\n");
    EXPECT_EQ(next_line(file), "two");
    EXPECT_EQ(next_line(file), "(end)");
    EXPECT_FALSE(text_read_failed(file));
    close_all_files();
}

TEST(WebTextFile, APlacedFileReplacesTheOneOfItsName) {
    static const char first[] = "first\n";
    static const char second[] = "second\n";
    web_place_file("A.CSV", first, sizeof first - 1);
    web_place_file("A.CSV", second, sizeof second - 1);
    const int file = text_open("A.CSV");
    EXPECT_EQ(next_line(file), "second\n");
    close_all_files();

    // With size 0 the name is still found, so the open succeeds and the first read meets the end.
    web_place_file("A.CSV", second, 0);
    EXPECT_EQ(next_line(text_open("A.CSV")), "(end)") << "an empty file opens";
    close_all_files();
}

TEST(WebTextFile, ClosingEveryFileFreesTheirHandles) {
    static const char bytes[] = "x\n";
    web_place_file("A.CSV", bytes, 2);
    // If closing left a slot or a handle taken, the opens of the second round would fail.
    for (int round = 0; round < 3; ++round) {
        EXPECT_GE(text_open("A.CSV"), 0);
        EXPECT_GE(text_open("A.CSV"), 0);
        EXPECT_EQ(text_open("A.CSV"), -1) << "two at a time, as text_file.cpp keeps";
        close_all_files();
    }
}

}  // namespace
}  // namespace formasse
