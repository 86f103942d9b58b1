// The standard streams as a text-mode runtime presents them: every line
// feed written reaches the console, pipe or file as CR LF.
#pragma once

#include <cstddef>

namespace formasse {

// Standard output is collected and written in one go by out_flush(), so a
// run that stops early (the overflow stop) leaves nothing half written.
void out_write(const char* bytes, std::size_t n);
void out_text(const char* text);

// Writes what out_write collected. Returns false when not all of it
// reached standard output.
bool out_flush();

// Drops what out_write collected without writing it.
void out_discard();

// Standard error is written at once, unbuffered.
void err_write_text(const char* text);

// Ends the process at once with the given status.
[[noreturn]] void process_exit(int status);

// The platform's raw writers, behind the translation above.
bool raw_write(int stream, const char* bytes, std::size_t n);

}  // namespace formasse
