// The documents' recipes for scripts, run as they are written, so that they
// stay true. Each section named below holds indented blocks of two kinds:
// shell code (a function the others use), and transcripts, where a line
// "$ command" is followed by what the command prints. Each command runs in
// `sh` after the code blocks before it, with the built program as
// `formasse` first on PATH, and must print exactly what follows it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/install.h"
#include "support/process.h"
#include "support/test_support.h"

namespace {

using formasse_test::Outcome;

// A document's section of recipes, and the fewest commands it holds as
// written today: fewer would mean the reading of it went wrong.
struct Recipes {
    const char* document;
    const char* heading;
    std::size_t commands;
};

const Recipes recipes[] = {
    // The console's output converted, a function and three uses of it.
    // The list mode's example.
    {FORMASSE_README, "## In scripts", 1},
    {FORMASSE_SCRIPTING_DOC, "## The console's output in scripts", 4},
};

// The indented blocks of the section, their indent taken off. A blank line
// belongs to a block only when more of the block follows it.
std::vector<std::vector<std::string>> section_blocks(const std::string& readme, const std::string& heading) {
    std::istringstream in(readme);
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> block;
    int blanks = 0;  // blank lines seen since the block's last line
    bool inside = false;
    auto close = [&] {
        if (!block.empty()) blocks.push_back(block);
        block.clear();
        blanks = 0;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            if (inside) break;
            inside = line == heading;
            continue;
        }
        if (!inside) continue;
        if (line.find_first_not_of(' ') == std::string::npos) {
            ++blanks;
        } else if (line.rfind("    ", 0) == 0) {
            if (!block.empty()) block.insert(block.end(), blanks, "");
            blanks = 0;
            block.push_back(line.substr(4));
        } else {
            close();
        }
    }
    close();
    return blocks;
}

struct Command {
    std::string code;      // the code blocks before it, then the command
    std::string line;      // the command as the README writes it
    std::string expected;  // what it prints, each line ended by a line feed
};

std::vector<Command> recipe_commands(const std::string& readme, const std::string& heading) {
    std::vector<Command> commands;
    std::string code;
    for (const std::vector<std::string>& block : section_blocks(readme, heading)) {
        if (block.front().rfind("$ ", 0) != 0) {
            for (const std::string& line : block) code += line + "\n";
            continue;
        }
        for (const std::string& line : block) {
            if (line.rfind("$ ", 0) == 0) {
                commands.push_back({code + line.substr(2) + "\n", line.substr(2), ""});
            } else {
                commands.back().expected += line + "\n";
            }
        }
    }
    return commands;
}

bool emulated() { return !formasse_test::words(FORMASSE_EMULATOR).empty(); }

std::string quoted(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs shell code (the How of a run; the run's arguments are not used) in
// sh, with the program's directory first on PATH.
struct ShellRunner {
    using How = std::string;
    using Result = Outcome;
    Outcome operator()(const formasse_test::ProgramRun& run, const std::string& code) const {
        const std::string script = "PATH=" + quoted(run.program_dir) + ":\"$PATH\"; export PATH\n" + code;
        return formasse_test::run_program({"/bin/sh", "-c", script}, run.cwd);
    }
};

using OnPath = formasse_test::Installation<ShellRunner>;

// The program in a directory of its own, with the shipped data beside it;
// `formasse` there is the program itself or, when it is built for another
// processor, a script that runs it through the emulator.
OnPath on_path() {
    return {{}, FORMASSE_EXE, emulated() ? "formasse-target" : "formasse", formasse_test::read_file(FORMASSE_DATA)};
}

void name_it_formasse(const OnPath& app) {
    if (!emulated()) return;
    std::string runner;
    for (const std::string& word : formasse_test::words(FORMASSE_EMULATOR)) runner += quoted(word) + " ";
    formasse_test::write_file(app.file("formasse"), "#!/bin/sh\nexec " + runner + quoted(app.program) + " \"$@\"\n");
    chmod(app.file("formasse").c_str(), 0755);
}

TEST(Readme, TheRecipesForScriptsPrintWhatTheDocumentsShow) {
    const auto app = on_path();
    name_it_formasse(app);
    for (const Recipes& r : recipes) {
        SCOPED_TRACE(std::string(r.document) + ", \"" + r.heading + "\"");
        const std::vector<Command> commands = recipe_commands(formasse_test::read_file(r.document), r.heading);
        ASSERT_GE(commands.size(), r.commands);
        for (const Command& c : commands) {
            SCOPED_TRACE("$ " + c.line);
            const Outcome got = app.run({}, c.code);
            EXPECT_EQ(got.out, c.expected);
            EXPECT_EQ(got.err, "");
            // A failure the document shows is one it handles (|| echo "status $?").
            EXPECT_EQ(got.status, 0);
        }
    }
}

// The reading of the section itself, on a made-up one: the commands run
// after the code before them, a blank line inside a block is output and
// the blank lines between blocks are not.
TEST(Readme, ReadsCodeAndTranscriptsOfTheSectionOnly) {
    const std::string text =
        "## Before\n\n    $ not this\n    no\n\n"
        "## In scripts\n\nProse.\n\n    f() {\n\n        echo f\n    }\n\nMore prose.\n\n"
        "    $ f\n\n    f\n    $ echo a\n    a\n\n\nEnd.\n\n    $ echo b\n    b\n\n"
        "## After\n\n    $ nor this\n";
    const std::vector<Command> commands = recipe_commands(text, "## In scripts");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].code, "f() {\n\n    echo f\n}\nf\n");
    EXPECT_EQ(commands[0].expected, "\nf\n");
    EXPECT_EQ(commands[1].line, "echo a");
    EXPECT_EQ(commands[1].expected, "a\n");
    EXPECT_EQ(commands[2].code, "f() {\n\n    echo f\n}\necho b\n");
    EXPECT_EQ(commands[2].expected, "b\n");
}

}  // namespace
