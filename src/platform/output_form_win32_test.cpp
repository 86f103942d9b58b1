#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "platform/console.h"
#include "platform/console_win32.h"
#include "support/test_support.h"

namespace formasse {
namespace {

// Standard output on a pipe, a file or NUL (tests/console_test.cpp has it
// on a console), put back afterwards.
class RedirectedOutput : public ::testing::Test {
  protected:
    int saved = _dup(1);
    void TearDown() override {
        _dup2(saved, 1);
        _close(saved);
    }
    void put_on(int fd) {
        ASSERT_GE(fd, 0);
        ASSERT_EQ(_dup2(fd, 1), 0);
        _close(fd);
    }
};

TEST_F(RedirectedOutput, GetsShiftJisOnAPipeAFileAndNul) {
    formasse_test::TempDir dir;
    int pipe_ends[2];
    ASSERT_EQ(_pipe(pipe_ends, 4096, _O_BINARY), 0);
    put_on(pipe_ends[1]);
    EXPECT_EQ(console_of(1), nullptr);
    EXPECT_EQ(raw_output_form(1), OutputForm::shift_jis) << "pipe";
    _close(pipe_ends[0]);

    put_on(_open(dir.file("out.txt").c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, 0600));
    EXPECT_EQ(raw_output_form(1), OutputForm::shift_jis) << "file";
    put_on(_open("NUL", _O_WRONLY | _O_BINARY));
    EXPECT_EQ(raw_output_form(1), OutputForm::shift_jis) << "NUL";
}

std::string collected;

std::string utf8_form(const std::string& bytes) {
    collected.clear();
    raw_user_bytes_in_utf8(bytes.data(), bytes.size(),
                           [](const char* p, std::size_t n) { collected.append(p, n); });
    return collected;
}

// The user's bytes are read in the ANSI code page, which Wine takes from
// the locale (ja_JP: 932, C: 1252); the suite runs under both.
TEST(UserBytes, AreTakenFromTheAnsiCodePage) {
    EXPECT_EQ(utf8_form(""), "");
    EXPECT_EQ(utf8_form("CuSO4.5H2O [x]*\\"), "CuSO4.5H2O [x]*\\");
    switch (GetACP()) {
        case 932:
            // 表 and ｱ; the 5C of 表 is its second byte, not a backslash.
            EXPECT_EQ(utf8_form("C:\\\x95\x5C\\\xB1.CSV"), "C:\\表\\ｱ.CSV");
            break;
        case 1252:
            EXPECT_EQ(utf8_form("C:\\Jos\xE9\\\x80.CSV"), "C:\\José\\€.CSV");
            break;
        default:
            GTEST_SKIP() << "cases for code pages 932 and 1252 only, not " << GetACP();
    }
}

}  // namespace
}  // namespace formasse
