// End-to-end runs of the built program on hostile input: extreme
// formulas, broken element data and settings files, paths that are no
// regular file, and a standard output that cannot be written. Each case
// has its own message and status; none may crash, hang or succeed wrongly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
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

const std::string output_failed = console(message::output_failed);

// The program in a directory of its own, with the classic element data.
Installation<PipeRunner> install() {
    return {{words(FORMASSE_EMULATOR)}, FORMASSE_EXE, "formasse", element_data(classic_weights)};
}

TEST(Hostile, LongAndDeepFormulas) {
    const auto app = install();
    const std::string long_formula(100000, 'H');
    expect_outcome(app.run({long_formula}), invalid_formula_output, 5);
    expect_outcome(app.run({std::string(600, 'H')}), invalid_formula_output, 5);

    std::string chain = "H";
    for (int i = 0; i < 299; ++i) chain += ".H";
    expect_outcome(app.run({chain}), result_line(chain, "300.0"), 0);
    {
        SCOPED_TRACE("300 separators need 601 bytes");
        expect_outcome(app.run({chain + ".H"}), invalid_formula_output, 5);
    }

    const std::string nested = std::string(299, '[') + "H" + std::string(299, ']');
    expect_outcome(app.run({nested}), result_line(nested, "1.0"), 0);
    expect_outcome(app.run({"(" + nested + ")"}), invalid_formula_output, 5);

    for (const std::string f : {"H2O\x81", "H2O\xFC", "\x81", "H\x89\xBB\x81"}) {
        expect_outcome(app.run({f}), invalid_formula_output, 5);
    }
}

