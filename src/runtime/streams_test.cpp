#include "runtime/streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/test_support.h"

// Windows opens files in text mode unless told otherwise.
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace formasse {
namespace {

using formasse_test::TempDir;

// Standard output on a file of its own (which always gets the Shift_JIS
// form), put back afterwards.
class OutputOnAFile : public ::testing::Test {
  protected:
    TempDir dir;
    std::string path = dir.file("out");
    int saved = -1;
    void SetUp() override {
        saved = dup(1);
        put_on(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, 0600));
    }
    void TearDown() override {
        reset_streams();
        dup2(saved, 1);
        close(saved);
    }
    void put_on(int fd) {
        ASSERT_GE(fd, 0);
        ASSERT_NE(dup2(fd, 1), -1);  // 1 on POSIX, 0 on Windows
        close(fd);
    }
    std::string written() const { return formasse_test::read_file(path); }
};

TEST_F(OutputOnAFile, NothingIsWrittenBeforeTheFlushAndLineFeedsBecomeCrLf) {
    ASSERT_EQ(stream_form(Stream::output), OutputForm::shift_jis);
    write_shown(Stream::output, "a\nb", 3);
    write_user_bytes(Stream::output, "\x95\x5C\n", 3);
    EXPECT_EQ(written(), "") << "collected, not yet written";
    EXPECT_TRUE(flush_output());
    EXPECT_EQ(written(), "a\r\nb\x95\x5C\r\n");
}

TEST_F(OutputOnAFile, LineFeedsAsTheyAreUntilAReset) {
    write_line_feeds_as_is();
    write_shown(Stream::output, "a\nb\r\n", 5);
    EXPECT_TRUE(flush_output());
    reset_streams();
    write_shown(Stream::output, "c\n", 2);
    EXPECT_TRUE(flush_output());
    EXPECT_EQ(written(), "a\nb\r\nc\r\n") << "the reset brings CR LF back";
}

TEST_F(OutputOnAFile, OutputLongerThanTheBufferArrivesWhole) {
    std::string line = std::string(999, 'x') + "\n";
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        write_shown(Stream::output, line.data(), line.size());
        expected += formasse_test::crlf(line);
    }
    EXPECT_TRUE(flush_output());
    EXPECT_EQ(written(), expected);
}

TEST_F(OutputOnAFile, AResetDropsWhatWasCollectedAndAFailedWrite) {
    write_shown(Stream::output, "lost\n", 5);
    reset_streams();
    write_shown(Stream::output, "kept\n", 5);
    EXPECT_TRUE(flush_output());
    EXPECT_EQ(written(), "kept\r\n");

    // More than the buffer holds, to a descriptor that refuses writes: a
    // piece fails before any flush, as in a run that then stops.
    const int file = dup(1);
    put_on(open(path.c_str(), O_RDONLY | O_BINARY));
    const std::string many(5000, 'x');
    write_shown(Stream::output, many.data(), many.size());
    reset_streams();
    put_on(file);
    write_shown(Stream::output, "after\n", 6);
    EXPECT_TRUE(flush_output()) << "the failure went with the reset";
    EXPECT_EQ(written(), "kept\r\nafter\r\n");
}

TEST_F(OutputOnAFile, AFailedWriteIsReportedOnce) {
    // A descriptor open for reading only refuses every write.
    put_on(open(path.c_str(), O_RDONLY | O_BINARY));
    write_shown(Stream::output, "x\n", 2);
    EXPECT_FALSE(flush_output());
    EXPECT_TRUE(flush_output()) << "nothing more was collected, and nothing failed";
}

}  // namespace
}  // namespace formasse
