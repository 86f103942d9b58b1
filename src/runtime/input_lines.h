// The lines of a list of formulas, read from a file or standard input as
// bytes: a line ends at LF, a CR right before it (CR LF) or at the very
// end is dropped, a UTF-8 byte order mark at the start of the input is
// dropped, and every other byte (NUL, Ctrl-Z, any invalid sequence) is the
// line's. A last line without its LF is a line all the same.
#pragma once

#include <cstddef>

namespace formasse {

// The longest line kept, its CR LF not counted; a longer one comes cut to
// this length, and the rest of it is read past.
constexpr std::size_t input_line_limit = 65536;

struct InputLines {
    int handle;
    bool standard_input;  // never closed
    bool started;         // the byte order mark was looked for
    bool ended;           // nothing more to read
    bool failed;          // a read failed: the input ended early
    bool skipping;        // the rest of a cut line is still to be read past
    std::size_t at;       // the unread bytes are buffer[at, end)
    std::size_t end;
    // Room for a line of the limit and its CR LF, so that such a line is
    // seen to end.
    char buffer[input_line_limit + 2];
};

// Opens path (nullptr: standard input) for in. False when it cannot be
// opened (missing, unreadable, a directory).
bool input_open(InputLines& in, const char* path);

// The next line, without its line end: its bytes, valid until the next
// call, in line and length, and whether it was longer than the limit.
// False at the end of the input, or after a failed read (in.failed).
bool input_next_line(InputLines& in, const char*& line, std::size_t& length, bool& cut);

void input_close(InputLines& in);

}  // namespace formasse
