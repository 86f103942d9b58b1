#include "elements/element_table.h"

#include <cstring>

namespace formasse {

ElementTable element_table;

namespace {

// In the table's own layout, so that filling the table is one copy.
const char symbols[element_count][3] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg",
    "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr",
    "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr",
    "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd",
    "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf",
    "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po",
    "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm",
    "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs",
    "Mt",
};

}  // namespace

void clear_element_table() { std::memset(&element_table, 0, sizeof element_table); }

void init_symbol_table() {
    static_assert(sizeof symbols == sizeof element_table.symbol_table, "one symbol per entry");
    std::memcpy(element_table.symbol_table, symbols, sizeof symbols);
}

int element_index(const char* symbol) {
    for (int i = 0; i < element_count; ++i) {
        if (std::strcmp(element_table.symbol_table[i], symbol) == 0) return i;
    }
    return -1;
}

}  // namespace formasse
