// Everything the tool needs from an operating system, and nothing more.
//
// Each system implements the whole of this header in one file chosen by
// CMake (os_posix.cpp, os_win32.cpp, os_web.cpp); everything above it is
// portable and calls no system function of its own. A system without a
// terminal or a disk implements the same calls: files can be bytes in
// memory, standard output can be collected rather than written, and the
// form of the texts is the one their reader reads: Shift_JIS for bytes
// that go on as they are, UTF-8 where they are shown as text (a web page).
//
// The names follow one rule: raw_ begins the name of a service that
// src/runtime/ alone calls, wrapping it in the tool's own rules (text-mode
// files, the standard streams' buffers and forms, the split of the command
// line); the rest of the tool calls the wrapper. Every other entry is
// called as it is, wherever it is needed. The layout test holds the tool's
// sources to this.
#pragma once

#include <cstddef>

namespace formasse {

// ---- The process ----------------------------------------------------

// Ends the process at once with the given status; nothing buffered above
// this layer is written.
[[noreturn]] void process_exit(int status);

// The command line as one text, for a system that hands the program one
// line (Windows, as DOS did), so that it is split by the tool's own rules;
// nullptr where the arguments come split already (argc, argv).
const char* raw_command_line();

// The path of the executable actually running, links resolved where the
// system can tell; argv0 is the fallback. The text lives for the whole
// run (a process-wide buffer, or argv0 itself).
const char* program_path(const char* argv0);

// How the system separates directories in a program path: DOS and Windows
// paths end their directories with a backslash, searched for with the
// Shift_JIS-aware walk (a backslash can be the second byte of a Kanji);
// POSIX paths use '/', which never occurs inside a UTF-8 character, so a
// plain byte search is the right one there.
enum class PathStyle { dos, posix };
PathStyle native_path_style();

// Sets is_lead[b] for every byte b that begins a two-byte character in
// the system's active code page, in which paths and arguments arrive.
// Where those are Shift_JIS, or cut at '/' only, the table is left as it
// is (it starts as the Shift_JIS one).
void active_lead_bytes(bool is_lead[256]);

// Backs the pages of [start, start + size) with memory at once where the
// system can, in one call instead of a page fault on the first write to
// each page; does nothing where it cannot. The contents stay as they are.
void make_resident(void* start, std::size_t size);

// ---- The standard streams (1 output, 2 error) -------------------------

// Writes all n bytes as they are (no line-end translation here) and
// returns whether all of them arrived. A reader that went away is a
// failed write, never the end of the process. Standard output in the
// UTF-8 form is handed over in whole characters only.
bool raw_write(int stream, const char* bytes, std::size_t n);

// How a standard stream (1 or 2) shows the tool's own texts. Pipes and
// files always get the Shift_JIS bytes; a terminal that reads UTF-8 gets
// UTF-8, and so does a Windows console, which raw_write hands it to as
// UTF-16.
enum class OutputForm { shift_jis, utf8 };
OutputForm raw_output_form(int stream);

// Hands the user's bytes (a formula, a path) to emit in the UTF-8 form, as
// the user would read them there: on POSIX unchanged, since the user typed
// them at that terminal; on Windows taken from the ANSI code page, in
// which the program got them.
void raw_user_bytes_in_utf8(const char* bytes, std::size_t n,
                            void (*emit)(const char* bytes, std::size_t n));

// ---- Files ------------------------------------------------------------

// Opens a regular file for reading, as bytes. Returns a handle, or -1 when
// the file cannot be opened, is no regular file (a directory, a device, a
// pipe) or its path is longer than the system's programs could name.
int raw_open_regular(const char* path);

// Reads up to n bytes; returns how many, 0 at the end, below 0 on error.
long raw_read(int handle, char* buffer, std::size_t n);

// Opens a list of formulas for reading, as bytes: path names any file
// that is no directory (a pipe, a FIFO or a device too, which a script
// hands over as often as a file); nullptr is standard input, which is
// never closed. Returns a handle for raw_read, or -1.
int raw_open_input(const char* path);

void raw_close(int handle);

}  // namespace formasse
