// End-to-end: the built program, copied into a fresh directory with its
// own data and settings files, run with real arguments; standard output,
// standard error and the exit status are compared byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/test_support.h"

namespace {

using formasse_test::console;
using formasse_test::Outcome;
using formasse_test::TempDir;
using formasse_test::write_file;

const std::string invalid = console("化学式が不正です。\n");
const std::string bad_decimals = console("小数点以下の桁数は、０から６までです。\n");
const std::string bad_count = console("パラメータが不正です。\n");
const std::string overflow = "Floating point error: Overflow.\r\nAbnormal program termination\r\n";

std::string result_line(const std::string& formula, const std::string& weight) {
    return console("\n化学式：" + formula + "　　分子量／式量＝ " + weight + "\n");
}

std::string missing(const std::string& path) {
    return console("データ・ファイル ") + path + console(" がありません。\n");
}

// A directory holding a copy of the program and, unless told otherwise,
// the classic element data beside it.
struct Install {
    TempDir dir;
    std::string program = dir.file("formasse");

    Install() {
        std::filesystem::copy_file(FORMASSE_EXE, program);
        data(formasse_test::element_data(formasse_test::classic_weights));
    }
    void data(const std::string& bytes) { write_file(dir.file("ATOMDATA.CSV"), bytes); }
    void settings(const std::string& bytes) { write_file(dir.file("ATOMDATA.INI"), bytes); }
    Outcome run(std::vector<std::string> args, const std::string& cwd = "") {
        args.insert(args.begin(), program);
        return formasse_test::run_program(args, cwd.empty() ? dir.path : cwd);
    }
};

void expect_outcome(const Outcome& got, const std::string& out, int status,
                    const std::string& err = "") {
    EXPECT_EQ(got.out, out);
    EXPECT_EQ(got.err, err);
    EXPECT_EQ(got.status, status);
}

TEST(EndToEnd, PrintsTheResultLine) {
    Install app;
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"CuSO4.5H2O", "6"}, result_line("CuSO4.5H2O", "249.686005")},
        {{"CuSO4*5H2O"}, result_line("CuSO4*5H2O", "249.6")},
        {{"C6H12O6"}, result_line("C6H12O6", "180.0")},
        {{"[Cu(NH3)4]SO4", "0"}, result_line("[Cu(NH3)4]SO4", "228")},
        {{"Ca(OH)2", "abc"}, result_line("Ca(OH)2", "74")},  // no digits: 0 decimals
        {{"NaCl", "3x"}, result_line("NaCl", "58.443")},
        {{"NaCl", "+4"}, result_line("NaCl", "58.4425")},
        {{"NaCl", " 2"}, result_line("NaCl", "58.44")},
        {{"Na(Tc)"},
         result_line("Na(Tc)", "121.0") + console("\n　　ただし、安定同位体のない元素が含まれています。\n")},
    };
    for (const auto& c : cases) expect_outcome(app.run(c.args), c.out, 0);
}

TEST(EndToEnd, ASinglePrecisionResultPrintsItsExactValue) {
    Install app;
    app.data(formasse_test::element_data({{"H", "1.008"}, {"O", "15.999"}}));
    expect_outcome(app.run({"H2O", "3"}), result_line("H2O", "18.015"), 0);
    expect_outcome(app.run({"H2O", "6"}), result_line("H2O", "18.014999"), 0);
}

TEST(EndToEnd, WeighsWithTheShippedData) {
    Install app;
    std::filesystem::copy_file(FORMASSE_DATA, app.dir.file("ATOMDATA.CSV"),
                               std::filesystem::copy_options::overwrite_existing);
    expect_outcome(app.run({"CuSO4.5H2O", "3"}), result_line("CuSO4.5H2O", "249.677"), 0);
    // Rounded by hand: 6 x 12.01 + 12 x 1.01 + 6 x 16.00.
    expect_outcome(app.run({"C6H12O6", "2"}), result_line("C6H12O6", "180.18"), 0);
    expect_outcome(app.run({"UO2(NO3)2.6H2O", "2"}), result_line("UO2(NO3)2.6H2O", "502.17"), 0);
}

TEST(EndToEnd, ArgumentCountAndUsage) {
    Install app;
    expect_outcome(app.run({}), bad_count, 1);
    expect_outcome(app.run({"H2O", "1", "x"}), bad_count, 1);
    expect_outcome(app.run({"/?"}),
                   console("分子量・式量の計算をします。\n\n"
                           "FORMASSE  化学式　[精度]\n\n"
                           "  化学式  化学式を半角英数字で入力します。\n"
                           "          結晶水の区切りは、「.」または、「*」です。\n"
                           "  精度    精度を小数点以下の桁数で入力します（０から６まで）。\n"
                           "          省略した場合は、小数点以下一桁です。\n\n"
                           "                 formasse 1.0\n"
                           "                 原子量は元素データ・ファイル ATOMDATA.CSV から読みます。\n"),
                   2);
    // With a number of decimals, /? is just a formula.
    expect_outcome(app.run({"/?", "3"}), invalid, 5);
}

