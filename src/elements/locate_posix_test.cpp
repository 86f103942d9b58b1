/*
 * Puts a FIFO, a directory and a dangling link in turn at the settings file's name; each time the
 * lookup must fall back to the default path.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "elements/locate.h"
#include "support/test_support.h"

namespace formasse {
namespace {

TEST(LocateDataFilePosix, SettingsThatAreNoRegularFileAreIgnored) {
    formasse_test::TempDir dir;
    const std::string program = dir.file("formasse");
    const std::string ini = dir.file("ATOMDATA.INI");
    const std::string fallback = dir.file("ATOMDATA.CSV");
    auto locate = [&] { return std::string(locate_data_file(program.c_str(), PathStyle::posix)); };

    // Nothing writes to this FIFO, so a plain blocking open for reading would hang here.
    ASSERT_EQ(mkfifo(ini.c_str(), 0644), 0);
    EXPECT_EQ(locate(), fallback) << "a FIFO";
    // mkdir and symlink fail on an existing name, so it is freed first.
    ASSERT_EQ(unlink(ini.c_str()), 0);
    ASSERT_EQ(mkdir(ini.c_str(), 0755), 0);
    EXPECT_EQ(locate(), fallback) << "a directory";
    ASSERT_EQ(rmdir(ini.c_str()), 0);
    ASSERT_EQ(symlink(dir.file("nowhere").c_str(), ini.c_str()), 0);
    EXPECT_EQ(locate(), fallback) << "a dangling symbolic link";
}

}  // namespace
}  // namespace formasse
