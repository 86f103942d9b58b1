// The Windows side of the operating-system contract: the form of standard
// output, the user's bytes, the code page's lead bytes and the files that
// count as data. The suite runs under Wine in a Japanese locale (code page
// 932) and in the C locale (1252).
#include "os/os.h"

#include <direct.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "elements/locate.h"
#include "os/os_test_hooks.h"
#include "os/console_win32.h"
#include "runtime/text_file.h"
#include "support/test_support.h"
#include "text/lead_bytes.h"

namespace formasse {
namespace {

using formasse_test::TempDir;
using formasse_test::write_file;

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
    TempDir dir;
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


// The table depends on the code page the process runs under: Wine takes
// it from the locale (ja_JP: 932, C: 1252), so the suite is run under both.
class ActiveLeadBytes : public ::testing::Test {
  protected:
    void SetUp() override { active_lead_bytes(lead_byte_table.is_lead); }
    void TearDown() override { lead_byte_table = shift_jis_lead_bytes(); }
};

TEST_F(ActiveLeadBytes, FollowTheActiveCodePage) {
    const UINT code_page = GetACP();
    if (code_page != 932 && code_page != 1252) GTEST_SKIP() << "no cases for code page " << code_page;
    const LeadByteTable sjis = shift_jis_lead_bytes();
    for (int b = 0; b < 256; ++b) {
        // Shift_JIS on 932; a single-byte code page has no lead bytes.
        const bool expected = code_page == 932 && sjis.is_lead[b];
        EXPECT_EQ(lead_byte_table.is_lead[b], expected) << "code page " << code_page << ", byte " << b;
    }
}

TEST_F(ActiveLeadBytes, ProgramDirectoryUnderTheActiveCodePage) {
    // "Jos\xE9" is José in code page 1252 and half a Kanji in Shift_JIS,
    // whose lead byte 0xE9 takes the backslash after it.
    const char* jose = "Z:\\tools\\Jos\xE9\\FORMASSE.EXE";
    const char* hyou = "Z:\\tools\\\x95\x5C" "FORMASSE.EXE";  // 表
    switch (GetACP()) {
        case 932:
            EXPECT_EQ(directory_length(jose, PathStyle::dos), 9u);
            EXPECT_EQ(directory_length(hyou, PathStyle::dos), 9u);
            break;
        case 1252:
            EXPECT_EQ(directory_length(jose, PathStyle::dos), 14u);
            EXPECT_EQ(directory_length(hyou, PathStyle::dos), 11u);
            break;
        default:
            GTEST_SKIP() << "cases for code pages 932 and 1252 only, not " << GetACP();
    }
}


// A directory whose path is exactly length bytes, made of parts that
// Windows accepts (at most 200 characters each).
std::string directory_of_length(const std::string& base, std::size_t length) {
    std::string path = base;
    while (path.size() < length) {
        std::size_t part = length - path.size() - 1;
        if (part > 200) part = 200;
        path += "/" + std::string(part, 'd');
        _mkdir(path.c_str());
    }
    return path;
}

TEST(TextFileWin32, PathsBeyondTheDosBuffersAreNotOpened) {
    TempDir dir;
    // The directory stays short enough for Windows to create it; the file
    // names make up the rest.
    const std::string sub = directory_of_length(dir.path, 246);
    const std::string fits = sub + "/" + std::string(499 - sub.size() - 1, 'f');
    const std::string too_long = sub + "/" + std::string(500 - sub.size() - 1, 'g');
    ASSERT_EQ(fits.size(), 499u);
    ASSERT_EQ(too_long.size(), 500u);
    write_file(fits, "x\n");
    write_file(too_long, "x\n");

    const int f = text_open(fits.c_str());
    EXPECT_GE(f, 0) << "499 bytes fit";
    close_all_files();
    EXPECT_LT(text_open(too_long.c_str()), 0) << "500 bytes do not";
    close_all_files();
}

TEST(TextFileWin32, DevicesAreNoDataFiles) {
    for (const char* device : {"NUL", "CON", "nul"}) {
        EXPECT_LT(text_open(device), 0) << device;
        close_all_files();
    }
}

}  // namespace
}  // namespace formasse

// The suite runs under Wine with its streams on pipes and files, and no
// console (tests/console_test.cpp makes one for the program it runs).
bool formasse_test::at_a_utf8_terminal(int, void (*)()) { return false; }

// A pipe takes a blocking write whole; one in no-wait mode takes nothing
// once it is full, which the C runtime reports as a failed write. No write
// here can be taken in part and then go on.
const char* formasse_test::written_in_pieces(int, void (*)(), std::string& written) {
    written.clear();
    return "a Windows pipe takes a write whole or, full, not at all";
}
