/*
 * Writes small files into a temporary directory and reads them back through text_open,
 * text_read_line and text_read_failed, checking which lines come out and which paths are refused.
 * The open slots are shared by the whole process and there are two of them, so each test ends with
 * close_all_files to leave them free for the next. Some cases need symbolic links, FIFOs and
 * /proc.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace formasse {
namespace {

using formasse_test::TempDir;
using formasse_test::write_file;

// Every line a file yields with the given limit.
std::vector<std::string> read_all(const std::string& path, std::size_t limit) {
    std::vector<std::string> lines;
    int f = text_open(path.c_str());
    // Not an ASSERT, which cannot be used in a function that returns a value. After a failed open,
    // f is negative and text_read_line returns false at once, so the result is empty.
    EXPECT_GE(f, 0);
    // Filled with '#' and not NUL, so a line's end comes from the terminator that text_read_line
    // writes.
    std::vector<char> buffer(limit + 8, '#');
    while (text_read_line(f, buffer.data(), limit)) lines.emplace_back(buffer.data());
    close_all_files();
    return lines;
}

TEST(TextFile, DropsCarriageReturnsAndStopsAtCtrlZ) {
    TempDir dir;
    // A CR is dropped wherever it stands, not just before an LF. A Ctrl-Z after b still lets b
    // through as a last line, while one at the very start leaves nothing stored and so no line.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"crlf", "a,b\r\nc\r\n", {"a,b\n", "c\n"}},
        {"lf", "a\nb", {"a\n", "b"}},
        {"lone cr", "a\rb\r\r\n", {"ab\n"}},
        {"ctrl-z", "a\nb\x1A" "c\nd\n", {"a\n", "b"}},
        {"ctrl-z first", "\x1A" "a\n", {}},
        {"empty", "", {}},
        {"empty lines", "\n\r\n", {"\n", "\n"}},
    };
    for (const auto& c : cases) {
        write_file(dir.file("f"), c.bytes);
        EXPECT_EQ(read_all(dir.file("f"), 100), c.lines) << c.name;
    }
}

TEST(TextFile, LongLinesSpillIntoTheNextRead) {
    TempDir dir;
    // With the limit of 4, the CR is still unread after def; the next call skips it and returns
    // the LF as a line of its own.
    write_file(dir.file("f"), "abcdef\r\nxy\n");
    // A limit of 4 takes 3 bytes a read; the CR does not count.
    EXPECT_EQ(read_all(dir.file("f"), 4),
              (std::vector<std::string>{"abc", "def", "\n", "xy\n"}));
    // A line of exactly limit - 1 characters leaves its line feed alone.
    EXPECT_EQ(read_all(dir.file("f"), 7), (std::vector<std::string>{"abcdef", "\n", "xy\n"}));
}

TEST(TextFile, ReadAtTheEndLeavesTheBufferAlone) {
    TempDir dir;
    write_file(dir.file("f"), "only\n");
    int f = text_open(dir.file("f").c_str());
    ASSERT_GE(f, 0);
    char buffer[16] = "untouched";
    ASSERT_TRUE(text_read_line(f, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "only\n");
    // Fresh contents show that a false return writes nothing, not even a terminator.
    std::strcpy(buffer, "kept");
    EXPECT_FALSE(text_read_line(f, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "kept");
    close_all_files();
    EXPECT_FALSE(text_read_line(f, buffer, sizeof buffer)) << "closed files read nothing";
}

TEST(TextFile, ReadsFilesLargerThanOneChunk) {
    TempDir dir;
    std::string big;
    // This makes 28890 bytes, more than one 16384-byte chunk: the first ends after the digits of
    // 2915, and that line's CR LF comes from the second.
    for (int i = 0; i < 5000; ++i) big += std::to_string(i) + "\r\n";
    write_file(dir.file("f"), big);
    std::vector<std::string> lines = read_all(dir.file("f"), 100);
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_EQ(lines[4999], "4999\n");
}

TEST(TextFile, RefusesWhatIsNotARegularFile) {
    TempDir dir;
    EXPECT_LT(text_open(dir.path.c_str()), 0) << "a directory";
    EXPECT_LT(text_open(dir.file("missing").c_str()), 0);
    EXPECT_LT(text_open(""), 0);
    // The open itself succeeds here; the file type from fstat is what refuses it.
    EXPECT_LT(text_open("/dev/null"), 0) << "a device";

    ASSERT_EQ(symlink(dir.file("missing").c_str(), dir.file("dangling").c_str()), 0);
    EXPECT_LT(text_open(dir.file("dangling").c_str()), 0);

    // Opening a FIFO that no one writes to must neither block nor succeed.
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    EXPECT_LT(text_open(dir.file("fifo").c_str()), 0);
    close_all_files();
}

TEST(TextFile, TellsAReadErrorFromTheEnd) {
    TempDir dir;
    write_file(dir.file("f"), "a\n");
    int f = text_open(dir.file("f").c_str());
    ASSERT_GE(f, 0);
    char buffer[16];
    // Reads to the end, because only the raw_read that brings no bytes decides between an end and
    // an error.
    while (text_read_line(f, buffer, sizeof buffer)) {
    }
    EXPECT_FALSE(text_read_failed(f));
    close_all_files();

    // A regular file that opens but cannot be read: the memory of this
    // process at offset 0, which is never mapped.
    f = text_open("/proc/self/mem");
    ASSERT_GE(f, 0);
    EXPECT_FALSE(text_read_line(f, buffer, sizeof buffer));
    EXPECT_TRUE(text_read_failed(f));
    close_all_files();
    // The slot's failed flag is still set after closing; text_read_failed also asks whether the
    // slot is open.
    EXPECT_FALSE(text_read_failed(f)) << "closed files have no error";
}

TEST(TextFile, NulBytesAreDataAndLineFeedsStillEndLines) {
    TempDir dir;
    write_file(dir.file("f"), std::string("a\0b\r\nc\0\n", 8));
    int f = text_open(dir.file("f").c_str());
    ASSERT_GE(f, 0);
    char buffer[16];
    ASSERT_TRUE(text_read_line(f, buffer, sizeof buffer));
    // No length is returned, so the test compares a fixed count of bytes, the terminator included;
    // strlen would stop at the NUL after a.
    EXPECT_EQ(std::string(buffer, 5), std::string("a\0b\n\0", 5));
    ASSERT_TRUE(text_read_line(f, buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer, 4), std::string("c\0\n\0", 4));
    close_all_files();
}

}  // namespace
}  // namespace formasse
