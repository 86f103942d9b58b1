// Helpers shared by the unit and end-to-end tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace formasse_test {

// The Shift_JIS bytes of a UTF-8 text, so that expected console output can
// be written readably in the tests.
std::string sjis(const std::string& utf8);

// A UTF-8 text in another character set (an iconv name); throws when it has
// no form there. Defined for the test programs that run on Linux only.
std::string from_utf8(const std::string& utf8, const char* charset);

// Whether the bytes are well-formed UTF-8: shortest forms only, no
// surrogates, nothing above U+10FFFF. The tests' own rule, written apart
// from the tool's, which it checks.
bool is_utf8(const std::string& s);

// The text with every line feed as CR LF, as the tool writes it.
std::string crlf(const std::string& text);

// What the tool writes to standard output for a text: Shift_JIS, with
// every line feed as CR LF.
std::string console(const std::string& utf8);

// The bytes of a string literal, zero bytes included.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// A command line split at blanks.
std::vector<std::string> words(const char* text);

// A fresh directory, removed with everything in it when the object goes.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;
    std::string file(const std::string& name) const { return path + "/" + name; }
};

void write_file(const std::string& path, const std::string& bytes);
// A directory whose name is taken as bytes, as the program takes its paths;
// an existing one is fine.
void make_directory(const std::string& path);
std::string read_file(const std::string& path);

// An element data file: a header and one line per element, "n,Sym,,,,,weight",
// the weight taken from the given list by symbol (an empty field otherwise).
struct Weight {
    const char* symbol;
    const char* field7;
};
std::string element_data(const std::vector<Weight>& weights, int lines = 109,
                         const char* line_end = "\r\n");

// A settings file: ten lines "Key<i>=/line/<i>" (each naming a path of
// its own, so that a wrong line shows), then line_11, the line that
// counts, then more, each line ended by CR LF.
std::string settings_file(const std::string& line_11, const std::string& more = "");

// The weights of the worked examples.
extern const std::vector<Weight> classic_weights;

}  // namespace formasse_test
