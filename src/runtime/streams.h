// The standard streams as a text-mode runtime presents them: every line
// feed written reaches the console, pipe or file as CR LF. Bytes only:
// the tool's own texts are converted for a stream above this layer
// (cli/write_text.h), since only the command front end knows them.
#pragma once

#include <cstddef>

#include "os/os.h"

namespace formasse {

enum class Stream { output = 1, error = 2 };

// Standard output is collected in a buffer and written when it is full
// and by flush_output(), so a short run writes once and a run that stops
// early (the overflow stop) leaves nothing half written; only output
// longer than the buffer is written in pieces before it ends. Standard
// error goes out at the end of each write.

// How a stream shows the tool's own texts; asked of the system once, at
// the first question.
OutputForm stream_form(Stream s);

// Bytes that are in the stream's form already: one of the tool's texts
// converted for it, or ASCII, which reads the same in either form.
void write_shown(Stream s, const char* bytes, std::size_t n);

// The user's bytes (a formula, a path), which a pipe, a file or a
// terminal gets unchanged and a Windows console as the characters they
// stand for (raw_user_bytes_in_utf8).
void write_user_bytes(Stream s, const char* bytes, std::size_t n);

// From now on every line feed written to either stream reaches it as it
// is, not as CR LF: the UTF-8 faces (the list, the working) are read by
// scripts and terminals of today, the console contract's CR LF being the
// default command line's alone.
void write_line_feeds_as_is();

// Writes what was collected for standard output. Returns false when not
// all of it, now or in an earlier piece, reached it.
bool flush_output();

// Puts both streams back as a process starts with them: nothing
// collected, no failed write, their forms not yet asked, line feeds as
// CR LF.
void reset_streams();

}  // namespace formasse
