// Shared by the fuzz targets: the observable overflow stop and small
// reference models that the targets compare the code against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formasse_fuzz {

// What the fuzz build's overflow stop throws in place of ending the
// process; every target catches it around the code it drives.
struct OverflowStopped {};

// Ends the process through abort(), which libFuzzer reports as a crash
// with the input that caused it, when ok is false.
void check(bool ok, const char* what);

// A Shift_JIS text in UTF-8, by the system's converter for code page 932
// rather than the tool's table: what a stream in the UTF-8 form must show
// for one of the tool's texts.
std::string utf8_of_sjis(const std::string& sjis);

// The reads text-mode reading yields for a file's bytes with the given
// read limit: CR bytes dropped, everything from the first Ctrl-Z on
// ignored, each read up to and including a line feed or limit - 1 bytes.
std::vector<std::string> model_reads(const char* bytes, std::size_t n, std::size_t limit);
// The same into the first strings of reads, reused, as far as the first
// max_reads reads; returns how many there are. Strings after them are
// left as they were.
std::size_t model_reads(const char* bytes, std::size_t n, std::size_t limit, std::vector<std::string>& reads,
                        std::size_t max_reads = SIZE_MAX);

// The byte string as far as its first zero byte, as C code sees it.
std::string c_string(const std::string& s);

// The offset of the first c in s found by a walk from offset from (the
// first byte of a character) that takes a Shift_JIS lead byte and the byte
// after it as one character, or npos.
std::size_t model_mbs_find(const std::string& s, char c, std::size_t from = 0);

// The fields a record splits into: quotes dropped outside two-byte
// characters, cut at the first line feed and carriage return, split at
// the commas, each field cut to width - 1 bytes, at most max_count kept.
std::vector<std::string> model_fields(const std::string& record, int width, int max_count);
// The same into the first strings of fields, reused; returns how many
// there are. Strings after them are left as they were.
std::size_t model_fields(const std::string& record, int width, int max_count, std::vector<std::string>& fields);

}  // namespace formasse_fuzz
