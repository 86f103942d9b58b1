// The page's list: its formulas weighed by the command line's own list
// face, `formasse --list -d DECIMALS FILE`, with the text as that file, so
// that the table's rows are that face's rows byte for byte.
#pragma once

#include <cstddef>

extern "C" {

// Room for the list's bytes (n of them), which the script copies in
// before calling formasse_run_list; null when there is none.
char* formasse_list_room(std::size_t n);

// `formasse --list -d decimals` over the bytes in the list's room (in a
// file of the web's system). Returns the exit status; formasse_output has
// the rows (standard output) and any message (standard error).
int formasse_run_list(const char* decimals);

}  // extern "C"
