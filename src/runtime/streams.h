// The standard streams as a text-mode runtime presents them: every line
// feed written reaches the console, pipe or file as CR LF. Bytes only:
// which text to write, and in which form, is the caller's.
#pragma once

#include <cstddef>

#include "os/os.h"

namespace formasse {

// Standard output is collected in a buffer and written when it is full
// and by out_flush(), so a short run writes once and a run that stops
// early (the overflow stop) leaves nothing half written; only output
// longer than the buffer is written in pieces before it ends.

// How standard output shows the tool's own texts; asked of the system
// once, at the first question.
OutputForm out_form();

// Collects the user's bytes (a formula, a path), which a pipe, a file or a
// terminal gets unchanged and a Windows console as the characters they
// stand for (raw_user_bytes_in_utf8).
void out_write(const char* bytes, std::size_t n);

// Collects bytes that are in out_form() already, such as one of the
// tool's texts converted for it.
void out_shown(const char* bytes, std::size_t n);

// Writes what was collected. Returns false when not all of it, now or
// in an earlier piece, reached standard output.
bool out_flush();

// Puts both streams back as a process starts with them: nothing
// collected, no failed write, their forms not yet asked.
void reset_streams();

// How standard error shows the tool's own texts, by the rule of standard
// output; asked of the system once, at the first question.
OutputForm err_form();

// Collects bytes for standard error (already in err_form()), to be
// written by err_end(); a long text goes out in pieces before that.
void err_collect(const char* bytes, std::size_t n);
void err_end();

// Standard error is written at once, unbuffered, as the bytes are: for an
// ASCII text, which reads the same in either form (the overflow report).
void err_write_text(const char* text);

}  // namespace formasse
