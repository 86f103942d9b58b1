// The standard streams as a text-mode runtime presents them: every line
// feed written reaches the console, pipe or file as CR LF.
#pragma once

#include <cstddef>

namespace formasse {

// Standard output is collected and written in one go by out_flush(), so a
// run that stops early (the overflow stop) leaves nothing half written.
// out_write takes the user's bytes (a formula, a path), which a pipe, a
// file or a terminal gets unchanged and a Windows console as the characters
// they stand for; out_text takes one of the tool's own Shift_JIS texts,
// written in the form standard output shows (see OutputForm). Each call
// holds one kind only, since the two are converted differently.
void out_write(const char* bytes, std::size_t n);
void out_text(const char* text);

// Writes what out_write collected. Returns false when not all of it
// reached standard output.
bool out_flush();

// Drops what out_write collected without writing it.
void out_discard();

// Standard error is written at once, unbuffered, one of the tool's own
// texts in the form standard error shows, by the rule of standard output.
void err_write_text(const char* text);

// Ends the process at once with the given status.
[[noreturn]] void process_exit(int status);

// The platform's raw writers, behind the translation above.
bool raw_write(int stream, const char* bytes, std::size_t n);

// How a standard stream (1 or 2) shows the tool's own texts. Pipes and
// files always get the Shift_JIS bytes; a terminal that reads UTF-8 gets
// UTF-8, and so does a Windows console, whose raw_write hands it on as
// UTF-16.
enum class OutputForm { shift_jis, utf8 };

// Asked once per stream, at the first text written; each platform decides.
OutputForm raw_output_form(int stream);

// Hands the user's bytes to emit in the UTF-8 form: on Linux unchanged,
// since the user typed them at that terminal; on Windows taken from the
// ANSI code page, in which the program got them.
void raw_user_bytes_in_utf8(const char* bytes, std::size_t n,
                            void (*emit)(const char* bytes, std::size_t n));

}  // namespace formasse
