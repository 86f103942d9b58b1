// End-to-end runs of the list face (formasse --list): the built program
// in a fresh directory with its own data, given lists as files and on
// standard input, its rows, messages and statuses compared byte for byte
// with what a single run of each formula prints. Runs the Windows build
// under Wine as the rest of the suite does (FORMASSE_EXE, FORMASSE_RUNNER).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/expected.h"
#include "support/install.h"
#include "support/process.h"
#include "support/random_formulas.h"
#include "support/test_support.h"

namespace {

using namespace formasse_test;

struct Target {
    std::string exe;
    std::vector<std::string> runner;
    bool windows;
};

const Target& target() {
    static const Target t = [] {
        Target t;
        const char* exe = std::getenv("FORMASSE_EXE");
        t.exe = exe != nullptr && *exe != '\0' ? exe : FORMASSE_EXE;
        const char* runner = std::getenv("FORMASSE_RUNNER");
        t.runner = words(runner != nullptr ? runner : FORMASSE_EMULATOR);
        t.windows = t.exe.size() > 4 && t.exe.compare(t.exe.size() - 4, 4, ".exe") == 0;
        return t;
    }();
    return t;
}

Installation<PipeRunner> install() {
    return {{target().runner}, target().exe, target().windows ? "formasse.exe" : "formasse",
            element_data(classic_weights)};
}

// The program run with args and input as its standard input, in its own
// directory (through a shell, which makes the file standard input).
Outcome run_with_input(const Installation<PipeRunner>& app, const std::vector<std::string>& args,
                       const std::string& input) {
    write_file(app.file("stdin.txt"), input);
    std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$@\" < stdin.txt", "sh"};
    command.insert(command.end(), target().runner.begin(), target().runner.end());
    command.push_back(app.program);
    command.insert(command.end(), args.begin(), args.end());
    return run_program(command, app.dir);
}

// The weight a single run prints for formula, from its result line ("" for
// none): the bytes between "＝ " in Shift_JIS and the line end.
std::string single_weight(const Installation<PipeRunner>& app, const std::string& formula,
                          const std::string& decimals) {
    Outcome o = app.run({formula, decimals});
    // Status 1 with nothing written is no answer of the program, which
    // always says why it gives 1: Wine, now and then, fails to start it.
    if (o.status == 1 && o.out.empty()) o = app.run({formula, decimals});
    const std::size_t equals = o.out.find("\x81\x81 ");
    EXPECT_TRUE(o.status == 0 || o.status == 5) << "a single run of " << formula << ": status " << o.status << ", "
                                                 << o.out << o.err;
    if (o.status != 0 || equals == std::string::npos) return "";
    return o.out.substr(equals + 3, o.out.find("\r\n", equals) - equals - 3);
}

struct Row {
    std::string formula, weight, note;
};

std::vector<Row> rows_of(const std::string& out) {
    std::vector<Row> rows;
    EXPECT_TRUE(out.empty() || out.back() == '\n') << "every row ends in LF";
    std::size_t at = 0;
    while (at < out.size()) {
        std::size_t lf = out.find('\n', at);
        if (lf == std::string::npos) lf = out.size();
        const std::string line = out.substr(at, lf - at);
        at = lf + 1;
        EXPECT_EQ(line.find('\r'), std::string::npos) << "no CR: " << line;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || line.find('\t', tab2 + 1) != std::string::npos) {
            ADD_FAILURE() << "not three columns: " << line;
            continue;
        }
        rows.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
    }
    return rows;
}

