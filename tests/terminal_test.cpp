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

using formasse_test::expect_outcome;
using formasse_test::invalid_formula_output;
using formasse_test::missing_file;
using formasse_test::overflow_output;
using formasse_test::result_line;

using formasse_test::console;
using formasse_test::Outcome;
using formasse_test::TempDir;
using formasse_test::TerminalRun;

namespace message = formasse_test::message;

// What a UTF-8 terminal is sent for a text: the text itself, LF as CR LF.
using formasse_test::crlf;

const char* const copper_sulfate = "\n化学式：CuSO4.5H2O　　分子量／式量＝ 249.677\n";

// A copy of the program with the shipped element data beside it.
struct Install : formasse_test::Installation {
    Install() : Installation(FORMASSE_EXE, "formasse", formasse_test::read_file(FORMASSE_DATA)) {}
    Outcome run(const std::vector<std::string>& args, const TerminalRun& how) const {
        std::vector<std::string> argv = formasse_test::words(FORMASSE_EMULATOR);
        argv.push_back(program);
        argv.insert(argv.end(), args.begin(), args.end());
        return formasse_test::run_in_terminal(argv, dir, how);
    }
};

struct LocaleCase {
    std::vector<std::string> env;
    bool utf8;
};

void expect_form(Install& app, const LocaleCase& c) {
    SCOPED_TRACE(testing::Message() << "locale: " << testing::PrintToString(c.env));
    const TerminalRun how{c.env};
    auto shown = [&](const std::string& text) { return c.utf8 ? crlf(text) : console(text); };
    expect_outcome(app.run({"/?"}, how), shown(formasse_test::usage_screen), 2);
    expect_outcome(app.run({"CuSO4.5H2O", "3"}, how), shown(copper_sulfate), 0);
}

TEST(Terminal, TakesUtf8FromTheCharacterSetOfTheLocale) {
    Install app;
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
    for (const char* name : {"xx_NOWHERE.UTF-8", "xx_NOWHERE.ISO-8859-1", "xx_NOWHERE", "UTF-8"}) {
        ASSERT_FALSE(formasse_test::locale_available(name)) << name << " must not be installed";
    }
    Install app;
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
        {{"LANG=xx_NOWHERE"}, false},
        {{"LC_ALL=xx_NOWHERE.ISO-8859-1", "LANG=C.UTF-8"}, false},  // LC_ALL first
        {{"LC_CTYPE=C", "LANG=xx_NOWHERE.UTF-8"}, false},          // C loads, and is not UTF-8
    };
    for (const LocaleCase& c : cases) expect_form(app, c);
    // The help and the version at such a terminal, as everywhere.
    const TerminalRun how{{"LANG=xx_NOWHERE.UTF-8"}};
    expect_outcome(app.run({"--help"}, how), crlf(formasse_test::usage_screen), 2);
    expect_outcome(app.run({"--version"}, how), crlf("formasse " FORMASSE_VERSION "\n"), 0);
}

// Locales that a system may lack; those present are tried.
TEST(Terminal, InstalledLocales) {
    Install app;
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
    Install app;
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
        expect_outcome(app.run({"H" + std::string(40, '9')}, how), "", 3,
                       "Floating point error: Overflow.\r\nAbnormal program termination\r\n");
    }

    // The data path is the user's: Shift_JIS 表 (95 5C), a stray FF and
    // UTF-8 データ all reach the terminal as they were written.
    const std::string path = app.file("\x95\x5C\xFF-データ.CSV");
    app.settings(formasse_test::settings_file("DataFile=" + path));
    expect_outcome(app.run({"H2O"}, how),
                   crlf("データ・ファイル ") + path + crlf(" がありません。\n"), 4);
}

// Standard error shows the tool's text by the rule of standard output: in
// UTF-8 at a UTF-8 terminal, as Shift_JIS otherwise. Standard output goes
// to /dev/full, so that the run has to report it.
TEST(Terminal, StandardErrorFollowsTheRuleOfStandardOutput) {
    Install app;
    const std::string cannot_write = formasse_test::message::output_failed;
    const std::string overflow = "Floating point error: Overflow.\r\nAbnormal program termination\r\n";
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
         {"H" + std::string(40, '9')}, 3, overflow},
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
    Install app;
    TerminalRun how{{"LC_ALL=C.UTF-8"}};
    how.out_on_terminal = false;  // standard input stays a terminal
    expect_outcome(app.run({"/?"}, how), console(formasse_test::usage_screen), 2);
    expect_outcome(app.run({"CuSO4.5H2O", "3"}, how), console(copper_sulfate), 0);
}

}  // namespace
