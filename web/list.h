// The page's list: its lines weighed one by one as the command line's list
// face weighs them (weigh_typed), each row made by that face's own
// append_list_row, so that the table's copy is `formasse --list` byte for
// byte.
#pragma once

#include <cstddef>

extern "C" {

// Room for the list's bytes (n of them), which the script copies in
// before calling formasse_run_list; null when there is none.
char* formasse_list_room(std::size_t n);

// The rows of the bytes in the list's room with decimals ("0" to "6", as
// the list's -d takes them): 0 when every row weighed, else the status of
// the first row that did not (5 no formula, 3 overflow), 1 for decimals
// that are none of those and 4 for a data file that cannot be read, with
// no rows. formasse_list_rows has them.
int formasse_run_list(const char* decimals);

const char* formasse_list_rows(void);
std::size_t formasse_list_rows_size(void);

}  // extern "C"