TEST(List, RowsWeighAsSingleRunsOfTheSameFormula) {
    const auto app = install();
    std::filesystem::copy_file(FORMASSE_DATA, app.file("ATOMDATA.CSV"),
                               std::filesystem::copy_options::overwrite_existing);
    std::mt19937 rng(4242);
    std::vector<std::string> formulas = {"CuSO4.5H2O", "CuSO4*5H2O", "[Cu(NH3)4]SO4", "Na(Tc)", "Xx", "2H2O",
                                         "H2O.", "(H2O", std::string(599, 'H'), std::string(600, 'H'),
                                         std::string(299, '(') + "H" + std::string(299, ')'),
                                         "UO2(NO3)2.6H2O", "CUSO4", "H05", "Ca(0H)2", "Mt", "NaOg"};
    for (int i = 0; i < 40; ++i) formulas.push_back(random_formula(rng, true));
    std::string list;
    for (const std::string& f : formulas) list += f + "\n";
    write_file(app.file("list.txt"), list);
    for (const char* decimals : {"0", "3", "6"}) {
        SCOPED_TRACE(decimals);
        const Outcome o = app.run({"--list", "-d", decimals, "list.txt"});
        EXPECT_EQ(o.err, "");
        const std::vector<Row> rows = rows_of(o.out);
        ASSERT_EQ(rows.size(), formulas.size());
        int status = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(formulas[i]);
            EXPECT_EQ(rows[i].formula, formulas[i]);
            const std::string single = single_weight(app, formulas[i], decimals);
            EXPECT_EQ(rows[i].weight, single);
            if (single.empty() && status == 0) status = 5;
        }
        EXPECT_EQ(o.status, status);
    }
}

TEST(List, MalformedLists) {
    const auto app = install();
    const std::string h2o = single_weight(app, "H2O", "1");
    const std::string nacl = single_weight(app, "NaCl", "1");
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string long_line(70000, 'H');
    // The formula column, the weight column, and whether there is a note.
    struct Expected {
        std::string formula, weight;
        bool note;
    };
    const struct {
        const char* what;
        std::string input;
        std::vector<Expected> rows;
        int status;
    } cases[] = {
        {"empty input", "", {}, 0},
        {"blank lines only", "\n\r\n \t\n\xE3\x80\x80\n", {}, 0},
        {"a byte order mark only", "\xEF\xBB\xBF", {}, 0},
        {"no line end after the last row", "H2O\nNaCl", {{"H2O", h2o, false}, {"NaCl", nacl, false}}, 0},
        {"CR LF and a byte order mark", "\xEF\xBB\xBFH2O\r\nNaCl\r\n", {{"H2O", h2o, false}, {"NaCl", nacl, false}}, 0},
        {"blank lines between", "\nH2O\n\n  \nNaCl\n\n", {{"H2O", h2o, false}, {"NaCl", nacl, false}}, 0},
        {"a row too long for a formula", "H2O\n" + std::string(600, 'H') + "\nNaCl\n",
         {{"H2O", h2o, false}, {std::string(600, 'H'), "", true}, {"NaCl", nacl, false}}, 5},
        {"a row too long for the reader", "H2O\n" + long_line + "\nNaCl\n",
         {{"H2O", h2o, false}, {std::string(65536, 'H'), "", true}, {"NaCl", nacl, false}}, 5},
        {"NUL bytes", std::string("H2\0O\nNaCl\n", 10),
         {{"H2\xE2\x90\x80O", "", true}, {"NaCl", nacl, false}}, 5},
        {"a tab and a CR inside a row", "H2O\tNaCl\nH2O\rx\n",
         {{"H2O\xE2\x90\x89NaCl", "", true}, {"H2O\xE2\x90\x8Dx", "", true}}, 5},
        {"invalid UTF-8", "H2O\xFF\n\xC0\xAF\nNaCl\n",
         {{"H2O" + replacement, "", true}, {replacement + replacement, "", true}, {"NaCl", nacl, false}}, 5},
        {"Shift_JIS", "\x82\x67\x82\x51\x82\x6E\n\x89\xBB\x8Aw\x8E\xAE\nNaCl\n",
         {{replacement + "g" + replacement + "Q" + replacement + "n", "", true},
          {replacement + replacement + replacement + "w" + replacement + replacement, "", true},
          {"NaCl", nacl, false}},
         5},
        {"an overflow ends its row only", "H" + std::string(40, '9') + "\nNaCl\nXx\n",
         {{"H" + std::string(40, '9'), "", true}, {"NaCl", nacl, false}, {"Xx", "", true}}, 3},
        {"the first failing row's status", "Xx\nH" + std::string(40, '9') + "\n",
         {{"Xx", "", true}, {"H" + std::string(40, '9'), "", true}}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(app.file("list.txt"), c.input);
        for (bool on_standard_input : {false, true}) {
            SCOPED_TRACE(on_standard_input ? "standard input" : "a file");
            const Outcome o = on_standard_input ? run_with_input(app, {"--list"}, c.input)
                                                : app.run({"--list", "list.txt"});
            EXPECT_EQ(o.status, c.status);
            EXPECT_EQ(o.err, "");
            EXPECT_TRUE(formasse_test::is_utf8(o.out)) << "the output is UTF-8 whatever the input";
            const std::vector<Row> rows = rows_of(o.out);
            ASSERT_EQ(rows.size(), c.rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].formula, c.rows[i].formula) << "row " << i;
                EXPECT_EQ(rows[i].weight, c.rows[i].weight) << "row " << i;
                EXPECT_EQ(!rows[i].note.empty(), c.rows[i].note) << "row " << i << ": " << rows[i].note;
            }
        }
    }
}

