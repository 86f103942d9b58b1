// A spreadsheet's UTF-8 CSV in the tool's form: which files are converted,
// the BOM and the line ends, the characters Shift_JIS lacks, the page's
// table handed over as the script hands it, and the tool's weights from
// the converted file.
#include "utf8_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "entry.h"
#include "page_test_support.h"
#include "support/sjis_table.h"
#include "support/test_support.h"

namespace {

// Writes the two-byte and three-byte forms only, so c must lie from U+0080 to U+FFFF. 元, U+5143,
// takes the second branch: 5, 5 and 3 are its bit groups, giving E5 85 83.
std::string utf8_of(char32_t c) {
    std::string s;
    if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
}

// The tests' Shift_JIS characters and the half-width katakana, as the
// page gives them: sorted by code point.
std::vector<formasse::SjisCode> test_codes() {
    std::vector<formasse::SjisCode> codes;
    for (char32_t c : formasse_test::sjis_table_codes()) {
        // Two bytes are expected back, lead then trail, and packed as SjisCode wants them: 8C B3
        // becomes 0x8CB3. Without the casts to unsigned char a signed char would spread its sign
        // over the upper bits.
        const std::string sjis = formasse_test::sjis_by_table(utf8_of(c));
        codes.push_back({static_cast<std::uint32_t>(c),
                         static_cast<std::uint32_t>(static_cast<unsigned char>(sjis[0]) << 8 |
                                                    static_cast<unsigned char>(sjis[1]))});
    }
    // The half-width katakana are one byte each and run in step with their code points: 0xB1 is
    // 0x10 past 0xA1, so it goes with U+FF71, ｱ.
    for (std::uint32_t k = 0xA1; k <= 0xDF; ++k) codes.push_back({0xFF61 + (k - 0xA1), k});
    // The lookup is a binary search, which misses characters in a table out of order.
    std::sort(codes.begin(), codes.end(), [](const formasse::SjisCode& a, const formasse::SjisCode& b) {
        return a.code_point < b.code_point;
    });
    return codes;
}

struct Converted {
    formasse::Utf8Data d;
    std::string bytes;
};

// The buffer starts with a text of its own, so a test can tell a file left alone, where that text
// survives, from one converted to nothing, as a BOM alone is. The table is built once and serves
// every call.
Converted convert(const std::string& file) {
    static const std::vector<formasse::SjisCode> codes = test_codes();
    formasse::PageText out{};
    formasse::text_add(out, "as it was");
    Converted r;
    r.d = formasse::sjis_from_utf8_data(file.data(), file.size(), codes.data(), codes.size(), out);
    r.bytes.assign(formasse::text_of(out), out.size);
    std::free(out.bytes);
    return r;
}

using formasse_test::bytes;

// Kept apart from the text that follows it, since a hex escape takes in every hex digit after it:
// "\xBFa" would be read as one escape.
const std::string bom = "\xEF\xBB\xBF";

// The cases pin down the counting too. In "元\r\r\n\rx" the first CR is alone, the next pairs with
// its LF and the last is alone, so three line ends come out. é, 鬱 and 😀 take 2, 3 and 4 bytes but
// count as one replaced character each. Only the first BOM is dropped; a second is looked up like
// any character and, having no code, becomes "?".
TEST(Utf8Data, ConvertsUtf8WithABomOrMoreThanAscii) {
    const struct {
        const char* what;
        std::string file;
        std::string converted;
        bool bom;
        std::size_t replaced;
    } cases[] = {
        {"a BOM, CR LF", bom + "元素,子\r\n1,H,,,,,1.008\r\n", "\x8C\xB3\x91\x66,\x8E\x71\r\n1,H,,,,,1.008\r\n", true, 0},
        {"no BOM, LF", "元\n1,H,,,,,1.008\n", "\x8C\xB3\r\n1,H,,,,,1.008\r\n", false, 0},
        {"CR alone, CR CR LF, no end", "元\r\r\n\rx", "\x8C\xB3\r\n\r\n\r\nx", false, 0},
        {"ASCII after a BOM", bom + "a\nb", "a\r\nb", true, 0},
        {"a BOM alone", bom, "", true, 0},
        {"half-width katakana", "ｱｲ,ﾟ", "\xB1\xB2,\xDF", false, 0},
        {"two, three and four bytes Shift_JIS lacks", "é鬱😀,1.5", "???,1.5", false, 3},
        {"a second BOM is a character", bom + bom + "a", "?a", true, 1},
        {"zero bytes and Ctrl-Z as they are", bytes("元\0\x1A\x7F"), bytes("\x8C\xB3\0\x1A\x7F"), false, 0},
    };
    for (const auto& c : cases) {
        const Converted r = convert(c.file);
        EXPECT_TRUE(r.d.converted) << c.what;
        EXPECT_EQ(r.bytes, c.converted) << c.what;
        EXPECT_EQ(r.d.bom, c.bom) << c.what;
        EXPECT_EQ(r.d.replaced, c.replaced) << c.what;
    }
}

// Most of these begin with a valid 元 or a BOM, so a converter that decided on the first characters
// would take them. The whole file has to be checked before out is touched.
TEST(Utf8Data, LeavesOtherFilesAsTheyAre) {
    // Long enough to put the bad byte beyond 65536 bytes, so that a check of a leading block alone
    // would fail here.
    const std::string long_ascii(70000, 'a');
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"nothing", ""},
        {"ASCII without a BOM", "h\r\n1,H,,,,,1.008\n"},
        {"Shift_JIS", "\x8C\xB3\x91\x66,1\r\n"},
        {"no UTF-8 after a BOM", bom + "\x8C\xB3"},
        {"a bad byte past the first 64 KB", "元" + long_ascii + "\xFF"},
        {"an overlong form", "元\xC0\xAF"},
        {"a surrogate", "元\xED\xA0\x80"},
        {"a cut character at the end", "元" + std::string("元", 2)},
        {"beyond U+10FFFF", "元\xF4\x90\x80\x80"},
    };
    for (const auto& c : cases) {
        const Converted r = convert(c.file);
        EXPECT_FALSE(r.d.converted) << c.what;
        EXPECT_FALSE(r.d.bom) << c.what;
        EXPECT_EQ(r.d.replaced, 0u) << c.what;
        // The text put in beforehand is still there: a refused file must not even clear out.
        EXPECT_EQ(r.bytes, "as it was") << c.what;
    }
}

