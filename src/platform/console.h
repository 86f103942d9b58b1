// The standard streams as a text-mode runtime presents them: every line
// feed written reaches the console, pipe or file as CR LF.
#pragma once

#include <cstddef>

namespace formasse {

// Standard output is collected and written in one go by out_flush(), so a
// run that stops early (the overflow stop) leaves nothing half written.
// out_write takes the user's bytes (a formula, a path), which are never
// changed; out_text takes one of the tool's own Shift_JIS texts, which is
// written in the form standard output shows (see OutputForm).
void out_write(const char* bytes, std::size_t n);
void out_text(const char* text);

// One of the tool's own texts in the form standard output shows, for a
// text that is put together with the user's bytes before it is written
// with out_write (the result line's format): written zero-terminated to
// out, which has room for 3 * strlen(text) + 1 bytes.
void out_form_of(const char* text, char* out, std::size_t room);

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

// How standard output shows the tool's own texts. Pipes and files always
// get the Shift_JIS bytes; a terminal that reads UTF-8 gets UTF-8.
enum class OutputForm { shift_jis, utf8 };

// Asked once, at the first text written; each platform decides.
OutputForm raw_output_form();

}  // namespace formasse
