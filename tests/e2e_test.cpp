// End-to-end: the built program, copied into a fresh directory with its
// own data and settings files, run with real arguments; standard output,
// standard error and the exit status are compared byte for byte.
//
// The same cases run the Windows build under Wine: FORMASSE_EXE names the
// program (a name ending in .exe is a Windows program) and FORMASSE_RUNNER
// the command that runs it, by its full path, such as /usr/lib/wine/wine64.
// Without them the suite runs the program it was built with, through
// FORMASSE_EMULATOR when that is built for a processor this system cannot
// run (qemu-user).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/expected.h"
#include "support/install.h"
#include "support/test_support.h"

namespace {

// The suites' shared support: the expected texts, the installation, the
// test files.
using namespace formasse_test;

const std::string bad_decimals = console(message::decimals);
const std::string bad_count = console(message::argument_count);

struct Target {
    std::string exe;
    std::vector<std::string> runner;
    bool windows;
    // Windows: the ANSI code page, which Wine takes from the locale. The
    // suite knows two: 932 for Japanese, 1252 for C and every other.
    const char* code_page;
};

const Target& target() {
    static const Target t = [] {
        Target t;
        const char* exe = std::getenv("FORMASSE_EXE");
        t.exe = exe != nullptr && *exe != '\0' ? exe : FORMASSE_EXE;
        const char* runner = std::getenv("FORMASSE_RUNNER");
        t.runner = formasse_test::words(runner != nullptr ? runner : FORMASSE_EMULATOR);
        t.windows = t.exe.size() > 4 && t.exe.compare(t.exe.size() - 4, 4, ".exe") == 0;
        const char* locale = std::setlocale(LC_CTYPE, "");
        t.code_page = locale != nullptr && std::strncmp(locale, "ja_JP", 5) == 0 ? "CP932" : "CP1252";
        std::setlocale(LC_CTYPE, "C");
        return t;
    }();
    return t;
}

// The sanitized build's programs carry a runtime that writes its own
// warnings on standard error; the suite is built with the same flags.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized_build = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized_build = true;
#else
constexpr bool sanitized_build = false;
#endif
#else
constexpr bool sanitized_build = false;
#endif

// Whether a file name can reach the Windows program (Linux takes any).
bool has_native_form(const std::string& utf8) {
    if (!target().windows) return true;
    try {
        formasse_test::from_utf8(utf8, target().code_page);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// A path as the program sees it: itself on Linux; on Windows the drive Z:
// that Wine gives to /, backslashes, in the ANSI code page.
std::string seen(const std::string& path) {
    if (!target().windows) return path;
    std::string dos = path[0] == '/' ? "Z:" + path : path;
    for (char& c : dos) {
        if (c == '/') c = '\\';
    }
    return formasse_test::from_utf8(dos, target().code_page);
}

// The file name of a program called base in an installation.
std::string program_name(const std::string& base = "formasse") {
    return target().windows ? base + ".exe" : base;
}

// Runs program (a path on this system) as the target platform runs it.
Outcome run_as_user(const std::string& program, const std::vector<std::string>& args,
                    const std::string& cwd) {
    std::vector<std::string> command = target().runner;
    command.push_back(program);
    command.insert(command.end(), args.begin(), args.end());
    return formasse_test::run_program(command, cwd);
}

// A fresh directory (or a subdirectory made in one) holding a copy of the
// program and the classic element data beside it, run as the target
// system runs it.
Installation<PipeRunner> install(const std::string& subdir = "", const std::string& name = "formasse") {
    return {{target().runner}, target().exe, program_name(name), element_data(classic_weights), subdir};
}

TEST(EndToEnd, PrintsTheResultLine) {
    const auto app = install();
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
         result_line("Na(Tc)", "121.0") + console(message::no_stable_isotope)},
    };
    for (const auto& c : cases) expect_outcome(app.run(c.args), c.out, 0);
}

TEST(EndToEnd, ASinglePrecisionResultPrintsItsExactValue) {
    const auto app = install();
    app.data(formasse_test::element_data({{"H", "1.008"}, {"O", "15.999"}}));
    expect_outcome(app.run({"H2O", "3"}), result_line("H2O", "18.015"), 0);
    expect_outcome(app.run({"H2O", "6"}), result_line("H2O", "18.014999"), 0);

    // Halves to even: the float nearest 2097152.2 is 2097152.25.
    app.data(formasse_test::element_data({{"H", "2097152.2"}}));
    expect_outcome(app.run({"H"}), result_line("H", "2097152.2"), 0);
    // Every digit of a large value is exact, none padded with zeros.
    app.data(formasse_test::element_data({{"H", "1e38"}}));
    expect_outcome(app.run({"H", "0"}), result_line("H", "99999996802856924650656260769173209088"), 0);
}

TEST(EndToEnd, EveryStepIsComputedInExtendedPrecision) {
    const auto app = install();
    // 3611114389 x 0.000001 lies just above a midpoint between two floats;
    // rounded to 53 bits first (a double), it would print 3611.114258.
    app.data(formasse_test::element_data({{"H", "0.000001"}}));
    expect_outcome(app.run({"H3611114389", "6"}), result_line("H3611114389", "3611.114502"), 0);

    // A single-precision store kept unrounded in a register would print
    // 28.010401.
    app.data(formasse_test::element_data(formasse_test::classic_weights));
    expect_outcome(app.run({"CO", "6"}), result_line("CO", "28.010399"), 0);
}

TEST(EndToEnd, WeighsWithTheShippedData) {
    const auto app = install();
    std::filesystem::copy_file(FORMASSE_DATA, app.file("ATOMDATA.CSV"),
                               std::filesystem::copy_options::overwrite_existing);
    expect_outcome(app.run({"CuSO4.5H2O", "3"}), console(message::copper_sulfate()), 0);
    // Rounded by hand: 6 x 12.01 + 12 x 1.01 + 6 x 16.00.
    expect_outcome(app.run({"C6H12O6", "2"}), result_line("C6H12O6", "180.18"), 0);
    expect_outcome(app.run({"UO2(NO3)2.6H2O", "2"}), result_line("UO2(NO3)2.6H2O", "502.17"), 0);

    // Steps with more than 64 bits (binary128, as long double is on
    // aarch64) keep a remainder that moves a tie in the last float place.
    const std::string deep = "Cr10.10S5Ra[Fe][Si9Er00([Zn12]1Sn99999999999999999999)]10.Pm1Al0";
    expect_outcome(app.run({deep, "4"}),
                   result_line(deep, "1187100006726105030459392.0000") + console(message::no_stable_isotope),
                   0);
}

// The rules the README gives for formulas, with the shipped data.
TEST(EndToEnd, FormulasAsTheReadmeTellsThem) {
    const auto app = install();
    std::filesystem::copy_file(FORMASSE_DATA, app.file("ATOMDATA.CSV"),
                               std::filesystem::copy_options::overwrite_existing);
    // Case matters: C, U, S and O4, 12.011 + 238.029 + 32.060 + 4 x 15.999.
    expect_outcome(app.run({"CUSO4", "3"}), result_line("CUSO4", "346.096"), 0);
    // A count may begin with 0; a group's contents and a water part may not.
    expect_outcome(app.run({"H05", "3"}), result_line("H05", "5.040"), 0);
    for (const char* f : {"Ca(0H)2", "CuSO4.05H2O", "CuSO4*0H2O", "H0"}) {
        SCOPED_TRACE(f);
        expect_outcome(app.run({f}), invalid_formula_output, 5);
    }
    // The elements 1 to 109: Mt is the last, with no stable isotope.
    expect_outcome(app.run({"Mt", "3"}), result_line("Mt", "278.000") + console(message::no_stable_isotope), 0);
    for (const char* f : {"Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og", "NaOg"}) {
        SCOPED_TRACE(f);
        expect_outcome(app.run({f}), invalid_formula_output, 5);
    }
}

TEST(EndToEnd, ArgumentCountAndUsage) {
    const auto app = install();
    expect_outcome(app.run({}), bad_count, 1);
    expect_outcome(app.run({"H2O", "1", "x"}), bad_count, 1);
    expect_outcome(app.run({"/?"}),
                   console(message::usage_screen()),
                   2);
    // With a number of decimals, /? is just a formula.
    expect_outcome(app.run({"/?", "3"}), invalid_formula_output, 5);
}

// A shell's conventions beside the DOS-style "/?", each only alone, as
// "/?" is; anything else beginning with '-' is a formula, and not a valid
// one.
TEST(EndToEnd, HelpAndVersion) {
    const auto app = install();
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        expect_outcome(app.run({help}), console(message::usage_screen()), 2);
        expect_outcome(app.run({help, "3"}), invalid_formula_output, 5);
    }
    // The version CMake gives the project and the package, one line with a
    // plain line feed, as a script's $(formasse --version) compares it.
    expect_outcome(app.run({"--version"}), message::version, 0);
    expect_outcome(app.run({"--version", "3"}), invalid_formula_output, 5);
    EXPECT_NE(message::usage_screen().find(message::version), std::string::npos)
        << "the usage screen names the same version";
    for (const char* near : {"-help", "--HELP", "--h", "-H", "--version=1", "-v", "-V", "--", "-"}) {
        SCOPED_TRACE(near);
        expect_outcome(app.run({near}), invalid_formula_output, 5);
    }
}

