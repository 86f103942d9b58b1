// The operating-system contract (os.h), entry by entry, as it holds alike
// on every system: built with each system's file (POSIX natively, Windows
// under Wine, the web's file natively), which places the files and reads
// the streams back through its hooks (os_test_hooks.h).
#include "os/os.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "os/os_test_hooks.h"

namespace formasse {
namespace {

using formasse_test::place_file;
using formasse_test::written_to;

// ---- The process ----------------------------------------------------

int status_to_end_with;
void end_the_process() { process_exit(status_to_end_with); }

TEST(OsContract, ProcessExitEndsWithTheStatus) {
    for (int status : {0, 2, 3, 6}) {
        SCOPED_TRACE(status);
        status_to_end_with = status;
        formasse_test::expect_exit_status(end_the_process, status);
    }
}

TEST(OsContract, TheCommandLineIsOneTextOrNone) {
    // Where the system hands over one line, it is the program's at least,
    // and the same for the whole run.
    const char* line = raw_command_line();
    if (line == nullptr) return;
    EXPECT_NE(line[0], '\0');
    EXPECT_STREQ(raw_command_line(), line);
}

// The program's path is the file running, which opens as a regular file,
// or argv0 itself where the system cannot tell; its directories end in
// the separator of the system's path style.
TEST(OsContract, TheProgramPathIsTheProgramOrArgv0) {
    const char* const argv0s[] = {"formasse", "tools/formasse", "", nullptr};
    const char separator = native_path_style() == PathStyle::dos ? '\\' : '/';
    for (const char* argv0 : argv0s) {
        SCOPED_TRACE(argv0 != nullptr ? argv0 : "(none)");
        const char* path = program_path(argv0);
        ASSERT_NE(path, nullptr);
        if (std::strcmp(path, argv0 != nullptr ? argv0 : "") == 0) continue;
        EXPECT_NE(std::strchr(path, separator), nullptr) << path;
        const int handle = raw_open_regular(path);
        EXPECT_GE(handle, 0) << path;
        if (handle >= 0) raw_close(handle);
    }
}

TEST(OsContract, LeadBytesAreNeverAscii) {
    // Paths are cut at ASCII separators, which no code page takes for the
    // start of a character; and asking twice changes nothing more.
    bool table[256];
    for (int b = 0; b < 256; ++b) table[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    active_lead_bytes(table);
    for (int b = 0; b < 0x80; ++b) EXPECT_FALSE(table[b]) << "byte " << b;
    bool again[256];
    std::memcpy(again, table, sizeof table);
    active_lead_bytes(again);
    EXPECT_EQ(std::memcmp(again, table, sizeof table), 0);
}

// Three pages and a bit, not page-aligned at either end, partly written
// before the call, like the element table with its header line.
char area[3 * 4096 + 100];

TEST(OsContract, MakeResidentKeepsContentsAndLeavesTheMemoryWritable) {
    std::memset(area, 'x', 5000);
    make_resident(area + 1, sizeof area - 2);
    for (std::size_t i = 0; i < sizeof area; ++i) {
        ASSERT_EQ(area[i], i < 5000 ? 'x' : '\0') << "byte " << i;
    }
    std::memset(area, 'y', sizeof area);
    EXPECT_EQ(area[sizeof area - 1], 'y');
}

// ---- The standard streams -------------------------------------------

// Bytes as they are, whatever they are: no line end is translated here.
const std::vector<std::string> stream_cases = {
    "",
    "H2O\n",
    std::string("a\r\nb\nc\x1A\0d\x81\x40\xFF", 12),
    std::string(100000, 'x') + "\n",
};

int stream_to_write;
const std::string* bytes_to_write;
bool write_arrived;
OutputForm form_while_written;

void write_the_bytes() {
    form_while_written = raw_output_form(stream_to_write);
    write_arrived = raw_write(stream_to_write, bytes_to_write->data(), bytes_to_write->size());
}

TEST(OsContract, RawWriteHandsOverTheBytesAsTheyAre) {
    for (int stream : {1, 2}) {
        for (const std::string& bytes : stream_cases) {
            SCOPED_TRACE(testing::Message() << "stream " << stream << ", " << bytes.size() << " bytes");
            stream_to_write = stream;
            bytes_to_write = &bytes;
            EXPECT_EQ(written_to(stream, write_the_bytes), bytes);
            EXPECT_TRUE(write_arrived);
            EXPECT_EQ(form_while_written, formasse_test::form_written_to());
        }
    }
}

// The first place where two texts differ, or their common length.
std::size_t first_difference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

// A megabyte, a whole number of pages or pipefuls however large a system
// makes them, each byte its place's within a run of 251, so that a piece
// lost, repeated or taken from elsewhere shows.
const std::string& megabyte_of_runs() {
    static const std::string bytes = [] {
        std::string b(1 << 20, '\0');
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i % 251);
        return b;
    }();
    return bytes;
}

// A write the system takes only in part goes on where it stopped, for as
// many pieces as it takes.
TEST(OsContract, RawWriteHandsOverAllTheBytesOfAWriteTakenInPieces) {
    const std::string& bytes = megabyte_of_runs();
    bytes_to_write = &bytes;
    for (int stream : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "stream " << stream);
        stream_to_write = stream;
        write_arrived = false;
        std::string written;
        if (const char* why_not = formasse_test::written_in_pieces(stream, write_the_bytes, written)) {
            GTEST_SKIP() << why_not;
        }
        EXPECT_TRUE(write_arrived);
        EXPECT_EQ(written.size(), bytes.size());
        EXPECT_EQ(first_difference(written, bytes), bytes.size());
    }
}

std::string emitted;

std::string in_utf8_form(const std::string& bytes) {
    emitted.clear();
    raw_user_bytes_in_utf8(bytes.data(), bytes.size(),
                           [](const char* p, std::size_t n) { emitted.append(p, n); });
    return emitted;
}

TEST(OsContract, TheUsersAsciiBytesAreTheSameInTheUtf8Form) {
    // ASCII reads the same in every code page and in UTF-8.
    for (const char* text : {"", "CuSO4.5H2O", "[Cu(NH3)4]SO4*H2O", "C:\\DATA\\ATOMDATA.CSV", "/?", " \t~"}) {
        EXPECT_EQ(in_utf8_form(text), text);
    }
}

// ---- Files ----------------------------------------------------------

struct FileCase {
    const char* what;
    std::string bytes;
};

// Read as they are: no CR is dropped and a Ctrl-Z ends nothing here.
const FileCase file_cases[] = {
    {"an empty file", ""},
    {"one line", "1,H,,,,,1.008\r\n"},
    {"the bytes text mode changes", std::string("a\r\nb\rc\x1A" "d\0e\x81\x5C\n", 13)},
    {"more than one read", std::string(10000, 'w') + "end"},
};

// The whole file, read in pieces of n bytes; the end stays the end.
std::string read_whole(int handle, std::size_t n) {
    std::string all;
    std::vector<char> piece(n);
    for (;;) {
        const long got = raw_read(handle, piece.data(), n);
        EXPECT_GE(got, 0);
        if (got <= 0) break;
        EXPECT_LE(static_cast<std::size_t>(got), n);
        all.append(piece.data(), static_cast<std::size_t>(got));
    }
    EXPECT_EQ(raw_read(handle, piece.data(), n), 0) << "a read after the end";
    return all;
}

TEST(OsContract, AFilePlacedReadsBackAsItsBytes) {
    for (const FileCase& c : file_cases) {
        for (std::size_t n : {1u, 7u, 4096u}) {
            SCOPED_TRACE(testing::Message() << c.what << ", reads of " << n);
            const std::string path = place_file("CONTRACT.A", c.bytes);
            const int handle = raw_open_regular(path.c_str());
            ASSERT_GE(handle, 0);
            EXPECT_EQ(read_whole(handle, n), c.bytes);
            raw_close(handle);
        }
    }
}

TEST(OsContract, OnlyAFileThatIsThereOpens) {
    const std::string placed = place_file("CONTRACT.A", "x\n");
    EXPECT_LT(raw_open_regular((placed + ".none").c_str()), 0);
    EXPECT_LT(raw_open_regular(""), 0);
}

TEST(OsContract, TwoFilesOpenAtOnceReadApart) {
    const int a = raw_open_regular(place_file("CONTRACT.A", "first\n").c_str());
    const int b = raw_open_regular(place_file("CONTRACT.B", "second\n").c_str());
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    char buffer[16];
    ASSERT_EQ(raw_read(b, buffer, 3), 3);
    EXPECT_EQ(read_whole(a, sizeof buffer), "first\n");
    EXPECT_EQ(read_whole(b, sizeof buffer), "ond\n");
    raw_close(a);
    raw_close(b);
}

TEST(OsContract, ClosingGivesTheHandleBackAndItReadsNoMore) {
    const std::string path = place_file("CONTRACT.A", "x\n");
    // Far more opens than any system keeps handles for, each closed.
    for (int i = 0; i < 200; ++i) {
        const int handle = raw_open_regular(path.c_str());
        ASSERT_GE(handle, 0) << "open " << i;
        raw_close(handle);
    }
    const int handle = raw_open_regular(path.c_str());
    ASSERT_GE(handle, 0);
    raw_close(handle);
    char buffer[4];
    EXPECT_LT(raw_read(handle, buffer, sizeof buffer), 0) << "a closed handle";
}

}  // namespace
TEST(OsContract, AListFileOpensAsItsBytesAndAMissingOneDoesNot) {
    const std::string bytes("H2O\r\nNaCl\n\x1A\x00tail", 16);
    const std::string path = place_file("CONTRACT.L", bytes);
    const int handle = raw_open_input(path.c_str());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(read_whole(handle, 3), bytes);
    raw_close(handle);
    EXPECT_LT(raw_open_input((path + ".none").c_str()), 0);
    EXPECT_LT(raw_open_input(""), 0);
}

}  // namespace formasse
