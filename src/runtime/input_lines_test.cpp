/*
 * Writes chosen bytes to a temporary file, reads them back through the line reader and compares
 * the lines and their cut flags with what is expected. The cases cover line ends, a leading byte
 * order mark, bytes with no special meaning, lines around the length limit, and input that spans
 * many reads. Reading goes through read_all, which also checks that no read error was met and that
 * the end is stable; the last test opens its paths directly, since there the open has to fail.
 */
#include "runtime/input_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace formasse {
namespace {

using formasse_test::TempDir;

struct Read {
    // lines and cut grow together: cut[i] tells whether lines[i] was shortened.
    std::vector<std::string> lines;
    std::vector<bool> cut;
};

Read read_all(const std::string& bytes) {
    TempDir dir;
    const std::string path = dir.file("list.txt");
    formasse_test::write_file(path, bytes);
    // The buffer is too large for a test's stack.
    auto in = std::make_unique<InputLines>();
    Read r;
    if (!input_open(*in, path.c_str())) {
        // Adds a failure without leaving the function, as ASSERT_ macros only work in functions
        // that return void. The caller gets an empty result.
        ADD_FAILURE() << "cannot open " << path;
        return r;
    }
    const char* line;
    std::size_t length;
    bool cut;
    while (input_next_line(*in, line, length, cut)) {
        // Built from pointer and length, so a NUL byte inside a line is kept.
        r.lines.emplace_back(line, length);
        r.cut.push_back(cut);
    }
    EXPECT_FALSE(in->failed);
    EXPECT_FALSE(input_next_line(*in, line, length, cut)) << "the end stays the end";
    input_close(*in);
    return r;
}

using Lines = std::vector<std::string>;

TEST(InputLines, LineEndsByteOrderMarkAndEveryOtherByte) {
    const struct {
        const char* what;
        // A string made from a bare literal ends at its first NUL, so the NUL case gives its
        // length, 7 bytes, explicitly.
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"empty", "", {}},
        {"LF", "H2O\nNaCl\n", {"H2O", "NaCl"}},
        {"CR LF", "H2O\r\nNaCl\r\n", {"H2O", "NaCl"}},
        {"no last LF", "H2O\nNaCl", {"H2O", "NaCl"}},
        {"no last LF, CR", "H2O\r", {"H2O"}},
        {"blank lines are lines here", "\n\r\nH\n", {"", "", "H"}},
        {"BOM", "\xEF\xBB\xBFH2O\n", {"H2O"}},
        {"BOM only", "\xEF\xBB\xBF", {}},
        {"a BOM later is the line's", "H\n\xEF\xBB\xBFO\n", {"H", "\xEF\xBB\xBFO"}},
        {"half a BOM", "\xEF\xBB", {"\xEF\xBB"}},
        {"a CR inside stays", "H\rO\n", {"H\rO"}},
        {"NUL and Ctrl-Z", std::string("H\0O\x1A\nC\n", 7), {std::string("H\0O\x1A", 4), "C"}},
        {"Shift_JIS bytes", "\x82\x67\x82\x51\x82\x6E\n", {"\x82\x67\x82\x51\x82\x6E"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = read_all(c.bytes);
        EXPECT_EQ(r.lines, c.lines);
        for (bool cut : r.cut) EXPECT_FALSE(cut);
    }
}

TEST(InputLines, ALineOverTheLimitIsCutAndTheNextOneIsWhole) {
    const std::size_t limit = input_line_limit;
    // The limit's bytes are a line whole, with LF, CR LF or at the end.
    for (std::size_t n : {limit - 1, limit, limit + 1, limit + 2, 3 * limit + 7}) {
        for (const char* end : {"\n", "\r\n", ""}) {
            SCOPED_TRACE(std::to_string(n) + (*end == '\r' ? " CR LF" : *end == '\n' ? " LF" : " at the end"));
            const bool last = *end == '\0';
            const Read r = read_all("H\n" + std::string(n, 'x') + end + (last ? "" : "O2\n"));
            // Without a line end the long line is the last one, so O2 is left out and two lines
            // are expected instead of three.
            ASSERT_EQ(r.lines.size(), last ? 2u : 3u);
            EXPECT_EQ(r.lines[0], "H");
            // At limit + 2 the line comes back with limit bytes, and the two left over must not
            // turn up as a line of their own.
            EXPECT_EQ(r.lines[1], std::string(n < limit ? n : limit, 'x'));
            EXPECT_EQ(r.cut[1], n > limit) << "only a line longer than the limit is cut";
            if (!last) {
                EXPECT_EQ(r.lines[2], "O2");
            }
        }
    }
    // Many lines across many reads: none lost at a buffer's edge.
    std::string many;
    Lines expected;
    // About 282,000 bytes in all. Line lengths grow with the number and every third line ends in
    // CR LF, so buffer edges can fall at different places within a line or its end.
    for (int i = 0; i < 40000; ++i) {
        expected.push_back("C" + std::to_string(i));
        many += expected.back() + (i % 3 == 0 ? "\r\n" : "\n");
    }
    EXPECT_EQ(read_all(many).lines, expected);
}

TEST(InputLines, ADirectoryOrAMissingFileDoesNotOpen) {
    TempDir dir;
    auto in = std::make_unique<InputLines>();
    EXPECT_FALSE(input_open(*in, dir.file("none").c_str()));
    EXPECT_FALSE(input_open(*in, dir.path.c_str()));
}

}  // namespace
}  // namespace formasse
