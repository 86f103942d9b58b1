// Character searches that honour Shift_JIS two-byte characters.
//
// A lead byte and the byte after it are one character and never match a
// single-byte target, so a backslash (0x5C) that is the second byte of a
// Kanji such as 表 (0x95 0x5C) is not found. The lead bytes are Shift_JIS
// ones, or on Windows those of the active ANSI code page when it is not
// 932 (text/lead_bytes.h).
#pragma once

namespace formasse {

// The first or last occurrence of c in s, or nullptr. The readers cut a
// line at the first, so it has an overload for a char* too.
const char* mbs_find_first(const char* s, char c);
const char* mbs_find_last(const char* s, char c);

inline char* mbs_find_first(char* s, char c) {
    return const_cast<char*>(mbs_find_first(static_cast<const char*>(s), c));
}

// Removes every occurrence of c from text, in place; returns text.
char* remove_char(char* text, char c);

}  // namespace formasse