TEST(List, AMillionRows) {
    const auto app = install();
    const std::vector<std::string> formulas = {"H2O", "NaCl", "CuSO4.5H2O", "Xx", "Ca(OH)2"};
    std::vector<std::string> weights;
    for (const std::string& f : formulas) weights.push_back(single_weight(app, f, "2"));
    std::string list;
    for (int i = 0; i < 1000000; ++i) list += formulas[static_cast<std::size_t>(i) % formulas.size()] + "\n";
    write_file(app.file("list.txt"), list);
    const Outcome o = app.run({"--list", "--decimals=2", "list.txt"});
    EXPECT_EQ(o.status, 5);
    const std::vector<Row> rows = rows_of(o.out);
    ASSERT_EQ(rows.size(), 1000000u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t k = i % formulas.size();
        if (rows[i].formula != formulas[k] || rows[i].weight != weights[k]) {
            ADD_FAILURE() << "row " << i << ": " << rows[i].formula << " " << rows[i].weight;
            break;
        }
    }
}

TEST(List, FilesAndStandardInputInTheirOrder) {
    const auto app = install();
    write_file(app.file("a.txt"), "H2O\n");
    write_file(app.file("b.txt"), "NaCl\n");
    const Outcome o = run_with_input(app, {"--list", "b.txt", "-", "a.txt", "--", "-"}, "Ca\n");
    EXPECT_EQ(o.status, 0);
    std::vector<std::string> order;
    for (const Row& r : rows_of(o.out)) order.push_back(r.formula);
    // Standard input is read once: the second "-" finds it at its end.
    EXPECT_EQ(order, (std::vector<std::string>{"NaCl", "Ca", "H2O"}));

    // A file that cannot be read is told on standard error, and the others
    // are weighed all the same.
    const Outcome missing = app.run({"--list", "none.txt", "a.txt"});
    EXPECT_EQ(missing.status, 8);
    EXPECT_EQ(rows_of(missing.out).size(), 1u);
    EXPECT_EQ(missing.err, "formasse: none.txt: 開けません。\n");
    const Outcome directory = app.run({"--list", "a.txt", "."});
    EXPECT_EQ(directory.status, 8);
    EXPECT_EQ(rows_of(directory.out).size(), 1u);
}

TEST(List, OptionsAndTheirFaults) {
    const auto app = install();
    write_file(app.file("list.txt"), "NaCl\n");
    const std::string decimals_message = message::decimals;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--list", "-d", "2.5", "list.txt"},
             {"--list", "-d3x", "list.txt"},
             {"--list", "--decimals=", "list.txt"},
             {"--list", "--decimals=7", "list.txt"},
             {"--list", "-d", "-1", "list.txt"},
             {"--list", "list.txt", "-d"}}) {
        SCOPED_TRACE(args[1]);
        const Outcome o = app.run(args);
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, decimals_message) << "the decimals' own message, in UTF-8";
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--list", "-d", "3", "list.txt"},
             {"--list", "-d3", "list.txt"},
             {"--list", "--decimals=3", "list.txt"},
             {"--list", "list.txt", "--decimals", "3"}}) {
        const Outcome o = app.run(args);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out, "NaCl\t" + single_weight(app, "NaCl", "3") + "\t\n");
    }
    const Outcome unknown = app.run({"--list", "--jsn", "list.txt"});
    EXPECT_EQ(unknown.status, 7);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "formasse: 知らないオプションです: --jsn\n使い方は formasse --list --help で表示します。\n");

    const Outcome help = app.run({"--list", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("使い方: formasse --list", 0), 0u) << help.out;
    EXPECT_TRUE(formasse_test::is_utf8(help.out));
    EXPECT_EQ(help.out.find('\r'), std::string::npos);
}

