#include "support/random_formulas.h"

namespace formasse_test {

namespace {

const char* const symbols[] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",
    "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge",
    "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd",
    "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
    "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg",
    "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm",
    "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt",
};
constexpr int symbol_count = sizeof symbols / sizeof symbols[0];

int below(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// A count after a term: mostly none, else 2 to 12, now and then larger.
void add_count(std::mt19937& rng, std::string& f) {
    const int r = below(rng, 10);
    if (r < 5) return;
    f += std::to_string(r < 9 ? 2 + below(rng, 11) : 13 + below(rng, 988));
}

void add_terms(std::mt19937& rng, std::string& f, int depth) {
    const int terms = 1 + below(rng, 4);
    for (int t = 0; t < terms; ++t) {
        if (depth < 4 && below(rng, 4) == 0) {
            const bool square = below(rng, 3) == 0;
            f += square ? '[' : '(';
            add_terms(rng, f, depth + 1);
            f += square ? ']' : ')';
        } else {
            f += symbols[below(rng, symbol_count)];
        }
        add_count(rng, f);
    }
}

void slip(std::mt19937& rng, std::string& f) {
    // No blank: a list reads blanks as the textbook notation does.
    static const char stray[] = "()[].*0123456789aXxZ;-";
    const std::size_t at = static_cast<std::size_t>(below(rng, static_cast<int>(f.size())));
    switch (below(rng, 3)) {
    case 0:
        if (f.size() > 1) f.erase(at, 1);
        break;
    case 1: f.insert(at, 1, f[at]); break;
    default: f.insert(at, 1, stray[below(rng, sizeof stray - 1)]); break;
    }
}

}  // namespace

std::string random_formula(std::mt19937& rng, bool slips) {
    std::string f;
    add_terms(rng, f, 0);
    // Water parts: a chain of them now and then, most with a coefficient,
    // its separators all alike (or, as a slip, mixed: no formula).
    const char separator = below(rng, 2) == 0 ? '.' : '*';
    while (below(rng, 4) == 0) {
        f += slips && below(rng, 8) == 0 ? '.' + '*' - separator : separator;
        if (below(rng, 4) != 0) f += std::to_string(1 + below(rng, 12));
        add_terms(rng, f, 1);
    }
    if (slips && below(rng, 8) == 0) slip(rng, f);
    return f;
}

}  // namespace formasse_test
