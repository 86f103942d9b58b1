// The list's rows: one weighed line of a list as the command line writes
// it (tab-separated, or a JSON object for JSON Lines), and as the page's
// list table shows it, byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formula/weigh.h"

namespace formasse {

// One line of a list, weighed.
struct ListLine {
    std::string typed;      // the line's bytes as read
    bool cut = false;       // the line was longer than its reader keeps
    bool overflow = false;  // the weighing stopped on an overflow
    FormulaWeight result{};
};

// Weighs a line with decimal_places decimals. An overflow ends the line's
// weighing only where overflow_ends_formula is set (the list sets it).
void weigh_list_line(std::string_view typed, bool cut, ListLine& out);

// The exit status the line stands for: 0 weighed, 5 invalid, 3 overflow.
int row_status(const ListLine& line);

// The row: the formula as typed, TAB, the weight as a single run prints
// it (empty for a line that did not weigh), TAB, the notes (or the reason
// it did not weigh), LF. The formula column shows every character a
// reader could not see or that would cut the row: a control character as
// its Unicode control picture (TAB as U+2409), a byte that begins no
// UTF-8 character as U+FFFD.
void append_list_row(const ListLine& line, std::string& out);

// The same row as one JSON object on one line, LF-terminated.
void append_list_json(const ListLine& line, std::string& out);

}  // namespace formasse