TEST(List, AMissingDataFileEndsTheRunBeforeAnyRow) {
    const auto app = install();
    std::filesystem::remove(app.file("ATOMDATA.CSV"));
    const Outcome o = run_with_input(app, {"--list"}, "H2O\nNaCl\n");
    EXPECT_EQ(o.status, 4);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("データ・ファイル ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find("ATOMDATA.CSV がありません。\n"), std::string::npos) << o.err;
    // The decimals are checked first, as a single run checks them.
    EXPECT_EQ(run_with_input(app, {"--list", "-d", "9"}, "H2O\n").status, 3);
}

}  // namespace

namespace {

// The columns a line takes at most on a terminal: a character that is not
// ASCII is counted two, as a Japanese terminal may show any of them.
std::size_t widest(const std::string& text) {
    std::size_t widest_line = 0, line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '\n') {
            widest_line = std::max(widest_line, line);
            line = 0;
        } else if (b < 0x80) {
            ++line;
        } else if ((b & 0xC0) != 0x80) {
            line += 2;
        }
    }
    return std::max(widest_line, line);
}

TEST(Working, EndsInTheSingleRunsWeightAndFitsEightyColumns) {
    const auto app = install();
    std::filesystem::copy_file(FORMASSE_DATA, app.file("ATOMDATA.CSV"),
                               std::filesystem::copy_options::overwrite_existing);
    std::mt19937 rng(77);
    std::vector<std::string> formulas = {"CuSO4.5H2O", "K4[Fe(CN)6].3H2O", "Na2CO3*10H2O.H2O", "Na(Tc)",
                                         std::string(299, '(') + "H" + std::string(299, ')'),
                                         "H" + std::string(30, '9'), "C257H383N65O77S6"};
    for (int i = 0; i < 20; ++i) formulas.push_back(random_formula(rng, false));
    for (const std::string& f : formulas) {
        for (const char* decimals : {"0", "3", "6"}) {
            SCOPED_TRACE(f + " at " + decimals);
            const Outcome o = app.run({"--working", "-d", decimals, f});
            const std::string single = single_weight(app, f, decimals);
            if (single.empty()) {
                EXPECT_EQ(o.status, 5);
                continue;
            }
            EXPECT_EQ(o.status, 0);
            EXPECT_EQ(o.err, "");
            EXPECT_TRUE(formasse_test::is_utf8(o.out));
            EXPECT_EQ(o.out.find('\r'), std::string::npos);
            EXPECT_NE(o.out.find("\n分子量／式量 " + single + "\n"), std::string::npos) << o.out;
            // The formula's own line wraps at 80 columns too, but counts
            // its characters as they are; it is ASCII here.
            EXPECT_LE(widest(o.out), 80u) << o.out;
        }
    }
}