TEST(EndToEnd, DecimalsOutOfRange) {
    Install app;
    for (const char* d : {"7", "-1", "65542", "99999999999999999999999", "-99999999999999999999"}) {
        expect_outcome(app.run({"H2O", d}), bad_decimals, 3);
    }
}

TEST(EndToEnd, InvalidFormulas) {
    Install app;
    for (const std::string f : {"H2O.", ".H2O", "2H2O", "h2o", "(H2O", "NaCl.2.5H2O", "",
                                "H2O*H2O.H2O"}) {
        expect_outcome(app.run({f}), invalid, 5);
    }
    expect_outcome(app.run({std::string(599, 'H'), "0"}), result_line(std::string(599, 'H'), "599"), 0);
    expect_outcome(app.run({std::string(600, 'H')}), invalid, 5);
    expect_outcome(app.run({std::string(299, '(') + "H" + std::string(299, ')')}),
                   result_line(std::string(299, '(') + "H" + std::string(299, ')'), "1.0"), 0);
}

TEST(EndToEnd, OverflowStops) {
    Install app;
    expect_outcome(app.run({"H" + std::string(40, '9')}), "", 3, overflow);
    expect_outcome(app.run({"H2O." + std::string(400, '9') + "H2O"}), "", 3, overflow);
    app.data(formasse_test::element_data({{"H", "1e39"}}));
    expect_outcome(app.run({"H"}), "", 3, overflow);
}

TEST(EndToEnd, MissingDataFile) {
    Install app;
    std::filesystem::remove(app.dir.file("ATOMDATA.CSV"));
    const std::string path = app.dir.file("ATOMDATA.CSV");
    expect_outcome(app.run({"H2O"}), missing(path), 4);
    {
        SCOPED_TRACE("the data file is checked first");
        expect_outcome(app.run({"h2o."}), missing(path), 4);
    }
    {
        SCOPED_TRACE("the decimals before the data file");
        expect_outcome(app.run({"H2O", "9"}), bad_decimals, 3);
    }

    std::filesystem::create_directory(path);
    {
        SCOPED_TRACE("a directory is no data file");
        expect_outcome(app.run({"H2O"}), missing(path), 4);
    }
}

TEST(EndToEnd, SettingsFileNamesTheDataFile) {
    Install app;
    std::filesystem::create_directory(app.dir.file("sub"));
    write_file(app.dir.file("sub/E.CSV"), formasse_test::element_data({{"H", "2.5"}, {"O", "16"}}));
    std::string lines;
    for (int i = 1; i <= 10; ++i) lines += "Key" + std::to_string(i) + "=unused\r\n";

    app.settings(lines + "DataFile=" + app.dir.file("sub/E.CSV") + "\r\nKey12=x\r\n");
    expect_outcome(app.run({"H2O"}), result_line("H2O", "21.0"), 0);

    // A relative path is taken from the current directory.
    app.settings(lines + "DataFile=sub/E.CSV\r\n");
    expect_outcome(app.run({"H2O"}), result_line("H2O", "21.0"), 0);
    TempDir elsewhere;
    expect_outcome(app.run({"H2O"}, elsewhere.path), missing("sub/E.CSV"), 4);

    app.settings(lines + "DataFile=\r\n");
    expect_outcome(app.run({"H2O"}), missing(""), 4);

    app.settings(lines + "no path on this line\r\n");
    expect_outcome(app.run({"H2O"}), result_line("H2O", "18.0"), 0);
}

TEST(EndToEnd, DataFileLinesAsRead) {
    Install app;
    // Hydrogen's line of 497 characters leaves its line feed to helium's
    // slot, and lithium gets helium's line.
    std::string h = "1,H,,,,,1.5," + std::string(485, 'x');
    app.data("header\r\n" + h + "\r\n2,He,,,,,4.0\r\n3,Li,,,,,6.9\r\n");
    expect_outcome(app.run({"H"}), result_line("H", "1.5"), 0);
    expect_outcome(app.run({"He"}), invalid, 5);
    expect_outcome(app.run({"Li"}), result_line("Li", "4.0"), 0);

    app.data(formasse_test::element_data(formasse_test::classic_weights, 8));
    expect_outcome(app.run({"H2O"}), result_line("H2O", "18.0"), 0);
    {
        SCOPED_TRACE("only 8 element lines");
        expect_outcome(app.run({"NaCl"}), invalid, 5);
    }

    app.data("No,Symbol,Name,English,Group,Period,7.5\r\n");
    {
        SCOPED_TRACE("the header stays in hydrogen's slot");
        expect_outcome(app.run({"H"}), result_line("H", "7.5"), 0);
    }
}

TEST(EndToEnd, FindsItsDataThroughASymbolicLink) {
    Install app;
    TempDir bin;
    std::filesystem::create_symlink(app.program, bin.file("formasse"));
    Outcome got = formasse_test::run_program({bin.file("formasse"), "H2O"}, bin.path);
    expect_outcome(got, result_line("H2O", "18.0"), 0);
}

}  // namespace
