#include "elements/element_table.h"

#include <cstdlib>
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

// The index of index_symbols: for a capital and a small letter or none,
// at capital * 27 + (0, or 1 + the small letter), the table's first index
// of that symbol plus one; 0 for none. On the heap from the first call
// that indexes: a run that indexes nothing (a single run) then has the
// static variables it does write closer together, on fewer pages.
using SymbolIndex = unsigned char[26 * 27];
SymbolIndex* index_room = nullptr;
bool indexed = false;

// Where a symbol of a capital and a small letter or none has its place in
// symbol_index, or -1 for any other text.
int index_place(const char* symbol) {
    if (symbol[0] < 'A' || symbol[0] > 'Z') return -1;
    const int capital = (symbol[0] - 'A') * 27;
    if (symbol[1] == '\0') return capital;
    if (symbol[1] < 'a' || symbol[1] > 'z' || symbol[2] != '\0') return -1;
    return capital + 1 + (symbol[1] - 'a');
}

void build_symbol_index() {
    unsigned char* symbol_index = *index_room;
    std::memset(symbol_index, 0, sizeof(SymbolIndex));
    // Backwards, so that the first of equal symbols wins, as the search's.
    for (int i = element_count - 1; i >= 0; --i) {
        const int place = index_place(element_table.symbol_table[i]);
        if (place >= 0) symbol_index[place] = static_cast<unsigned char>(i + 1);
    }
}

}  // namespace

void clear_element_table() {
    std::memset(&element_table, 0, sizeof element_table);
    indexed = false;
}

void init_symbol_table() {
    static_assert(sizeof symbols == sizeof element_table.symbol_table, "one symbol per entry");
    std::memcpy(element_table.symbol_table, symbols, sizeof symbols);
    if (indexed) build_symbol_index();
}

void index_symbols(bool on) {
    // Where there is no room for the index, symbols are searched for: the
    // answers are the same either way.
    if (on && index_room == nullptr) index_room = static_cast<SymbolIndex*>(std::malloc(sizeof(SymbolIndex)));
    indexed = on && index_room != nullptr;
    if (indexed) build_symbol_index();
}

int element_index(const char* symbol) {
    if (indexed) {
        // A text of another form is no symbol of the table either.
        const int place = index_place(symbol);
        return place < 0 ? -1 : (*index_room)[place] - 1;
    }
    // The first byte sorts out all but a symbol or two before the whole
    // comparison, which costs a call for every entry otherwise.
    const char first = symbol[0];
    for (int i = 0; i < element_count; ++i) {
        const char* entry = element_table.symbol_table[i];
        if (entry[0] == first && std::strcmp(entry, symbol) == 0) return i;
    }
    return -1;
}

}  // namespace formasse
