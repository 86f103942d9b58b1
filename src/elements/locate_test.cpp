#include "elements/locate.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace formasse {
namespace {

using formasse_test::TempDir;
using formasse_test::write_file;

TEST(DirectoryLength, EachStyleFindsItsOwnSeparator) {
    const struct {
        const char* path;
        PathStyle style;
        std::size_t length;
    } cases[] = {
        {"C:\\TOOLS\\FORMASSE.EXE", PathStyle::dos, 9},
        {"C:\\\x95\x5C\\FORMASSE.EXE", PathStyle::dos, 6},  // C:\表\ keeps 表 whole
        {"C:\\\x95\x5C" "FORMASSE.EXE", PathStyle::dos, 3},  // 表's 0x5C is no separator
        {"FORMASSE.EXE", PathStyle::dos, 0},
        {"/usr/lib/formasse/formasse", PathStyle::posix, 18},
        {"/tmp/\xE3\x81\x82/formasse", PathStyle::posix, 9},  // あ's bytes do not hide the '/'
        {"formasse", PathStyle::posix, 0},
        {"C:\\TOOLS\\FORMASSE.EXE", PathStyle::posix, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(directory_length(c.path, c.style), c.length) << c.path;
}

std::string located(const std::string& program, PathStyle style) {
    return locate_data_file(program.c_str(), style);
}

// Eleven settings lines or more; the 11th is given.
std::string settings_with_line_11(const std::string& line11, int total = 11) {
    std::string more;
    for (int i = 12; i <= total; ++i) more += "Key" + std::to_string(i) + "=/line/" + std::to_string(i) + "\n";
    return formasse_test::settings_file(line11, more);
}

class LocateDataFile : public ::testing::Test {
  protected:
    TempDir dir;
    std::string program = dir.file("formasse");
    std::string ini = dir.file("ATOMDATA.INI");
    std::string locate() { return located(program.c_str(), PathStyle::posix); }
};

TEST_F(LocateDataFile, DefaultsBesideTheProgram) {
    EXPECT_EQ(locate(), dir.file("ATOMDATA.CSV")) << "no settings file";
    write_file(ini, "");
    EXPECT_EQ(locate(), dir.file("ATOMDATA.CSV")) << "empty settings file";
    EXPECT_EQ(located("formasse", PathStyle::posix), "ATOMDATA.CSV");
    // A directory of any length: the path buffer grows, then is reused.
    const std::string deep = "/" + std::string(5000, 'd') + "/";
    EXPECT_EQ(located(deep + "formasse", PathStyle::posix), deep + "ATOMDATA.CSV");
    EXPECT_EQ(locate(), dir.file("ATOMDATA.CSV"));
}

TEST_F(LocateDataFile, TakesThePathFromTheEleventhLine) {
    const struct {
        const char* name;
        std::string settings;
        std::string path;
    } cases[] = {
        {"15 lines", settings_with_line_11("DataFile=D:\\DATA\\ELEMS.CSV", 15), "D:\\DATA\\ELEMS.CSV"},
        {"3 lines use the last", "a=1\nb=2\nc=/x/third.csv\n", "/x/third.csv"},
        {"no line end at the end", "a=1\nc=/x/last.csv", "/x/last.csv"},
        {"after the first =", settings_with_line_11("key=C:\\A=B\\X.CSV"), "C:\\A=B\\X.CSV"},
        {"blanks are kept", settings_with_line_11("key= a b "), " a b "},
        {"nothing after =", settings_with_line_11("key="), ""},
        {"relative", settings_with_line_11("k=data/x.csv"), "data/x.csv"},
        {"longer than the program path", settings_with_line_11("k=/" + std::string(1990, 'p')),
         "/" + std::string(1990, 'p')},
        {"LF line ends", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\nk=/lf.csv\n", "/lf.csv"},
        {"no =", settings_with_line_11("no separator here"), dir.file("ATOMDATA.CSV")},
        {"= hidden by a lead byte", settings_with_line_11("k\x95=x"), dir.file("ATOMDATA.CSV")},
    };
    for (const auto& c : cases) {
        write_file(ini, c.settings);
        EXPECT_EQ(locate(), c.path) << c.name;
    }
}

TEST_F(LocateDataFile, ALineTooLongForOneReadCountsAsTwo) {
    // 1997 characters and the line feed need 1999 bytes: the line feed
    // comes with the second read, so the 11th read is the file's 10th line.
    std::string s = std::string(1997, 'x') + "\r\n";
    for (int i = 2; i <= 12; ++i) s += "k=/line" + std::to_string(i) + "\r\n";
    write_file(ini, s);
    EXPECT_EQ(locate(), "/line10");

    // With 1996 characters the line fits one read.
    write_file(ini, s.substr(1));
    EXPECT_EQ(locate(), "/line11");
}

TEST_F(LocateDataFile, ElevenLinesAroundTheReadLimit) {
    // Line i is a letter of its own, '=' and more of that letter, n
    // characters in all. Up to 1996 characters a line is one read; from
    // 1997 on it takes two, and the 11th read is the 6th line's first 1997.
    for (const char* end : {"\n", "\r\n"}) {
        for (std::size_t n : {1996u, 1997u, 1998u, 1999u}) {
            std::string s;
            for (int i = 1; i <= 11; ++i) {
                const char letter = static_cast<char>('a' + i);
                s += std::string(1, letter) + "=" + std::string(n - 2, letter) + end;
            }
            write_file(ini, s);
            const std::string want = n < 1997 ? std::string(n - 2, 'a' + 11) : std::string(1995, 'a' + 6);
            EXPECT_EQ(locate(), want) << n << " characters";
        }
    }
}

TEST_F(LocateDataFile, HugeLinesZeroBytesAndHugePaths) {
    const std::string megabyte(1024 * 1024, 'x');
    write_file(ini, megabyte + "\r\nk=/elsewhere\r\n");
    EXPECT_EQ(locate(), dir.file("ATOMDATA.CSV")) << "the 11th read is a piece of the long line";
    write_file(ini, std::string(1024 * 1024, '=') + "\n");
    EXPECT_EQ(locate(), std::string(1996, '=')) << "everything after the piece's first '='";

    // A zero byte ends the line for the search.
    const std::string ten = settings_with_line_11("x");
    const std::string head = ten.substr(0, ten.rfind("x"));
    write_file(ini, head + std::string("k=/data\0junk\r\n", 14));
    EXPECT_EQ(locate(), "/data");
    write_file(ini, head + std::string("k\0=/data\r\n", 10));
    EXPECT_EQ(locate(), dir.file("ATOMDATA.CSV"));
    write_file(ini, std::string("\0\n", 2) + "k=/x\n");
    EXPECT_EQ(locate(), "/x") << "a zero byte in another line changes nothing";

    // A path of 10 000 bytes is cut with its line: 1997 characters a read.
    const std::string long_path = "/" + std::string(9999, 'p');
    write_file(ini, head + "k=" + long_path + "\r\n");
    EXPECT_EQ(locate(), long_path.substr(0, 1995));
    write_file(ini, "k=" + long_path + "\r\n");
    EXPECT_EQ(locate(), dir.file("ATOMDATA.CSV")) << "alone, its last piece is examined";
}

TEST_F(LocateDataFile, DosPathsKeepKanjiWithABackslashByte) {
    // A program path whose directory part is <dir>/表\ : the settings file
    // is then the file named "表\ATOMDATA.INI" inside <dir>.
    std::string prefix = dir.path + "/\x95\x5C\\";
    // On Windows that name is ATOMDATA.INI inside a directory 表, which
    // must exist; on POSIX the directory merely stands beside the file.
    formasse_test::make_directory(dir.path + "/\x95\x5C");
    std::string dos_program = prefix + "FORMASSE.EXE";
    EXPECT_EQ(located(dos_program, PathStyle::dos), prefix + "ATOMDATA.CSV");
    write_file(prefix + "ATOMDATA.INI", settings_with_line_11("DataFile=C:\\\x95\x5C\\E.CSV"));
    EXPECT_EQ(located(dos_program, PathStyle::dos), "C:\\\x95\x5C\\E.CSV");
    EXPECT_EQ(located("FORMASSE.EXE", PathStyle::dos), "ATOMDATA.CSV");
}

}  // namespace
}  // namespace formasse
