// Text-mode file reading: CR bytes are dropped, the first Ctrl-Z (0x1A)
// ends the file, and a read returns one line at most.
#pragma once

#include <cstddef>

namespace formasse {

// Files are read a page at a time. The memory a run writes to is what it
// pays for most: each fresh page costs it more than another read call.
constexpr std::size_t text_chunk_size = 4096;

// Opens a regular file for reading. Returns a handle, or -1 when the file
// cannot be opened (missing, unreadable, a directory, a device or a pipe)
// or another file is open still: the tool reads one file at a time.
int text_open(const char* path);

// Reads up to and including the next line feed, or limit - 1 bytes,
// whichever comes first, into buffer, and adds a zero byte; the rest of a
// longer line comes with the next read. At the end of the file nothing is
// stored and the result is false. limit must be at least 2.
bool text_read_line(int file, char* buffer, std::size_t limit);

// Whether reading the file met an error (rather than its end): what was
// read before it is all there is, and it may be only part of the file.
bool text_read_failed(int file);

// Closes every file opened by text_open.
void close_all_files();

}  // namespace formasse