TEST(Hostile, DigitRunsAsCountsAndCoefficients) {
    const auto app = install();
    const std::string ones_39 = "111111106431929382742303043968678494208";
    const struct {
        std::string formula;
        const char* decimals;
        std::string weight;  // empty for the overflow stop
    } cases[] = {
        {"H" + std::string(39, '1'), "0", ones_39},
        {"H" + std::string(39, '1'), "1", ""},
        {"H" + std::string(39, '9'), "0", ""},
        {"H" + std::string(40, '1'), "0", ""},
        {"H" + std::string(400, '9'), "6", ""},
        {"H" + std::string(398, '0') + "3", "1", "3.0"},
        {"NaCl." + std::string(39, '1') + "H", "0", ones_39},
        {"NaCl." + std::string(39, '9') + "H", "0", ""},
        {"NaCl." + std::string(40, '1') + "H", "0", ""},
        {"NaCl." + std::string(400, '1') + "H", "3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula.substr(0, 50));
        if (c.weight.empty()) {
            expect_outcome(app.run({c.formula, c.decimals}), "", 3, overflow_output);
        } else {
            expect_outcome(app.run({c.formula, c.decimals}), result_line(c.formula, c.weight), 0);
        }
    }
}

TEST(Hostile, DataFilesThatAreEmptyOrHuge) {
    const auto app = install();
    std::string pieces;
    while (pieces.size() < 10 * 1024 * 1024) pieces += std::string(485, '7') + ",,,,,,1.5,,,";
    const struct {
        const char* what;
        std::string data;
        std::string formula;
        std::string out;
        int status;
    } cases[] = {
        {"header only: its 7th field is no number", "No,Symbol,Name,English,Group,Period,Weight\r\n", "H",
         invalid_formula_output, 5},
        {"empty", "", "H", invalid_formula_output, 5},
        // Of 10 MB in one line only the first 110 pieces of 497 bytes are
        // read, one an element.
        {"10 MB in one line", std::string(10 * 1024 * 1024, 'x'), "H", invalid_formula_output, 5},
        {"10 MB in one line, 1.5 in each piece's 7th field", pieces, "H2", result_line("H2", "3.0"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.data(c.data);
        expect_outcome(app.run({c.formula}), c.out, c.status);
    }
}

TEST(Hostile, DataLinesAroundTheReadLimit) {
    const auto app = install();
    // Hydrogen's line has n characters before its CR LF; from 497 on, its
    // rest takes helium's slot and lithium gets helium's line.
    for (std::size_t n : {496u, 497u, 498u, 499u}) {
        SCOPED_TRACE(n);
        const std::string h = "1,H,,,,,1.5," + std::string(n - 12, 'x');
        app.data("header\r\n" + h + "\r\n2,He,,,,,4.0\r\n3,Li,,,,,6.9\r\n");
        expect_outcome(app.run({"H"}), result_line("H", "1.5"), 0);
        if (n < 497) {
            expect_outcome(app.run({"He"}), result_line("He", "4.0"), 0);
            expect_outcome(app.run({"Li"}), result_line("Li", "6.9"), 0);
        } else {
            expect_outcome(app.run({"He"}), invalid_formula_output, 5);
            expect_outcome(app.run({"Li"}), result_line("Li", "4.0"), 0);
        }
    }
}

TEST(Hostile, DataLinesWithStrangeBytes) {
    const auto app = install();
    std::string forty = "1,H,,,,,1.5";
    for (int i = 8; i <= 40; ++i) forty += ",f" + std::to_string(i);
    const struct {
        const char* what;
        std::string hydrogen;  // hydrogen's line, without its line end
        std::string weight;    // of H2 with 1 decimal; empty: invalid
    } cases[] = {
        {"40 fields", forty, "3.0"},
        {"field 7 of 150 characters, cut to 99", "1,H,,,,," + std::string(98, '0') + "2.5" + std::string(49, '5'), "4.0"},
        {"zero byte after field 7", bytes("1,H,,,,,1.5\0,junk"), "3.0"},
        {"zero byte before field 7", bytes("1,H,,\0,,,1.5"), ""},
        {"lead byte before a comma", "1,H,,,,\x81,1.5", ""},
        {"lead byte before a quote", "1,H,,,,,\x81\"1.5", ""},
        {"lead byte before the line end", "1,H,,,,,1.5\x81", "3.0"},
        {"lead byte ending field 7's bracket", "1,H,,,,,[1.5\x81", "3.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.data("header\r\n" + c.hydrogen + "\r\n2,He,,,,,4.0\r\n");
        if (c.weight.empty()) {
            expect_outcome(app.run({"H2"}), invalid_formula_output, 5);
        } else {
            std::string out = result_line("H2", c.weight);
            if (c.hydrogen.find('[') != std::string::npos) {
                out += console(message::no_stable_isotope);
            }
            expect_outcome(app.run({"H2"}), out, 0);
        }
        // The next line is never joined to hydrogen's.
        expect_outcome(app.run({"He"}), result_line("He", "4.0"), 0);
    }

    // A Ctrl-Z in the middle of a line ends the data there.
    app.data("header\r\n1,H,,,,,1.0\r\n2,He,,,,,4.0\x1A" "55\r\n3,Li,,,,,6.9\r\n");
    expect_outcome(app.run({"He"}), result_line("He", "4.0"), 0);
    expect_outcome(app.run({"Li"}), invalid_formula_output, 5);
}

TEST(Hostile, SettingsFilesWithLongLines) {
    const auto app = install();
    // A 1 MB line fills all 11 reads; the line naming a file is never read.
    app.settings(std::string(1024 * 1024, 'x') + "\r\nDataFile=/nowhere.csv\r\n");
    expect_outcome(app.run({"H2O"}), result_line("H2O", "18.0"), 0);

    // Eleven lines of n characters. From 1997 on each line takes two reads
    // and the 11th read is the 6th line's first 1997 characters; that one
    // names the data beside the program (slashes pad it), the others a
    // missing file.
    for (std::size_t n : {1996u, 1997u, 1998u, 1999u}) {
        SCOPED_TRACE(n);
        const int named = n < 1997 ? 11 : 6;
        const std::string padded = "k=." + std::string(std::min<std::size_t>(n, 1997) - 15, '/') + "ATOMDATA.CSV";
        std::string s;
        for (int i = 1; i <= 11; ++i) {
            std::string line = i == named ? padded : "k=/missing/" + std::string(1997, 'm');
            line.resize(n, 'y');
            s += line + "\r\n";
        }
        app.settings(s);
        expect_outcome(app.run({"H2O"}), result_line("H2O", "18.0"), 0);
    }

    // A path of 10 000 bytes comes in 1997-byte reads; the first is
    // the one examined.
    const std::string long_path = "/" + std::string(9999, 'p');
    app.settings(settings_file("DataFile=" + long_path));
    expect_outcome(app.run({"H2O"}), missing_file(long_path.substr(0, 1997 - 9)), 4);
}

TEST(Hostile, SettingsFilesWithStrangeBytes) {
    const auto app = install();
    std::filesystem::create_directory(app.file("sub"));
    write_file(app.file("sub/E.CSV"), formasse_test::element_data({{"H", "2.5"}, {"O", "16"}}));

    const struct {
        const char* what;
        std::string settings;
        std::string out;
        int status;
    } cases[] = {
        {"no line end at the end", "DataFile=sub/E.CSV", result_line("H2O", "21.0"), 0},
        {"a zero byte ends the path", settings_file(bytes("DataFile=sub/E.CSV\0junk")), result_line("H2O", "21.0"), 0},
        {"a zero byte hides the '='", settings_file(bytes("DataFile\0=sub/E.CSV")), result_line("H2O", "18.0"), 0},
        // The line feed then shows on a line of its own.
        {"a lead byte before the line end takes the line feed into the path",
         settings_file("DataFile=sub/E.CSV\x81"), missing_file("sub/E.CSV\x81\r\n"), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.settings(c.settings);
        expect_outcome(app.run({"H2O"}), c.out, c.status);
    }
}

TEST(Hostile, DataPathsThatAreNoReadableFile) {
    const auto app = install();
    const std::string path = app.file("ATOMDATA.CSV");
    const RunOptions unprivileged{Output::captured, true};

    // Each makes something in the data file's place, in place of the one
    // before.
    const struct {
        const char* what;
        int (*make)(const std::string& path, const std::string& elsewhere);
        RunOptions options;
    } cases[] = {
        {"without read permission (for an unprivileged user: root reads anyway)",
         [](const std::string& path, const std::string&) {
             write_file(path, element_data(classic_weights));
             return chmod(path.c_str(), 0);
         },
         unprivileged},
        {"a dangling symbolic link",
         [](const std::string& path, const std::string& elsewhere) { return symlink(elsewhere.c_str(), path.c_str()); },
         {}},
        {"a FIFO no one writes to", [](const std::string& path, const std::string&) { return mkfifo(path.c_str(), 0644); },
         {}},
        {"a directory", [](const std::string& path, const std::string&) { return mkdir(path.c_str(), 0755); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        ASSERT_EQ(c.make(path, app.file("nowhere.csv")), 0);
        expect_outcome(app.run({"H2O"}, c.options), missing_file(path), 4);
    }

    for (const char* named : {"/dev/null", "/proc/self/mem"}) {
        // A device, and a regular file that opens but cannot be read.
        app.settings(settings_file(std::string("DataFile=") + named));
        expect_outcome(app.run({"H2O"}), missing_file(named), 4);
    }
}

TEST(Hostile, StandardOutputThatCannotBeWritten) {
    const auto app = install();
    const struct {
        Output output;
        const char* what;
    } outputs[] = {
        {Output::full_device, "/dev/full"},
        {Output::closed_pipe, "a pipe without reader"},
        {Output::closed, "no standard output"},
    };
    for (const auto& [output, what] : outputs) {
        SCOPED_TRACE(what);
        const RunOptions options{output, false};
        expect_outcome(app.run({"H2O"}, options), "", 6, output_failed);
        expect_outcome(app.run({std::string(599, 'H'), "6"}, options), "", 6, output_failed);
        // A failure keeps its own status; only success becomes status 6.
        expect_outcome(app.run({"h2o"}, options), "", 5, output_failed);
        expect_outcome(app.run({"/?"}, options), "", 2, output_failed);
        expect_outcome(app.run({}, options), "", 1, output_failed);
        // The overflow stop writes nothing to standard output.
        expect_outcome(app.run({"H" + std::string(40, '1')}, options), "", 3, overflow_output);
    }
}

}  // namespace
