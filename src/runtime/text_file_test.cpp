/*
 * Tests the text-mode reader on real temporary files: dropped CR bytes, the Ctrl-Z end, lines
 * split by the limit, chunk edges, handles and read failures. Table cases go through read_all,
 * which opens a file, collects its lines and closes it again; tests of buffers and handles call
 * the reader directly. The reader keeps its open file in static state with a single slot, so a
 * test has to call close_all_files before the next open can succeed, in the same test or a later
 * one.
 */
#include "runtime/text_file.h"

#include <gtest/gtest.h>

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
    // After a failed open the reading loop ends at once, because text_read_line refuses the handle
    // -1, and the result is empty.
    EXPECT_GE(f, 0);
    // The fill leaves no zero byte in the buffer at first, so the end of the first line has to
    // come from the reader's own terminator.
    std::vector<char> buffer(limit + 8, '#');
    while (text_read_line(f, buffer.data(), limit)) lines.emplace_back(buffer.data());
    // Frees the only slot, so that the next call of read_all can open its file.
    close_all_files();
    return lines;
}

TEST(TextFile, DropsCarriageReturnsAndStopsAtCtrlZ) {
    TempDir dir;
    // Literals are split after \x1A where a hex digit such as c or a follows, as the escape would
    // otherwise take that digit in. In the lone CR case the first two CRs vanish and the third
    // goes with the LF, which leaves "ab\n".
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
    // With a limit of 4 the third read starts at the CR LF and returns the line feed alone; "xy\n"
    // then fills its 3 bytes exactly.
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
    // Changes the buffer after the successful read, so that a stray terminator or copy at the end
    // of the file would show.
    std::strcpy(buffer, "kept");
    EXPECT_FALSE(text_read_line(f, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "kept");
    close_all_files();
    EXPECT_FALSE(text_read_line(f, buffer, sizeof buffer)) << "closed files read nothing";
}

// A handle that is closed, or was never one, reads nothing, even with
// unread bytes still in the buffer of the file it was.
TEST(TextFile, ClosedAndUnknownHandlesReadNothing) {
    TempDir dir;
    write_file(dir.file("f"), "one\ntwo\nthree\n");
    const int f = text_open(dir.file("f").c_str());
    ASSERT_GE(f, 0);
    char buffer[16];
    ASSERT_TRUE(text_read_line(f, buffer, sizeof buffer));
    // The table has one slot, so f is 0 and f + 1 is the first index past it; -1 is what a failed
    // open returns.
    for (const int handle : {f + 1, -1, 1000}) {
        std::strcpy(buffer, "kept");
        EXPECT_FALSE(text_read_line(handle, buffer, sizeof buffer)) << "handle " << handle;
        EXPECT_FALSE(text_read_failed(handle)) << "handle " << handle;
        EXPECT_STREQ(buffer, "kept") << "handle " << handle;
    }
    close_all_files();
    // The bytes of "two" and "three" are still in the chunk here; the slot's open flag is what
    // stops the read.
    EXPECT_FALSE(text_read_line(f, buffer, sizeof buffer)) << "a closed handle";
    EXPECT_STREQ(buffer, "kept");
}

TEST(TextFile, ReadsFilesLargerThanOneChunk) {
    TempDir dir;
    std::string big;
    // Comes to 28,890 bytes, a little over seven chunks of 4096.
    for (int i = 0; i < 5000; ++i) big += std::to_string(i) + "\r\n";
    write_file(dir.file("f"), big);
    std::vector<std::string> lines = read_all(dir.file("f"), 100);
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_EQ(lines[4999], "4999\n");
}

TEST(TextFile, LinesRunOnAcrossChunks) {
    TempDir dir;
    const std::size_t n = text_chunk_size;
    // One byte short of a chunk: the next byte appended is the last of the first chunk, and the
    // one after it starts the second. In the first case the CR is dropped with no LF in sight yet,
    // and the LF found after the refill ends the line.
    const std::string a(n - 1, 'a');
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"cr ends a chunk, lf starts the next", a + "\r\nb\n", {a + "\n", "b\n"}},
        {"ctrl-z starts the next chunk", a + "a\x1A" "c\n", {a + "a"}},
        {"a line end alone in the next chunk", a + "a\nb", {a + "a\n", "b"}},
        // Nothing after a Ctrl-Z is read, not even a chunk that follows.
        {"more than a chunk after a ctrl-z", "b\x1A" + std::string(n + 10, 'c') + "\nd\n", {"b"}},
        {"ctrl-z ends a chunk", a + "\x1A" + std::string(n, 'c') + "\n", {a}},
    };
    for (const auto& c : cases) {
        write_file(dir.file("f"), c.bytes);
        // The limit is above the longest line, n + 1 bytes with its line feed, so any split seen
        // here would come from a chunk edge.
        EXPECT_EQ(read_all(dir.file("f"), n + 10), c.lines) << c.name;
    }

    // A line longer than the limit comes in pieces, whatever the chunks.
    write_file(dir.file("f"), std::string(n + 5, 'x') + "\r\n");
    std::vector<std::string> pieces = read_all(dir.file("f"), 1000);
    // 4101 characters at 999 a read make four full pieces, 3996 characters, and a fifth with the
    // other 105 and the line feed.
    ASSERT_EQ(pieces.size(), (n + 5) / 999 + 1);
    std::string joined;
    for (const std::string& p : pieces) {
        EXPECT_LE(p.size(), 999u);
        joined += p;
    }
    EXPECT_EQ(joined, std::string(n + 5, 'x') + "\n");
}

