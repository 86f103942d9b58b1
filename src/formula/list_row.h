// The list's rows: one weighed line of a list as the command line writes
// it (tab-separated, or a JSON object for JSON Lines), and as the page's
// list table shows it, byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "formula/weighing.h"

namespace formasse {

// One line of a list, weighed.
struct ListLine {
    Weighing weighing;
    bool cut = false;  // the line was longer than its reader keeps: no formula
};

// Weighs a line at decimals, as weigh_typed does. Without working, the
// account of a formula that weighs holds its result alone (what the
// tab-separated row shows): the working is recorded only where it is
// shown (JSON, --working) or for the reason of a formula that does not
// weigh. Where overflow_ends_formula is set (the list sets it), an
// overflow ends this weighing only, and the account says so.
void weigh_list_line(std::string_view typed, bool cut, bool working, int decimals, ListLine& out);

// The exit status a row stands for, as a single run of its formula would
// end: 0 weighed, 5 no formula, 3 overflow.
int row_status(const ListLine& line);

// The row: the formula as typed, TAB, the weight exactly as a single run
// prints it (empty for a formula that did not weigh), TAB, the note, LF.
// The note is Japanese sentences, each ending in "。": for a weighed
// formula, that it holds an element with no stable isotope, the formula
// it was read as when the notation changed it, and the slips' warnings
// (often none of these); for any other, the reason, then the slips'
// warnings. The formula column shows every character that a reader could
// not see or that would cut the row as something visible: a control
// character as its Unicode control picture (TAB as U+2409 "␉"), a byte
// that begins no UTF-8 character as U+FFFD.
void append_list_row(const ListLine& line, std::string& out);

// The same row as one JSON object on one line, LF-terminated: "formula"
// (as typed), "status", "weight" (a string, or null), "decimals",
// "normalized" (the formula weighed), "no_stable_isotope", "note" (as in
// the row), "failure" (null, or its "cause", its place "at" and "length"
// in typed characters, and its "reason"), "slips" (each with its "kind",
// "at" and "length" in typed characters, "suggestion" and "message") and
// "working" (null, or the whole formula's level: its "text",
// "coefficient", "terms", "sum", "separator", "water", "value" and
// "rounded"; an element term's "symbol", "data_weight", "rounded",
// "count", "product" and "no_stable_isotope"; a group term's "group",
// "level", "rounded", "count", "product" and "no_stable_isotope"; every
// number a string with the decimals, as the row's weight).
void append_list_json(const ListLine& line, std::string& out);

}  // namespace formasse
