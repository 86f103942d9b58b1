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

// Empties the whole table, symbols and slots, as a process starts with it.
void clear_element_table();

void init_symbol_table();

// The 0-based index of symbol in the table (case matters), or -1.
int element_index(const char* symbol);

}  // namespace formasse