// As the script hands a file over: its Shift_JIS table once, then each
// file picked.
struct Handed {
    // Points into the module's own buffer, which the next file handed over rewrites, so afterwards
    // it is good only for the null check. The strings below are copies.
    const char* made;
    std::string bytes;
    std::string said;
};

// The order is fixed: room, copy, convert, then the sizes and the sentence. formasse_utf8_data
// gives the room back, so room must not be used after it.
Handed hand_over(const std::string& file) {
    char* room = formasse_utf8_room(file.size());
    std::memcpy(room, file.data(), file.size());
    Handed h;
    h.made = formasse_utf8_data();
    h.bytes.assign(h.made != nullptr ? h.made : "", formasse_utf8_data_size());
    h.said.assign(formasse_utf8_data_said(), formasse_utf8_data_said_size());
    return h;
}

TEST(Utf8DataEntry, ConvertsWithThePagesTableAndSaysSo) {
    const std::vector<formasse::SjisCode> codes = test_codes();
    std::uint32_t* table = formasse_sjis_room(codes.size());
    ASSERT_NE(table, nullptr);
    // The room is an array of 32-bit numbers, and a SjisCode is two of them, code point first, so
    // the vector can be copied over whole.
    std::memcpy(table, codes.data(), codes.size() * sizeof codes[0]);

    Handed h = hand_over(bom + "元素\r\n1,H,é,鬱,,,1.008\n");
    ASSERT_NE(h.made, nullptr);
    EXPECT_EQ(h.bytes, "\x8C\xB3\x91\x66\r\n1,H,?,?,,,1.008\r\n");
    EXPECT_EQ(h.said, "UTF-8 の CSV（BOM 付き）なので、コマンド版と同じ Shift_JIS の形に直して読み込みました"
                      "（Shift_JIS にない 2 文字は「?」にしました）。");
    // The table stays in place between files; only the file's room is asked for anew. With no BOM
    // and nothing replaced, both remarks in brackets are gone from the sentence.
    h = hand_over("元\n");
    EXPECT_EQ(h.bytes, "\x8C\xB3\r\n");
    EXPECT_EQ(h.said, "UTF-8 の CSVなので、コマンド版と同じ Shift_JIS の形に直して読み込みました。");
    // The size and the sentence must go back to empty as well, or the page would repeat those of
    // the file before.
    h = hand_over("h\r\n1,H,,,,,1.008\r\n");
    EXPECT_EQ(h.made, nullptr) << "a file in the tool's form";
    EXPECT_EQ(h.bytes, "");
    EXPECT_EQ(h.said, "");
    // Without a table every character beyond ASCII is lost.
    formasse_sjis_room(0);
    h = hand_over("元,1\n");
    EXPECT_EQ(h.bytes, "?,1\r\n");
    EXPECT_NE(h.said.find("Shift_JIS にない 1 文字"), std::string::npos) << h.said;
}

// The converted file is the tool's data file: a run weighs with it as
// with the file the spreadsheet was saved from.
TEST(Utf8DataEntry, TheConvertedFileWeighsAsTheOriginal) {
    const std::string original = formasse_test::element_data(formasse_test::classic_weights);
    // Only the header line is exchanged, for one with Japanese in it; the element lines stay the
    // original's.
    std::string utf8 = bom + "番号,元素,記号\n" + original.substr(original.find('\n') + 1);
    // Erasing the CR leaves at on the LF, from which the next search goes on, so every CR LF
    // becomes LF and the converter has to restore them.
    for (std::size_t at = 0; (at = utf8.find("\r\n", at)) != std::string::npos;) utf8.erase(at, 1);
    const Converted r = convert(utf8);
    ASSERT_TRUE(r.d.converted);
    for (const char* formula : {"CuSO4.5H2O", "[Cu(NH3)4]SO4", "Na(Tc)"}) {
        formasse_page_test::use_data(original);
        const auto want = formasse_page_test::run(formula, "3");
        formasse_page_test::use_data(r.bytes);
        const auto got = formasse_page_test::run(formula, "3");
        EXPECT_EQ(got.status, want.status) << formula;
        EXPECT_EQ(got.out, want.out) << formula;
    }
    // The choice of data is shared by later runs, so the shipped data is put back.
    formasse_use_data(0);
}

}  // namespace