TEST(EndToEnd, ArgumentsKeepTheirBlanksAndQuotes) {
    // On Windows each of these crosses a command line: Wine quotes it, the
    // program splits the line again.
    const auto app = install();
    expect_outcome(app.run({"NaCl", "1\" \"2"}), result_line("NaCl", "58.5"), 0);
    expect_outcome(app.run({"NaCl", ""}), result_line("NaCl", "58"), 0);
    expect_outcome(app.run({"NaCl", "\t3"}), result_line("NaCl", "58.443"), 0);
    expect_outcome(app.run({"NaCl", "2", ""}), bad_count, 1);
    for (const std::string f : {"H2O 3", "\"H2O\"", "H2O\\"}) expect_outcome(app.run({f}), invalid_formula_output, 5);
}

TEST(EndToEnd, DecimalsOutOfRange) {
    const auto app = install();
    for (const char* d : {"7", "-1", "65542", "99999999999999999999999", "-99999999999999999999"}) {
        expect_outcome(app.run({"H2O", d}), bad_decimals, 3);
    }
}

TEST(EndToEnd, InvalidFormulas) {
    const auto app = install();
    for (const std::string f : {"H2O.", ".H2O", "2H2O", "h2o", "(H2O", "NaCl.2.5H2O", "",
                                "H2O*H2O.H2O"}) {
        expect_outcome(app.run({f}), invalid_formula_output, 5);
    }
    expect_outcome(app.run({std::string(599, 'H'), "0"}), result_line(std::string(599, 'H'), "599"), 0);
    expect_outcome(app.run({std::string(600, 'H')}), invalid_formula_output, 5);
    expect_outcome(app.run({std::string(299, '(') + "H" + std::string(299, ')')}),
                   result_line(std::string(299, '(') + "H" + std::string(299, ')'), "1.0"), 0);
}

