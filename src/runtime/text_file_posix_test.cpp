#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "runtime/text_file.h"
#include "support/test_support.h"

namespace formasse {
namespace {

TEST(TextFilePosix, RefusesDevicesLinksToNothingAndFifos) {
    formasse_test::TempDir dir;
    EXPECT_LT(text_open("/dev/null"), 0) << "a device";

    ASSERT_EQ(symlink(dir.file("missing").c_str(), dir.file("dangling").c_str()), 0);
    EXPECT_LT(text_open(dir.file("dangling").c_str()), 0);

    // Opening a FIFO that no one writes to must neither block nor succeed.
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    EXPECT_LT(text_open(dir.file("fifo").c_str()), 0);
    close_all_files();
}

TEST(TextFilePosix, TellsAReadErrorFromTheEnd) {
    // A regular file that opens but cannot be read: the memory of this
    // process at offset 0, which is never mapped.
    int f = text_open("/proc/self/mem");
    ASSERT_GE(f, 0);
    char buffer[16];
    EXPECT_FALSE(text_read_line(f, buffer, sizeof buffer));
    EXPECT_TRUE(text_read_failed(f));
    close_all_files();
    EXPECT_FALSE(text_read_failed(f)) << "closed files have no error";
}

}  // namespace
}  // namespace formasse