TEST(Working, FailuresAndUsage) {
    const auto app = install();
    const Outcome unclosed = app.run({"--working", "Ca(OH"});
    EXPECT_EQ(unclosed.status, 5);
    EXPECT_EQ(unclosed.out, "");
    EXPECT_EQ(unclosed.err, "3文字目：この「(」を閉じる「)」がありません。\n");
    const Outcome overflow = app.run({"--working", "H" + std::string(40, '9')});
    EXPECT_EQ(overflow.status, 3);
    EXPECT_EQ(overflow.out, "");
    EXPECT_EQ(overflow.err, "数が大きすぎて計算できません（個数・係数か原子量が、単精度で表せる範囲を超えました）。\n");

    const std::string see_usage = "使い方は formasse --working --help で表示します。\n";
    const Outcome none = app.run({"--working"});
    EXPECT_EQ(none.status, 7);
    EXPECT_EQ(none.err, "formasse: --working には化学式を1つ与えます。\n" + see_usage);
    EXPECT_EQ(app.run({"--working", "H2O", "NaCl"}).status, 7);
    const Outcome json = app.run({"--working", "--json", "H2O"});
    EXPECT_EQ(json.status, 7);
    EXPECT_EQ(json.err, "formasse: 知らないオプションです: --json\n" + see_usage);
    const Outcome decimals = app.run({"--working", "-d", "3x", "H2O"});
    EXPECT_EQ(decimals.status, 3);
    EXPECT_EQ(decimals.err, message::decimals);
    const Outcome help = app.run({"--working", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("使い方: formasse --working", 0), 0u) << help.out;
    EXPECT_LE(widest(help.out), 80u);
    EXPECT_LE(widest(app.run({"--list", "-h"}).out), 80u);

    std::filesystem::remove(app.file("ATOMDATA.CSV"));
    const Outcome missing = app.run({"--working", "H2O"});
    EXPECT_EQ(missing.status, 4);
    EXPECT_EQ(missing.out, "");
}

// A line that fills the 80 columns exactly fits, and stays whole.
TEST(Working, ALineOfEightyColumnsStaysWhole) {
    const auto app = install();
    std::filesystem::copy_file(FORMASSE_DATA, app.file("ATOMDATA.CSV"),
                               std::filesystem::copy_options::overwrite_existing);
    const Outcome o = app.run({"--working", "-d", "6", "C77777777777777H2"});
    EXPECT_EQ(o.status, 0);
    const std::string line = "  C77777777777777H2 の和 934188874203136.000000 → 丸めて 934188874203136.000000\n";
    EXPECT_EQ(widest(line), 80u);
    EXPECT_NE(o.out.find("\n" + line), std::string::npos) << o.out;
}

// Past the fifth level the working indents no deeper and says how deep
// each level is instead: the whole formula is the first, each group one
// level more.
TEST(Working, LevelsPastTheFifthSayHowDeepTheyAre) {
    const auto app = install();
    std::filesystem::copy_file(FORMASSE_DATA, app.file("ATOMDATA.CSV"),
                               std::filesystem::copy_options::overwrite_existing);
    const Outcome o = app.run({"--working", "((((((((H))))))))"});
    EXPECT_EQ(o.status, 0);
    std::vector<std::string> notes;
    const std::string open = "の中（", close = " 段目）\n";
    for (std::size_t at = o.out.find(open); at != std::string::npos; at = o.out.find(open, at + 1)) {
        const std::size_t end = o.out.find(close, at);
        ASSERT_NE(end, std::string::npos) << o.out;
        notes.push_back(o.out.substr(at + open.size(), end - at - open.size()));
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"6", "7", "8", "9"})) << o.out;
}

// The textbook's notation in the argument: UTF-8 on Linux, the ANSI code
// page on Windows (932 under a Japanese locale; 1252 has no "・").
TEST(Working, ReadsTheTextbooksNotation) {
    const char* lang = std::getenv("LANG");
    if (target().windows && (lang == nullptr || std::strncmp(lang, "ja_JP", 5) != 0)) {
        GTEST_SKIP() << "code page 1252 cannot carry the formula";
    }
    const auto app = install();
    const Outcome o = app.run({"--working", "-d", "3", "CuSO4・5H2O"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind("化学式：CuSO4・5H2O\n読み替え：CuSO4.5H2O\n", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("\n分子量／式量 " + single_weight(app, "CuSO4.5H2O", "3") + "\n"), std::string::npos);
}

}  // namespace

namespace {

// ---- The end-to-end table -------------------------------------------

// A JSON string of the table at text[at] (its opening quote): the table
// escapes quotes, backslashes and control characters alone.
bool read_json_string(const std::string& text, std::size_t& at, std::string& out) {
    if (at >= text.size() || text[at] != '"') return false;
    out.clear();
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] != '\\') {
            out += text[at];
        } else if (text[at + 1] == 'u') {
            out += static_cast<char>(std::stoi(text.substr(at + 2, 4), nullptr, 16));
            at += 5;
        } else {
            out += text[++at];
        }
    }
    ++at;
    return true;
}

