// What each system's side of the tests gives the tests that run alike on
// every system (os_test.cpp, the contract; the run's own tests): a place
// for files, a way to read back what a standard stream was written, and
// a way to see the process end. Defined by os_test_hooks_disk.cpp for the
// systems with a disk (POSIX, Windows) and by os_test_hooks_web.cpp, but
// for the terminal, which is each system's own.
#pragma once

#include <string>

#include "os/os.h"

namespace formasse_test {

// Makes bytes the contents of the file name in the tests' own place, in
// place of what it held, and returns the path that opens it there.
std::string place_file(const std::string& name, const std::string& bytes);

// The path of a program in that place, so that the files placed there
// are the ones beside it.
std::string program_in_place();

// What body wrote to a standard stream (1 or 2) through raw_write, the
// stream being meanwhile somewhere its writes can be read back from (a
// file, the page's collected stream); the stream is put back after.
std::string written_to(int stream, void (*body)());

// The form the system gives a stream while written_to reads it back.
formasse::OutputForm form_written_to();

// Runs body with a standard stream on a terminal that reads UTF-8, and
// puts the stream back after; false, without running body, where the
// tests have no such terminal (the Windows tests run with no console).
// Defined by each system's own tests: os_posix_test.cpp, os_win32_test.cpp
// and os_test_hooks_web.cpp.
bool at_a_utf8_terminal(int stream, void (*body)());

// What body wrote to a standard stream (1 or 2) through raw_write, the
// stream being meanwhile somewhere that takes several of its writes only
// in part, as a full pipe does when its writer is interrupted; the stream
// is put back after. Returns nullptr, or why the system cannot make a
// write partial, without running body. Defined by each system's own
// tests, as at_a_utf8_terminal is.
const char* written_in_pieces(int stream, void (*body)(), std::string& written);

// Expects body to end the process with status (on a system whose end of
// a process returns to a caller, that it does so).
void expect_exit_status(void (*body)(), int status);

}  // namespace formasse_test
