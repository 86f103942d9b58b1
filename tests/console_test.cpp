// The built Windows program with its standard output or standard error on
// a console: the console shows the tool's Japanese whatever its code page,
// and the user's bytes (the data path) as they were typed in the ANSI code
// page; output redirected to a file keeps the Shift_JIS bytes. The screen
// is read back cell by cell, so this shows what a user reads.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/console.h"
#include "support/expected.h"
#include "support/install.h"
#include "support/test_support.h"

namespace {

using formasse_test::ConsoleOutcome;
using formasse_test::ConsoleRun;
namespace message = formasse_test::message;

std::string native(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

// The built program (one directory above the tests).
std::string built(const char* name) { return formasse_test::own_directory() + "..\\" + name; }

// A copy of the built program with its element data beside it.
formasse_test::Installation<formasse_test::ConsoleRunner> install() {
    return {{}, built("formasse.exe"), "formasse.exe", formasse_test::read_file(built("ATOMDATA.CSV"))};
}

// The rows a console shows for a UTF-8 text: each line wrapped at the
// console's width, trailing blanks not kept. Wine's console gives every
// character one cell (a Windows console gives a wide one two).
std::vector<std::string> rows_of(const std::string& text) {
    std::vector<std::string> rows;
    std::string row;
    int cells = 0;
    auto end_row = [&] {
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
        row.clear();
        cells = 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '\n') {
            end_row();
            continue;
        }
        if ((b & 0xC0) != 0x80) {
            if (cells == formasse_test::console_width) end_row();
            ++cells;
        }
        row += text[i];
    }
    if (!row.empty()) end_row();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

void expect_screen(const ConsoleOutcome& got, const std::string& text, int status) {
    EXPECT_EQ(got.screen, rows_of(text));
    EXPECT_EQ(got.status, status);
}

TEST(Console, ShowsTheJapaneseWhateverItsCodePage) {
    const auto app = install();
    // Shift_JIS bytes would read as Japanese only under 932.
    for (unsigned code_page : {437u, 65001u, 932u}) {
        SCOPED_TRACE(testing::Message() << "console code page " << code_page);
        ConsoleRun how;
        how.code_page = code_page;
        expect_screen(app.run({"CuSO4.5H2O", "3"}, how), message::copper_sulfate(), 0);
    }
}

TEST(Console, EveryKindOfText) {
    const auto app = install();
    expect_screen(app.run({"/?"}), message::usage_screen(), 2);
    expect_screen(app.run({"--help"}), message::usage_screen(), 2);
    expect_screen(app.run({"--version"}), message::version, 0);
    expect_screen(app.run({"Na2Tc", "2"}),
                  message::result("Na2Tc", "142.98") + message::no_stable_isotope,
                  0);
    expect_screen(app.run({"h2o"}), message::invalid_formula, 5);
}

// The UTF-8 faces: the console shows their UTF-8, from its wide-character
// path, as it shows the tool's own texts.
TEST(Console, TheListAndTheWorkingInUtf8) {
    const auto app = install();
    const std::string reason = "1文字目：「Xx」という元素記号はありません。";
    formasse_test::write_file(app.file("list.txt"), "Xx\n");
    expect_screen(app.run({"--list", "--json", "list.txt"}),
                  "{\"formula\":\"Xx\",\"status\":5,\"weight\":null,\"decimals\":1,\"normalized\":\"Xx\","
                  "\"no_stable_isotope\":false,\"note\":\"" + reason + "\",\"failure\":{\"cause\":\"unknown_symbol\","
                  "\"at\":0,\"length\":2,\"reason\":\"" + reason + "\"},\"slips\":[],\"working\":null}\n",
                  5);
    expect_screen(app.run({"--working", "-d", "3", "H2O"}),
                  "化学式：H2O\n"
                  "元素の原子量 → 小数点以下 3 桁に丸めた値 × 個数 = 積。\n"
                  "かっこと結晶水は、その和を丸めてから使います。\n"
                  "\n"
                  "  H   1.008 → 1.008 × 2 = 2.016\n"
                  "  O   15.999 → 15.999 × 1 = 15.999\n"
                  "  H2O の和 18.015 → 丸めて 18.015\n"
                  "\n"
                  "分子量／式量 18.015\n",
                  0);
}

// Characters of the ANSI code page that this test knows: the bytes in the
// code page and the character.
struct AnsiCharacters {
    std::string name_bytes;  // a file name with characters beyond ASCII
    std::string name;
    std::string wide_byte;   // one byte that becomes a three-byte UTF-8 character
    std::string wide;
};

bool known_code_page(AnsiCharacters& c) {
    switch (GetACP()) {
        case 932:  // 表 ends in 5C, a backslash on its own
            c = {"\x95\x5C\x83\x66\x81\x5B\x83\x5E.CSV", "表データ.CSV", "\xB1", "ｱ"};
            return true;
        case 1252:
            c = {"Jos\xE9.CSV", "José.CSV", "\x80", "€"};
            return true;
        default:
            return false;
    }
}

TEST(Console, ShowsTheDataPathAsTyped) {
    AnsiCharacters c;
    if (!known_code_page(c)) GTEST_SKIP() << "no cases for code page " << GetACP();
    const auto app = install();
    app.settings(formasse_test::settings_file("DataFile=" + c.name_bytes));
    expect_screen(app.run({"H2O"}), message::missing_file(c.name), 4);
}

// A message longer in UTF-8 than the 4096 bytes collected before they are
// written, with the cut at each place inside a three-byte character.
TEST(Console, ALongMessageArrivesWhole) {
    AnsiCharacters c;
    if (!known_code_page(c)) GTEST_SKIP() << "no cases for code page " << GetACP();
    const auto app = install();
    for (int shift = 0; shift < 3; ++shift) {
        SCOPED_TRACE(testing::Message() << "shifted by " << shift);
        std::string bytes(static_cast<std::size_t>(shift), 'x');
        std::string shown = bytes;
        for (int i = 0; i < 1800; ++i) {
            bytes += c.wide_byte;
            shown += c.wide;
        }
        // Longer than 499 bytes, so never opened: reported missing.
        app.settings(formasse_test::settings_file("DataFile=" + bytes));
        expect_screen(app.run({"H2O"}), message::missing_file(shown), 4);
    }
}

// Standard error on the console shows its Japanese the same way, here the
// report that standard output could not be written.
TEST(Console, StandardErrorShowsTheJapaneseWhateverItsCodePage) {
    const auto app = install();
    for (unsigned code_page : {437u, 65001u, 932u}) {
        SCOPED_TRACE(testing::Message() << "console code page " << code_page);
        ConsoleRun how;
        how.code_page = code_page;
        how.out_file = native(app.file("unwritable.txt"));
        how.out_unwritable = true;
        expect_screen(app.run({"CuSO4.5H2O", "3"}, how), message::output_failed, 6);
    }
}

TEST(Console, OutputRedirectedToAFileStaysShiftJis) {
    const auto app = install();
    ConsoleRun how;
    how.out_file = native(app.file("result.txt"));
    const ConsoleOutcome got = app.run({"CuSO4.5H2O", "3"}, how);
    EXPECT_EQ(got.screen, std::vector<std::string>{});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(formasse_test::read_file(how.out_file), formasse_test::console(message::copper_sulfate()));
}

}  // namespace