bool json_string_field(const std::string& line, const std::string& key, std::string& out) {
    std::size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return false;
    at += key.size() + 3;
    return read_json_string(line, at, out);
}

// The table's run of one formula at some decimals, as a single run: its
// arguments, its data file and the weight it printed ("" for none).
struct TableRun {
    std::string formula, decimals, data, weight;
};

// The runs of the table that a list can make too: a formula, and decimals
// a list takes (digits 0 to 6), with a data file beside the program and no
// settings file, in its own directory. A formula that the notation would
// read otherwise (blanks, bytes beyond ASCII) or that a list reads as
// more than one line is left out.
void add_table_runs(const std::string& path, std::vector<TableRun>& runs) {
    const std::string table = read_file(path);
    std::size_t at = 0;
    while (at < table.size()) {
        std::size_t lf = table.find('\n', at);
        if (lf == std::string::npos) lf = table.size();
        const std::string line = table.substr(at, lf - at);
        at = lf + 1;
        std::size_t a = line.find("\"args\":[");
        if (a == std::string::npos) continue;
        a += 8;
        std::vector<std::string> args;
        std::string arg;
        while (read_json_string(line, a, arg)) {
            args.push_back(arg);
            if (line[a] == ',') ++a;
        }
        if (line[a] != ']' || args.empty() || args.size() > 2) continue;
        TableRun run{args[0], args.size() == 2 ? args[1] : "1", "", ""};
        bool plain = !run.formula.empty() && run.formula[0] != '-' && run.formula[0] != '/';
        for (char c : run.formula) plain = plain && c > ' ' && c < 0x7F;
        plain = plain && run.decimals.size() == 1 && run.decimals[0] >= '0' && run.decimals[0] <= '6';
        plain = plain && line.find("\"settings\":false") != std::string::npos &&
                line.find("\"cwd_is_program_dir\":true") != std::string::npos &&
                line.find("\"output\":\"captured\"") != std::string::npos &&
                json_string_field(line, "data", run.data);
        std::string out;
        if (!plain || !json_string_field(line, "out", out)) continue;
        const std::size_t equals = out.find("＝ ");
        if (line.find("\"status\":0,") != std::string::npos && equals != std::string::npos) {
            run.weight = out.substr(equals + std::strlen("＝ "), out.find("\r\n", equals) - equals - std::strlen("＝ "));
        } else if (line.find("\"status\":5,") == std::string::npos) {
            continue;  // an overflow, a missing data file: no row to compare
        }
        runs.push_back(run);
    }
}

// The runs of every file of the table (one a process of the suite).
std::vector<TableRun> table_runs(const std::string& dir) {
    std::vector<TableRun> runs;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("cases", 0) == 0 && entry.path().extension() == ".jsonl") add_table_runs(entry.path().string(), runs);
    }
    return runs;
}

// Every run of the end-to-end table that a list can make gives the row
// the weight the run printed, with the run's own data file. The table is
// the one the suite writes (FORMASSE_CASE_TABLE names its directory; ctest
// runs this after the suite has written it); without it there is nothing
// to check.
TEST(ListOfTheTable, RowsWeighAsTheTablesRuns) {
    const char* table = std::getenv("FORMASSE_CASE_TABLE");
    if (table == nullptr || *table == '\0') GTEST_SKIP() << "no table of cases named";
    const std::string dir = std::string(table) + "/";
    const std::vector<TableRun> runs = table_runs(table);
    ASSERT_GT(runs.size(), 50u) << "the table holds the suite's runs";
    const auto app = install();
    std::size_t weighed = 0;
    for (const TableRun& run : runs) {
        SCOPED_TRACE(run.formula + " at " + run.decimals + " with " + run.data);
        app.data(read_file(dir + run.data));
        write_file(app.file("list.txt"), run.formula + "\n");
        const Outcome o = app.run({"--list", "-d", run.decimals, "list.txt"});
        const std::vector<Row> rows = rows_of(o.out);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].weight, run.weight);
        EXPECT_EQ(o.status, run.weight.empty() ? 5 : 0);
        weighed += !run.weight.empty();
    }
    EXPECT_GT(weighed, 20u);
}

}  // namespace
