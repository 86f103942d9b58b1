/*
 * Builds the tests' input files and expected bytes as strings, and moves them to and from disk.
 * Expected console text passes through sjis and then crlf, while element_data and settings_file
 * return whole files ready for write_file. Files are opened in binary mode, so line ends stay
 * exactly as built. TempDir supplies the directory such files can live in, and is_utf8 judges
 * bytes on its own.
 */
#include "support/test_support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace formasse_test {

// A CR already present is not noticed: "a\r\n" becomes "a\r\r\n", so the text should come with
// bare line feeds.
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Adding CR after the conversion is sound because the second byte of a Shift_JIS pair is never
// 0x0A.
std::string console(const std::string& utf8) { return crlf(sjis(utf8)); }

std::string settings_file(const std::string& line_11, const std::string& more) {
    std::string s;
    for (int i = 1; i <= 10; ++i) s += "Key" + std::to_string(i) + "=/line/" + std::to_string(i) + "\r\n";
    s += line_11 + "\r\n";
    // An empty more adds no line, and a final line feed adds no blank one: both "a\nb" and
    // "a\nb\n" give two lines.
    for (std::size_t at = 0; at < more.size();) {
        const std::size_t end = more.find('\n', at);
        // On the last line without a line feed, end is npos; end - at is then a huge count, which
        // substr cuts to what is left.
        s += more.substr(at, end - at) + "\r\n";
        at = end == std::string::npos ? more.size() : end + 1;
    }
    return s;
}

std::vector<std::string> words(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> all;
    for (std::string w; in >> w;) all.push_back(w);
    return all;
}

TempDir::TempDir() {
    namespace fs = std::filesystem;
    // ctest starts every test as a process of its own, many at once: the
    // names must differ from one process to the next, or one process's
    // removal of its directory races another's try of the same name.
    // The clock is mixed in because random_device may be deterministic on
    // some C runtimes.
    static std::mt19937 names(std::random_device{}() ^
                              static_cast<unsigned>(
                                  std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // Shared by all objects of the process, so two directories made in one test differ even if the
    // random parts repeat.
    static unsigned counter = 0;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no temporary directory: " + ec.message());
    // Only a name taken already is worth another try: a directory that
    // cannot be written (TMPDIR=/proc) fails every one of them.
    for (int tries = 0; tries < 1000; ++tries) {
        fs::path candidate = base / ("formasse-test-" + std::to_string(names()) + "-" +
                                     std::to_string(++counter));
        // A false result with ec clear means the directory exists already, which leads to the next
        // try; a set ec ends the search.
        if (fs::create_directory(candidate, ec)) {
            // The generic form uses forward slashes, matching the "/" that file() adds.
            path = candidate.generic_string();
            return;
        }
        if (ec) {
            throw std::runtime_error("cannot make a directory in the temporary directory " +
                                     base.generic_string() + ": " + ec.message());
        }
    }
    throw std::runtime_error("no free name for a directory in " + base.generic_string());
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // This also catches a failed open, since writing to a stream that did not open leaves it in
    // the failed state.
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {
// Ordered by atomic number: index i holds element i + 1, which element_data relies on for the
// first field.
const char* const all_symbols[109] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni",
    "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo",
    "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba",
    "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb",
    "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po",
    "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf",
    "Es", "Fm", "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt"};
}  // namespace

// With classic_weights the first element line is "1,H,,,,,1.00794", the weight being the seventh
// field. A lines value above 109 is capped, and zero or less leaves the header alone.
std::string element_data(const std::vector<Weight>& weights, int lines, const char* line_end) {
    std::string out = std::string("No,Symbol,Name,English,Group,Period,Weight") + line_end;
    for (int i = 0; i < lines && i < 109; ++i) {
        const char* field7 = "";
        for (const Weight& w : weights) {
            // There is no break, so the last entry wins when a symbol is listed twice.
            if (std::strcmp(w.symbol, all_symbols[i]) == 0) field7 = w.field7;
        }
        out += std::to_string(i + 1) + "," + all_symbols[i] + ",,,,," + field7 + line_end;
    }
    return out;
}

const std::vector<Weight> classic_weights = {
    {"H", "1.00794"},  {"He", "4.002602"}, {"C", "12.011"},  {"N", "14.00674"},
    {"O", "15.9994"},  {"Na", "22.989768"}, {"S", "32.066"},  {"Cl", "35.4527"},
    {"Ca", "40.078"},  {"Cu", "63.546"},   {"Tc", "[98]"},   {"U", "238.0289"},
};

// The lead byte sets how many bytes follow and narrows the range of the second. For 表 (E8 A1 A8),
// more is 2, A1 lies in 80 to BF, A8 has the top bits 10, and i moves on by 3.
bool is_utf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t more;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;   // no overlong form
            if (c == 0xED) high = 0x9F;  // no surrogate
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            // Reached by a continuation byte without a lead (80 to BF), by C0 and C1, which could
            // only begin overlong forms, and by F5 to FF.
            return false;
        }
        // The character needs more + 1 bytes; E8 A1 at the end leaves 2 with more at 2, so it is
        // refused before s[i + k] can run past the end.
        if (s.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned char b = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (b < low || b > high) : (b >> 6) != 2) return false;
        }
        i += more + 1;
    }
    return true;
}

}  // namespace formasse_test