TEST(EndToEnd, OverflowStops) {
    const auto app = install();
    expect_outcome(app.run({"H" + std::string(40, '9')}), "", 3, overflow_output);
    expect_outcome(app.run({"H2O." + std::string(400, '9') + "H2O"}), "", 3, overflow_output);
    app.data(formasse_test::element_data({{"H", "1e39"}}));
    expect_outcome(app.run({"H"}), "", 3, overflow_output);
}

TEST(EndToEnd, MissingDataFile) {
    const auto app = install();
    const std::string path = app.file("ATOMDATA.CSV");
    const std::string missing = missing_file(seen(path));
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string out;
        int status;
    } cases[] = {
        {"a formula", {"H2O"}, missing, 4},
        {"the data file is checked before the formula", {"h2o."}, missing, 4},
        {"the decimals before the data file", {"H2O", "9"}, bad_decimals, 3},
    };
    std::filesystem::remove(path);
    for (const bool directory : {false, true}) {
        SCOPED_TRACE(directory ? "a directory is no data file" : "no data file");
        if (directory) std::filesystem::create_directory(path);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            expect_outcome(app.run(c.args), c.out, c.status);
        }
    }
}

TEST(EndToEnd, SettingsFileNamesTheDataFile) {
    const auto app = install();
    std::filesystem::create_directory(app.file("sub"));
    write_file(app.file("sub/E.CSV"), formasse_test::element_data({{"H", "2.5"}, {"O", "16"}}));
    const TempDir elsewhere;
    const struct {
        const char* what;
        std::string settings;
        std::string cwd;  // the program's directory when empty
        std::string out;
        int status;
    } cases[] = {
        {"an absolute path", settings_file("DataFile=" + seen(app.file("sub/E.CSV")), "Key12=x"), "",
         result_line("H2O", "21.0"), 0},
        {"a relative path, from the program's directory", settings_file("DataFile=sub/E.CSV"), "",
         result_line("H2O", "21.0"), 0},
        {"a relative path, from another directory", settings_file("DataFile=sub/E.CSV"), elsewhere.path,
         missing_file("sub/E.CSV"), 4},
        {"an empty path", settings_file("DataFile="), "", missing_file(""), 4},
        // An 11th line with no '=' means the data beside the program, silently.
        {"no path: the data beside the program", settings_file("no path on this line"), "",
         result_line("H2O", "18.0"), 0},
        // A file shorter than 11 lines is read at its last line.
        {"a short file's last line names the file",
         "[Settings]\r\nDataFile=/nowhere/first.CSV\r\nDataFile=sub/E.CSV\r\n", "", result_line("H2O", "21.0"), 0},
        {"a short file's last line names none", "DataFile=sub/E.CSV\r\nno path on the last line\r\n", "",
         result_line("H2O", "18.0"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.settings(c.settings);
        expect_outcome(c.cwd.empty() ? app.run({"H2O"}) : app.run_in(c.cwd, {"H2O"}), c.out, c.status);
    }
}

TEST(EndToEnd, DataFileLinesAsRead) {
    const auto app = install();
    const std::string long_hydrogen =
        "header\r\n1,H,,,,,1.5," + std::string(485, 'x') + "\r\n2,He,,,,,4.0\r\n3,Li,,,,,6.9\r\n";
    const std::string eight_lines = element_data(classic_weights, 8);
    const std::string header_only = "No,Symbol,Name,English,Group,Period,7.5\r\n";
    const struct {
        const char* what;
        const std::string& data;
        const char* formula;
        std::string out;
        int status;
    } cases[] = {
        // Hydrogen's line of 497 characters leaves its line feed to
        // helium's slot, and lithium gets helium's line.
        {"a line of 497 characters", long_hydrogen, "H", result_line("H", "1.5"), 0},
        {"its line feed in the next slot", long_hydrogen, "He", invalid_formula_output, 5},
        {"the line after it one slot on", long_hydrogen, "Li", result_line("Li", "4.0"), 0},
        {"8 element lines", eight_lines, "H2O", result_line("H2O", "18.0"), 0},
        {"no line for the 11th element", eight_lines, "NaCl", invalid_formula_output, 5},
        {"the header stays in hydrogen's slot", header_only, "H", result_line("H", "7.5"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.data(c.data);
        expect_outcome(app.run({c.formula}), c.out, c.status);
    }
}

// The program, in a directory and under a file name of its own, finds its
// settings and its data in that directory, and names the missing data file
// by the path it worked out.
void finds_its_files_in(const std::string& dir, const std::string& program = "formasse") {
    if (!has_native_form(dir + program)) {
        GTEST_SKIP() << dir << "/" << program << " has no form in the ANSI code page ("
                     << target().code_page << "), so Windows cannot name it to the program";
    }
    const auto app = install(dir, program);
    expect_outcome(app.run({"H2O"}), result_line("H2O", "18.0"), 0);

    write_file(app.file("E.CSV"), formasse_test::element_data({{"H", "2.5"}, {"O", "16"}}));
    app.settings(settings_file("DataFile=" + seen(app.file("E.CSV"))));
    expect_outcome(app.run({"H2O"}), result_line("H2O", "21.0"), 0);

    std::filesystem::remove(app.file("ATOMDATA.INI"));
    std::filesystem::remove(app.file("ATOMDATA.CSV"));
    expect_outcome(app.run({"H2O"}), missing_file(seen(app.file("ATOMDATA.CSV"))), 4);
}

// On Windows the program's own token on the command line is quoted.
TEST(EndToEnd, FindsItsFilesInADirectoryWithABlank) { finds_its_files_in("my tools"); }

// 表 is 0x95 0x5C in Shift_JIS: its second byte is a backslash. In the
// program's own name it holds the last 0x5C byte of the path.
TEST(EndToEnd, FindsItsFilesInADirectoryNamedInKanji) { finds_its_files_in("表", "元素表"); }

// José is 4A 6F 73 E9 in code page 1252, and E9 is a Shift_JIS lead byte.
TEST(EndToEnd, FindsItsFilesInADirectoryNamedInLatin1) { finds_its_files_in("José"); }

TEST(EndToEnd, PathsLongerThanTheDosBuffers) {
    // Under DOS the tool built its paths in 500-byte buffers. Linux takes any
    // length; on Windows a path of more than 499 bytes is not opened.
    std::string deep;
    for (int i = 0; i < 5; ++i) deep += (i ? "/" : "") + std::string(100, 'd');
    const auto app = install(deep);
    TempDir elsewhere;  // Wine cannot enter so deep a working directory
    const Outcome got = app.run_in(elsewhere.path, {"H2O"});
    if (target().windows) {
        expect_outcome(got, missing_file(seen(app.file("ATOMDATA.CSV"))), 4);
    } else {
        expect_outcome(got, result_line("H2O", "18.0"), 0);
    }

    // A short program path whose settings name a long data path.
    const auto near = install();
    near.settings(settings_file("DataFile=" + seen(app.file("ATOMDATA.CSV"))));
    if (target().windows) {
        expect_outcome(near.run({"H2O"}), missing_file(seen(app.file("ATOMDATA.CSV"))), 4);
    } else {
        expect_outcome(near.run({"H2O"}), result_line("H2O", "18.0"), 0);
    }
}

// A directory deeper than PATH_MAX, made and removed a name at a time
// from the directory above it (no path names it whole), which is the
// current directory meanwhile.
struct DeepDirectory {
    static constexpr int name_length = 200;
    int depth = 0;
    int back = -1;  // the current directory before

    explicit DeepDirectory(const std::string& in) {
        back = open(".", O_RDONLY | O_DIRECTORY);
        if (back < 0 || chdir(in.c_str()) != 0) throw std::runtime_error("cannot enter " + in);
        const std::string name(name_length, 'd');
        while (in.size() + static_cast<std::size_t>(depth) * (name_length + 1) <= PATH_MAX + name_length) {
            if (mkdir(name.c_str(), 0755) != 0 || chdir(name.c_str()) != 0) throw std::runtime_error("mkdir");
            ++depth;
        }
        if (chdir("..") != 0) throw std::runtime_error("chdir ..");
    }
    ~DeepDirectory() {
        // The deepest directory's files, then each directory on the way up.
        const std::string name(name_length, 'd');
        for (const char* file : {"ATOMDATA.CSV", "formasse"}) unlink((name + "/" + file).c_str());
        for (; depth > 0; --depth) {
            rmdir(name.c_str());
            if (depth > 1 && chdir("..") != 0) break;
        }
        if (back >= 0 && fchdir(back) == 0) close(back);
    }
    DeepDirectory(const DeepDirectory&) = delete;
    DeepDirectory& operator=(const DeepDirectory&) = delete;
};

// In a directory deeper than PATH_MAX the system cannot name the program's
// own file, and the program goes by the path it was started by, here a
// relative one from the directory above its own.
TEST(EndToEnd, FindsItsDataByItsCommandWhenItsPathIsTooLong) {
    if (target().windows) GTEST_SKIP() << "Windows paths are far shorter than any PATH_MAX";
    if (sanitized_build) {
        GTEST_SKIP() << "the sanitizers' runtime cannot read this program's path either, and "
                        "says so on standard error";
    }
    TempDir top;
    DeepDirectory deep(top.path);
    const std::string relative = std::string(DeepDirectory::name_length, 'd') + "/";
    std::filesystem::copy_file(target().exe, relative + "formasse");
    write_file(relative + "ATOMDATA.CSV", formasse_test::element_data(formasse_test::classic_weights));
    expect_outcome(run_as_user(relative + "formasse", {"H2O"}, "."), result_line("H2O", "18.0"), 0);
    std::filesystem::remove(relative + "ATOMDATA.CSV");
    expect_outcome(run_as_user(relative + "formasse", {"H2O"}, "."), missing_file(relative + "ATOMDATA.CSV"), 4);
}

TEST(EndToEnd, FindsItsDataThroughASymbolicLink) {
    if (target().windows) {
        GTEST_SKIP() << "a Windows program knows the path it was started by, not a link's "
                        "target; programs are installed as files there, not linked";
    }
    const auto app = install();
    TempDir bin;
    std::filesystem::create_symlink(app.program, bin.file(program_name()));
    expect_outcome(run_as_user(bin.file(program_name()), {"H2O"}, bin.path), result_line("H2O", "18.0"), 0);
}

}  // namespace
