// Where single precision shows in the printed digits: for each number of
// decimals 0 to 6, the lightest weight worked out by hand that the tool
// prints otherwise. By hand means in exact decimal arithmetic: each
// element's weight as the data file writes it, rounded to the decimals
// (halves upward), times its count, summed. The tool's side is its own
// evaluator, store and printing, as a run prints the weight.
//
// The cases are every element of the data file with the counts 1 to 200,
// and a list of real compounds. Writes the table of doc/precision.md:
//
//     build/tests/formasse_precision_scan data/ATOMDATA.CSV
//
// With --check doc/precision.md it writes nothing and fails when that
// document does not hold the table as the scan makes it (a test does so).
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/round.h"
#include "formula/weigh.h"
#include "numeric/number_text.h"
#include "support/compounds.h"

namespace {

constexpr int max_count = 200;


// One element weight as the data file writes it: a decimal number, or a
// mass number in brackets for an element with no stable isotope.
struct DataWeight {
    std::string text;  // digits and at most one '.'
};

// The seventh field of each data line after the header, double quotes
// dropped and brackets taken off, by atomic number - 1.
std::vector<DataWeight> read_data_weights(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<DataWeight> weights;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line) && weights.size() < formasse::element_count) {
        std::string field;
        int index = 0;
        for (char c : line) {
            if (c == '\r') break;
            if (c == '"') continue;
            if (c == ',') {
                ++index;
                continue;
            }
            if (index == 6) field += c;
        }
        if (!field.empty() && field.front() == '[') field = field.substr(1, field.find(']') - 1);
        weights.push_back({field});
    }
    return weights;
}

// text rounded to places decimals, halves upward, in units of 10^-places.
std::int64_t rounded_units(const std::string& text, int places) {
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    std::int64_t units = 0;
    for (char c : whole) units = units * 10 + (c - '0');
    for (int i = 0; i < places; ++i) {
        units = units * 10 + (i < static_cast<int>(fraction.size()) ? fraction[i] - '0' : 0);
    }
    if (static_cast<int>(fraction.size()) > places && fraction[places] >= '5') ++units;
    return units;
}

// units of 10^-places as printf("%.*f") writes such a number.
std::string units_text(std::int64_t units, int places) {
    std::string digits = std::to_string(units);
    if (places == 0) return digits;
    if (static_cast<int>(digits.size()) <= places) {
        digits.insert(0, places + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - places, ".");
    return digits;
}

// The elements of a formula and how many of each, by the formula's rules:
// a count after an element or a bracketed group multiplies it, a leading
// number multiplies its water-of-crystallisation part.
using Composition = std::map<std::string, std::int64_t>;

std::int64_t read_count(const char*& p, std::int64_t none) {
    if (*p < '0' || *p > '9') return none;
    std::int64_t n = 0;
    while (*p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
    return n;
}

Composition read_part(const char*& p, char closer);

void add(Composition& to, const Composition& part, std::int64_t times) {
    for (const auto& e : part) to[e.first] += e.second * times;
}

Composition read_part(const char*& p, char closer) {
    Composition c;
    while (*p != '\0' && *p != closer && *p != '.' && *p != '*') {
        if (*p == '(' || *p == '[') {
            const char close = *p == '(' ? ')' : ']';
            ++p;
            const Composition inner = read_part(p, close);
            if (*p != close) {
                std::fprintf(stderr, "unbalanced bracket\n");
                std::exit(2);
            }
            ++p;
            add(c, inner, read_count(p, 1));
        } else if (*p >= 'A' && *p <= 'Z') {
            std::string symbol(1, *p++);
            if (*p >= 'a' && *p <= 'z') symbol += *p++;
            c[symbol] += read_count(p, 1);
        } else {
            std::fprintf(stderr, "cannot read %s\n", p);
            std::exit(2);
        }
    }
    return c;
}

Composition composition(const char* formula) {
    const char* p = formula;
    Composition c = read_part(p, '\0');
    while (*p == '.' || *p == '*') {
        ++p;
        const std::int64_t times = read_count(p, 1);
        add(c, read_part(p, '\0'), times);
    }
    return c;
}

// What a run prints for the weight of formula with decimal_places set.
std::string printed(const std::string& formula) {
    const formasse::FormulaWeight result = formasse::weigh_formula(formula.c_str());
    if (!result.valid) return "(invalid)";
    char text[formasse::fixed_text_room];
    formasse::fixed_text(result.weight, formasse::decimal_places, text);
    return text;
}

struct Finding {
    bool found = false;
    std::int64_t units = 0;  // the lightest weight printed otherwise, by hand
    std::string formula, printed, exact;
    int differing = 0;
    int cases = 0;
    std::int64_t heaviest = 0;  // of all the cases
};

std::string line_of(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string line_of(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 4 && std::strcmp(argv[2], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s ATOMDATA.CSV [--check precision.md]\n", argv[0]);
        return 2;
    }
    if (!formasse::load_element_records(argv[1])) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    formasse::init_symbol_table();
    const std::vector<DataWeight> weights = read_data_weights(argv[1]);

    std::vector<std::string> element_cases;
    for (int e = 0; e < formasse::element_count; ++e) {
        const std::string symbol = formasse::element_table.symbol_table[e];
        for (int n = 1; n <= max_count; ++n) element_cases.push_back(symbol + (n > 1 ? std::to_string(n) : ""));
    }
    std::vector<std::string> cases = element_cases;
    cases.insert(cases.end(), formasse_test::compounds, formasse_test::compounds + formasse_test::compound_count);

    std::string table =
        "| decimals | the lightest case printed otherwise | printed | worked out by hand | cases printed otherwise |\n"
        "|---|---|---|---|---|\n";
    for (int places = 0; places <= 6; ++places) {
        formasse::decimal_places = static_cast<std::int16_t>(places);
        Finding f;
        for (const std::string& formula : cases) {
            std::int64_t units = 0;
            for (const auto& e : composition(formula.c_str())) {
                const int index = formasse::element_index(e.first.c_str());
                if (index < 0 || index >= static_cast<int>(weights.size())) {
                    std::fprintf(stderr, "%s: no element %s in the data\n", formula.c_str(), e.first.c_str());
                    return 2;
                }
                units += e.second * rounded_units(weights[index].text, places);
            }
            const std::string exact = units_text(units, places);
            const std::string got = printed(formula);
            ++f.cases;
            if (units > f.heaviest) f.heaviest = units;
            if (got == exact) continue;
            ++f.differing;
            if (!f.found || units < f.units) {
                f.found = true;
                f.units = units;
                f.formula = formula;
                f.printed = got;
                f.exact = exact;
            }
        }
        if (f.found) {
            table += line_of("| %d | `%s` | %s | %s | %d of %d |\n", places, f.formula.c_str(),
                             f.printed.c_str(), f.exact.c_str(), f.differing, f.cases);
        } else {
            table += line_of("| %d | none up to %s, the heaviest scanned | | | 0 of %d |\n", places,
                             units_text(f.heaviest, places).c_str(), f.cases);
        }
    }
    if (!check) {
        std::fputs(table.c_str(), stdout);
        return 0;
    }
    std::ifstream in(argv[3], std::ios::binary);
    const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (document.find(table) != std::string::npos) return 0;
    std::fprintf(stderr, "%s does not hold the table the scan makes, which is:\n%s", argv[3], table.c_str());
    return 1;
}
