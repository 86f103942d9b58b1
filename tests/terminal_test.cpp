// The built program with its standard output or standard error on a
// terminal: the tool's own texts in UTF-8 exactly when the locale reads
// UTF-8, the user's bytes untouched, CR LF line ends, Shift_JIS for
// everything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/terminal.h"
#include "support/expected.h"
#include "support/install.h"
#include "support/test_support.h"

namespace {

// The suites' shared support: the expected texts, the installation, the
// test files.
using namespace formasse_test;

using OnTerminal = Installation<TerminalRunner>;

// A copy of the program with the shipped element data beside it.
OnTerminal install() {
    return {{words(FORMASSE_EMULATOR)}, FORMASSE_EXE, "formasse", read_file(FORMASSE_DATA)};
}

struct LocaleCase {
    std::vector<std::string> env;
    bool utf8;
};

void expect_form(const OnTerminal& app, const LocaleCase& c) {
    SCOPED_TRACE(testing::Message() << "locale: " << testing::PrintToString(c.env));
    const TerminalRun how{c.env};
    auto shown = [&](const std::string& text) { return c.utf8 ? crlf(text) : console(text); };
    expect_outcome(app.run({"/?"}, how), shown(message::usage_screen()), 2);
    expect_outcome(app.run({"CuSO4.5H2O", "3"}, how), shown(message::copper_sulfate()), 0);
}

TEST(Terminal, TakesUtf8FromTheCharacterSetOfTheLocale) {
    const auto app = install();
    const LocaleCase cases[] = {
        {{"LC_ALL=C.UTF-8"}, true},
        {{"LANG=C.UTF-8"}, true},
        {{"LC_CTYPE=C.UTF-8"}, true},
        {{"LC_CTYPE=C.UTF-8", "LC_NUMERIC=C"}, true},
        {{"LANG=C.UTF-8", "LC_ALL=C"}, false},  // LC_ALL has the last word
        {{"LC_CTYPE=C.UTF-8", "LC_ALL=POSIX"}, false},
        {{"LC_NUMERIC=C.UTF-8"}, false},        // only the character type counts
        {{}, false},
    };
    for (const LocaleCase& c : cases) expect_form(app, c);
}

// A locale named but not installed (a terminal's LANG carried over ssh to
// a machine without it) is judged by its name: the first non-empty of
// LC_ALL, LC_CTYPE and LANG, whose codeset is UTF-8 however it is spelt.
TEST(Terminal, TakesUtf8FromTheNameOfALocaleNotInstalled) {
    for (const char* name : {"xx_NOWHERE.UTF-8", "xx_NOWHERE.ISO-8859-1", "xx_NOWHERE.SJIS", "xx_NOWHERE.Big5",
                             "xx_NOWHERE.UTF-8A", "xx_NOWHERE.utf8a",
                             "xx_NOWHERE", "UTF-8"}) {
        ASSERT_FALSE(formasse_test::locale_available(name)) << name << " must not be installed";
    }
    const auto app = install();
    const LocaleCase cases[] = {
        {{"LANG=xx_NOWHERE.UTF-8"}, true},
        {{"LC_ALL=xx_NOWHERE.utf8"}, true},
        {{"LC_CTYPE=xx_NOWHERE.Utf-8@euro"}, true},
        {{"LC_CTYPE=UTF-8"}, true},                    // a codeset alone, as macOS sets it
        {{"LC_ALL=", "LANG=xx_NOWHERE.UTF-8"}, true},  // an empty one does not count
        {{"LANG=C", "LC_CTYPE=xx_NOWHERE.UTF-8"}, true},
        {{"LC_ALL=xx_NOWHERE.UTF-8", "LC_CTYPE=C"}, true},
        {{"LANG=xx_NOWHERE.ISO-8859-1"}, false},
        {{"LANG=xx_NOWHERE.UTF-16"}, false},
        {{"LANG=xx_NOWHERE.SJIS"}, false},  // as long as "utf8", and no UTF-8
        {{"LC_CTYPE=xx_NOWHERE.Big5"}, false},
        {{"LANG=xx_NOWHERE.UTF-8A"}, false},  // more letters after "utf8", of either case
        {{"LANG=xx_NOWHERE.utf8a"}, false},
        {{"LANG=xx_NOWHERE"}, false},
        {{"LC_ALL=xx_NOWHERE.ISO-8859-1", "LANG=C.UTF-8"}, false},  // LC_ALL first
        {{"LC_CTYPE=C", "LANG=xx_NOWHERE.UTF-8"}, false},          // C loads, and is not UTF-8
    };
    for (const LocaleCase& c : cases) expect_form(app, c);
    // The help and the version at such a terminal, as everywhere.
    const TerminalRun how{{"LANG=xx_NOWHERE.UTF-8"}};
    expect_outcome(app.run({"--help"}, how), crlf(message::usage_screen()), 2);
    expect_outcome(app.run({"--version"}, how), message::version, 0);
}

// Locales that a system may lack; those present are tried.
TEST(Terminal, InstalledLocales) {
    const auto app = install();
    const struct {
        const char* name;
        bool utf8;
    } cases[] = {
        {"ja_JP.UTF-8", true},
        {"ja_JP.eucJP", false},  // a Japanese terminal of another encoding
        {"de_DE.UTF-8", true},   // its decimal comma must not reach the weight
    };
    int tried = 0;
    for (const auto& c : cases) {
        if (!formasse_test::locale_available(c.name)) continue;
        ++tried;
        expect_form(app, {{std::string("LC_ALL=") + c.name}, c.utf8});
    }
    if (tried == 0) GTEST_SKIP() << "none of these locales is installed";
}

TEST(Terminal, EveryMessageInUtf8WithTheUsersBytesUntouched) {
    const auto app = install();
    const TerminalRun how{{"LC_ALL=C.UTF-8"}};
    expect_outcome(app.run({}, how), crlf(message::argument_count), 1);
    expect_outcome(app.run({"H2O", "7"}, how),
                   crlf(message::decimals), 3);
    expect_outcome(app.run({"h2o"}, how), crlf(message::invalid_formula), 5);
    expect_outcome(app.run({"Na2Tc", "2"}, how),
                   crlf(message::result("Na2Tc", "142.98") + message::no_stable_isotope),
                   0);
    {
        SCOPED_TRACE("the overflow stop's report stays as it is");
        expect_outcome(app.run({"H" + std::string(40, '9')}, how), "", 3, overflow_output);
    }

    // The data path is the user's: Shift_JIS 表 (95 5C), a stray FF and
    // UTF-8 データ all reach the terminal as they were written.
    const std::string path = app.file("\x95\x5C\xFF-データ.CSV");
    app.settings(formasse_test::settings_file("DataFile=" + path));
    expect_outcome(app.run({"H2O"}, how),
                   crlf(message::missing_file(path)), 4);
}

// A message longer in UTF-8 than the 4096 bytes standard output collects
// before it writes them, cut inside a character of the user's path: the
// character held back goes out whole with the rest. The program is in a
// directory of kanji about 4 KB deep, its data file missing; a first
// directory of 1 to 3 bytes moves the cut to each place in a three-byte
// character in turn.
TEST(Terminal, AMessageLongerThanTheBufferArrivesWhole) {
    const auto app = install();
    const std::string kanji = "表";
    // The path's bytes before the cut: the message's first 4095 bytes.
    const std::size_t cut = 4095 - std::string(message::missing_file_before).size();
    for (std::size_t shift = 1; shift <= 3; ++shift) {
        SCOPED_TRACE(testing::Message() << "shifted by " << shift);
        std::string dir = app.dir + "/" + std::string(shift, 'x');
        // Names of up to 84 kanji (252 bytes; a name's limit is 255), and
        // a path just past the cut, well within PATH_MAX.
        int in_name = 84;
        while (dir.size() < cut + 2) {
            if (in_name == 84) {
                dir += '/';
                in_name = 0;
            }
            dir += kanji;
            ++in_name;
        }
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(app.program, dir + "/formasse");
        const TerminalRun how{{"LC_ALL=C.UTF-8"}};
        expect_outcome(app.runner({dir + "/formasse", dir, {"H2O"}, dir}, how),
                       crlf(message::missing_file(dir + "/ATOMDATA.CSV")), 4);
    }
}

// Standard error shows the tool's text by the rule of standard output: in
// UTF-8 at a UTF-8 terminal, as Shift_JIS otherwise. Standard output goes
// to /dev/full, so that the run has to report it.
TEST(Terminal, StandardErrorFollowsTheRuleOfStandardOutput) {
    const auto app = install();
    const std::string cannot_write = message::output_failed;
    const struct {
        const char* what;
        std::vector<std::string> locale;
        bool err_on_terminal;
        std::string out_file;
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {"UTF-8 terminal", {"LC_ALL=C.UTF-8"}, true, "/dev/full", {"H2O"}, 6, crlf(cannot_write)},
        {"UTF-8 from LANG", {"LANG=C.UTF-8"}, true, "/dev/full", {"/?"}, 2, crlf(cannot_write)},
        {"C terminal", {"LC_ALL=C"}, true, "/dev/full", {"H2O"}, 6, console(cannot_write)},
        {"no locale", {}, true, "/dev/full", {"h2o"}, 5, console(cannot_write)},
        {"a pipe at a UTF-8 locale", {"LC_ALL=C.UTF-8"}, false, "/dev/full", {"H2O"}, 6, console(cannot_write)},
        {"the overflow report stays ASCII", {"LC_ALL=C.UTF-8"}, true, "/dev/null",
         {"H" + std::string(40, '9')}, 3, overflow_output},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalRun how{c.locale};
        how.out_on_terminal = false;
        how.out_file = c.out_file;
        how.err_on_terminal = c.err_on_terminal;
        expect_outcome(app.run(c.args, how), "", c.status, c.err);
    }
}

TEST(Terminal, APipeGetsShiftJisWhateverTheLocale) {
    const auto app = install();
    TerminalRun how{{"LC_ALL=C.UTF-8"}};
    how.out_on_terminal = false;  // standard input stays a terminal
    expect_outcome(app.run({"/?"}, how), console(message::usage_screen()), 2);
    expect_outcome(app.run({"CuSO4.5H2O", "3"}, how), console(message::copper_sulfate()), 0);
}

}  // namespace
