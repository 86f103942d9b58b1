// The functions the page's script calls (see entry.cpp).
#pragma once

#include <cstddef>

extern "C" {

char* formasse_data_room(std::size_t n);
void formasse_use_data(int user);
int formasse_run(const char* typed, std::size_t n, const char* decimals);
const char* formasse_output(int stream);
std::size_t formasse_output_size(int stream);
const char* formasse_working(void);
std::size_t formasse_working_size(void);
const char* formasse_page_facts(void);
std::size_t formasse_page_facts_size(void);
// The report is made once and kept until formasse_use_data or formasse_data_room is called, so
// text and size agree whichever is asked first; making it restarts the tool's state.
const char* formasse_data_report(void);
std::size_t formasse_data_report_size(void);

}  // extern "C"