TEST(TextFile, RefusesWhatIsNotARegularFile) {
    TempDir dir;
    EXPECT_LT(text_open(dir.path.c_str()), 0) << "a directory";
    EXPECT_LT(text_open(dir.file("missing").c_str()), 0);
    EXPECT_LT(text_open(""), 0);
    // Frees the slot even if one of these opens had succeeded, so that later tests still can open
    // a file.
    close_all_files();
}

// The tool closes every file right after reading it; a second open while
// one is open is a fault and must show, not pass unseen.
TEST(TextFile, OneFileAtATimeAndClosingFreesIt) {
    TempDir dir;
    write_file(dir.file("a"), "a\n");
    write_file(dir.file("b"), "b\n");
    const int a = text_open(dir.file("a").c_str());
    ASSERT_GE(a, 0);
    EXPECT_LT(text_open(dir.file("b").c_str()), 0) << "a second file while the first is open";
    close_all_files();
    const int b = text_open(dir.file("b").c_str());
    ASSERT_GE(b, 0);
    char buffer[16];
    ASSERT_TRUE(text_read_line(b, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "b\n");
    close_all_files();
}

TEST(TextFile, TellsAReadErrorFromTheEnd) {
    TempDir dir;
    write_file(dir.file("f"), "a\n");
    int f = text_open(dir.file("f").c_str());
    ASSERT_GE(f, 0);
    char buffer[16];
    // The body is empty because only the state after the last read matters: the final refill gets
    // no bytes, which ends the file without marking a failure.
    while (text_read_line(f, buffer, sizeof buffer)) {
    }
    EXPECT_FALSE(text_read_failed(f)) << "the end of a file is no error";
    close_all_files();
}

TEST(TextFile, NulBytesAreDataAndLineFeedsStillEndLines) {
    TempDir dir;
    write_file(dir.file("f"), std::string("a\0b\r\nc\0\n", 8));
    int f = text_open(dir.file("f").c_str());
    ASSERT_GE(f, 0);
    char buffer[16];
    ASSERT_TRUE(text_read_line(f, buffer, sizeof buffer));
    // Compares by length, since a C string would stop at the NUL inside the line. The fifth byte
    // is the terminator the reader adds after the line feed.
    EXPECT_EQ(std::string(buffer, 5), std::string("a\0b\n\0", 5));
    ASSERT_TRUE(text_read_line(f, buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer, 4), std::string("c\0\n\0", 4));
    close_all_files();
}

}  // namespace
}  // namespace formasse
