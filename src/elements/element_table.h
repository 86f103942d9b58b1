// The element table: the symbols the tool knows and the element data
// file's lines as they were read, one per element, filled once per run.
#pragma once

#include <cstddef>

namespace formasse {

constexpr int element_count = 109;
constexpr std::size_t record_slot_size = 550;

struct ElementTable {
    // Entry i is the symbol of atomic number i + 1, zero-terminated.
    char symbol_table[element_count][3];
    // Slot i holds the data file's line for atomic number i + 1.
    char record_slots[element_count][record_slot_size];
};

extern ElementTable element_table;

// Empties the whole table, symbols and slots, as a process starts with it,
// and stops indexing its symbols.
void clear_element_table();

void init_symbol_table();

// The 0-based index of symbol in the table (case matters), or -1.
int element_index(const char* symbol);

// With on, element_index answers from an index of the symbol table made
// now (and again by init_symbol_table), not by a search: a run that looks
// many symbols up (the list) pays for the search once. The answers are the
// same either way, as long as the symbols change only through this file.
// Off as a process starts, and after clear_element_table.
void index_symbols(bool on);

}  // namespace formasse
