// What the page's entry (web/entry.cpp) needs of the web's system beyond
// the contract in os.h. A browser gives a program no files, no standard
// streams and no process to end: files are bytes held in memory, the
// streams are collected for the page to show, and ending the process
// returns to the caller of the run instead.
#pragma once

#include <csetjmp>
#include <cstddef>

namespace formasse {

// Makes bytes the contents of the file name until the next call for that
// name (a file open by then keeps them until it is closed); neither is
// copied, and both must stay as they are until then. Null bytes leave the
// name without a file, as a file removed does. There is room for four
// names: a fifth is a fault, and traps.
void web_place_file(const char* name, const char* bytes, std::size_t n);

// What was written to stream 1 or 2 since the last web_clear_streams().
const char* web_stream(int stream, std::size_t& n);
void web_clear_streams();

// process_exit(status) stores status here and jumps to the point this
// names, which the caller sets with setjmp before each run and clears
// after it; with none set it traps. Only the tool's plain C data lives on
// the frames it skips (no destructors to run, nothing allocated), and the
// caller undoes what the end of a process would: files left open, output
// still collected.
extern std::jmp_buf* web_exit_point;
extern int web_exit_status;

}  // namespace formasse
