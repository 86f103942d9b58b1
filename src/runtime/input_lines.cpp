#include "runtime/input_lines.h"

#include <cstring>

#include "os/os.h"

namespace formasse {

namespace {

// Reads more into the free end of the buffer; false when nothing came.
bool fill(InputLines& in) {
    if (in.ended) return false;
    const long got = raw_read(in.handle, in.buffer + in.end, sizeof in.buffer - in.end);
    if (got <= 0) {
        in.ended = true;
        in.failed = got < 0;
        return false;
    }
    in.end += static_cast<std::size_t>(got);
    return true;
}

// Moves the unread bytes to the start, making room behind them.
void compact(InputLines& in) {
    if (in.at == 0) return;
    std::memmove(in.buffer, in.buffer + in.at, in.end - in.at);
    in.end -= in.at;
    in.at = 0;
}

void drop_bom(InputLines& in) {
    static const char bom[] = "\xEF\xBB\xBF";
    while (in.end - in.at < 3 && fill(in)) {
    }
    if (in.end - in.at >= 3 && std::memcmp(in.buffer + in.at, bom, 3) == 0) in.at += 3;
}

// Reads past the rest of a line that was too long, its LF included.
void skip_rest_of_line(InputLines& in) {
    for (;;) {
        const char* from = in.buffer + in.at;
        const void* lf = std::memchr(from, '\n', in.end - in.at);
        if (lf != nullptr) {
            in.at += static_cast<std::size_t>(static_cast<const char*>(lf) - from) + 1;
            return;
        }
        in.at = in.end = 0;
        if (!fill(in)) return;
    }
}

}  // namespace

bool input_open(InputLines& in, const char* path) {
    in.handle = raw_open_input(path);
    in.standard_input = path == nullptr;
    in.started = false;
    in.ended = false;
    in.failed = false;
    in.skipping = false;
    in.at = in.end = 0;
    return in.handle >= 0;
}

bool input_next_line(InputLines& in, const char*& line, std::size_t& length, bool& cut) {
    if (!in.started) {
        in.started = true;
        drop_bom(in);
    }
    if (in.skipping) {
        in.skipping = false;
        in.at = in.end = 0;
        skip_rest_of_line(in);
    }
    std::size_t searched = 0;  // bytes after in.at known to hold no LF
    for (;;) {
        const char* from = in.buffer + in.at;
        const std::size_t unread = in.end - in.at;
        const void* lf = std::memchr(from + searched, '\n', unread - searched);
        if (lf != nullptr) {
            const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(lf) - from);
            in.at += n + 1;
            line = from;
            length = n > 0 && from[n - 1] == '\r' ? n - 1 : n;
            cut = length > input_line_limit;
            if (cut) length = input_line_limit;
            return true;
        }
        searched = unread;
        if (unread == sizeof in.buffer) {
            // The whole buffer and no line end: keep the limit's bytes, and
            // read past the rest. They stay put until the next call.
            line = in.buffer;
            length = input_line_limit;
            cut = true;
            in.at = in.end;
            in.skipping = true;
            return true;
        }
        compact(in);
        if (!fill(in)) {
            if (in.end == in.at) return false;
            line = in.buffer + in.at;
            length = in.end - in.at;
            if (line[length - 1] == '\r') --length;
            in.at = in.end;
            cut = length > input_line_limit;
            if (cut) length = input_line_limit;
            return true;
        }
    }
}

void input_close(InputLines& in) {
    if (in.handle >= 0 && !in.standard_input) raw_close(in.handle);
    in.handle = -1;
}

}  // namespace formasse
