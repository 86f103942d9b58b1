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

namespace {

constexpr int max_count = 200;

// Real substances, from water to insulin: salts with their water of
// crystallisation, complexes, minerals, organic and biological molecules.
const char* const compounds[] = {
    "H2O", "H2O2", "NH3", "CH4", "C2H6", "C3H8", "C4H10", "C2H4", "C2H2", "C6H6",
    "C7H8", "C10H8", "C14H10", "C60", "CO", "CO2", "NO2", "N2O", "SO2", "SO3", "O3", "P4",
    "S8", "HCl", "HF", "HBr", "HI", "H2S", "HNO3", "H2SO4", "H3PO4", "HClO4", "NaCl", "KCl",
    "NaOH", "KOH", "LiOH", "Ca(OH)2", "Mg(OH)2", "Al(OH)3", "Fe(OH)3", "NaHCO3", "Na2CO3",
    "Na2CO3.10H2O", "K2CO3", "CaCO3", "MgCO3", "BaCO3", "SrCO3", "CaSO4.2H2O", "BaSO4",
    "CuSO4", "CuSO4.5H2O", "FeSO4.7H2O", "ZnSO4.7H2O", "MgSO4.7H2O", "NiSO4.6H2O",
    "CoCl2.6H2O", "CuCl2.2H2O", "FeCl3.6H2O", "AlCl3.6H2O", "Na2SO4.10H2O",
    "Na2S2O3.5H2O", "Na2B4O7.10H2O", "KAl(SO4)2.12H2O", "(NH4)2Fe(SO4)2.6H2O",
    "(NH4)2SO4", "(NH4)3PO4", "NH4Cl", "NH4NO3", "KNO3", "NaNO3", "AgNO3", "Pb(NO3)2",
    "KMnO4", "K2Cr2O7", "K2CrO4", "KClO3", "KI", "KBr", "NaI", "AgCl", "AgBr", "AgI",
    "HgCl2", "Hg2Cl2", "PbI2", "PbO2", "AuCl3", "HAuCl4.4H2O", "H2PtCl6.6H2O", "PdCl2",
    "K3[Fe(CN)6]", "K4[Fe(CN)6].3H2O", "[Cu(NH3)4]SO4.H2O", "[Co(NH3)6]Cl3",
    "[Ni(NH3)6]Cl2", "[Ag(NH3)2]Cl", "Na3[Co(NO2)6]", "UO2(NO3)2.6H2O",
    "UO2(CH3COO)2.2H2O", "UF6", "UO2", "U3O8", "ThO2", "PuO2", "Fe2O3", "Fe3O4", "Al2O3",
    "SiO2", "TiO2", "ZrO2", "Cu2O", "CuO", "ZnO", "MgO", "CaO", "BaO", "WO3", "MoO3",
    "V2O5", "Cr2O3", "MnO2", "SnO2", "Bi2O3", "Sb2O3", "As2O3", "GeO2", "La2O3", "CeO2",
    "Nd2O3", "Gd2O3", "Y2O3", "Lu2O3", "HfO2", "Ta2O5", "Nb2O5", "Re2O7", "OsO4", "IrO2",
    "RuO2", "Rh2O3", "MoS2", "WS2", "FeS2", "ZnS", "PbS", "HgS", "CdS", "CdTe", "GaAs",
    "GaN", "InP", "SiC", "BN", "TiN", "WC", "LiCoO2", "LiFePO4", "LiMn2O4", "YBa2Cu3O7",
    "Nd2Fe14B", "SmCo5", "Ca5(PO4)3OH", "Ca3(PO4)2", "CaF2", "Na3AlF6",
    "Be3Al2(SiO3)6", "KAlSi3O8", "Mg3Si4O10(OH)2", "Al2Si2O5(OH)4", "CaMg(CO3)2",
    "Cu2(OH)2CO3", "TcO2", "NaTcO4", "PmCl3", "RaCl2", "Ra(NO3)2", "PoO2", "AtH",
    "CH3OH", "C2H5OH", "C3H7OH", "C3H8O3", "CH2O", "CH3COOH", "HCOOH", "C2H2O4.2H2O",
    "C6H8O7", "C4H6O6", "C3H6O3", "C6H12O6", "C12H22O11", "(C6H10O5)100", "C6H5OH",
    "C6H5NH2", "C6H5NO2", "C6H5COOH", "C7H6O3", "C9H8O4", "C8H9NO2", "C8H10N4O2",
    "C10H14N2", "C17H19NO3", "C21H23NO5", "C10H16", "C10H20O", "C15H24", "C20H30O",
    "C27H46O", "C18H36O2", "C18H34O2", "C57H110O6", "C16H18N2O4S", "C22H24N2O8",
    "C55H72MgN4O5", "C34H32FeN4O4", "C63H88CoN14O14P", "C20H12O5", "C16H18ClN3S",
    "C43H66N12O12S2", "C50H73N15O11", "C62H111N11O12", "C257H383N65O77S6",
    "C10H16N5O13P3", "C21H27N7O14P2", "C5H5N5", "C5H5N5O", "C4H5N3O", "C5H6N2O2",
    "C3H7NO2", "C2H5NO2", "C6H14N4O2", "C9H11NO2", "C11H12N2O2", "C5H9NO4",
    "C2H4(OH)2", "CH3(CH2)16COOH", "CCl4", "CHCl3", "CH2Cl2", "C2Cl4", "CF4", "C2F4",
    "SF6", "XeF4", "XeO3", "KrF2", "NaBH4", "LiAlH4", "B2H6", "SiH4", "GeH4", "Ni(CO)4",
    "Fe(CO)5", "Cr(CO)6", "Fe(C5H5)2", "Pt(NH3)2Cl2", "Gd(NO3)3.6H2O", "Er2O3", "EuCl3.6H2O",
};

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
    cases.insert(cases.end(), std::begin(compounds), std::end(compounds));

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
