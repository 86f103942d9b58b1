#include "platform/text_file.h"

namespace formasse {

namespace {

// The tool never holds more than one file open; a second slot keeps a
// caller that forgets to close from failing outright.
constexpr int max_open_files = 2;

struct TextFile {
    bool open;
    bool ended;   // end of file, a read error or a Ctrl-Z was met
    bool failed;  // a read error was met
    int handle;
    std::size_t next;
    std::size_t filled;
    char chunk[16384];
};

TextFile files[max_open_files];

// Returns the next byte of the file, or -1 at its end.
int next_byte(TextFile& f) {
    if (f.next == f.filled) {
        if (f.ended) return -1;
        long got = raw_read(f.handle, f.chunk, sizeof f.chunk);
        if (got <= 0) {
            f.ended = true;
            f.failed = got < 0;
            return -1;
        }
        f.next = 0;
        f.filled = static_cast<std::size_t>(got);
    }
    return static_cast<unsigned char>(f.chunk[f.next++]);
}

}  // namespace

int text_open(const char* path) {
    for (int i = 0; i < max_open_files; ++i) {
        if (files[i].open) continue;
        int handle = raw_open_regular(path);
        if (handle < 0) return -1;
        TextFile& f = files[i];
        f.open = true;
        f.ended = false;
        f.failed = false;
        f.handle = handle;
        f.next = 0;
        f.filled = 0;
        return i;
    }
    return -1;
}

bool text_read_line(int file, char* buffer, std::size_t limit) {
    if (file < 0 || file >= max_open_files || !files[file].open) return false;
    TextFile& f = files[file];
    std::size_t used = 0;
    while (used + 1 < limit) {
        int c = next_byte(f);
        if (c == 0x1A) {
            // Ctrl-Z ends the file for good; what follows is never read.
            f.ended = true;
            f.next = f.filled;
            break;
        }
        if (c < 0) break;
        if (c == '\r') continue;
        buffer[used++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (used == 0) return false;
    buffer[used] = '\0';
    return true;
}

bool text_read_failed(int file) {
    return file >= 0 && file < max_open_files && files[file].open && files[file].failed;
}

void close_all_files() {
    for (TextFile& f : files) {
        if (!f.open) continue;
        raw_close(f.handle);
        f.open = false;
    }
}

}  // namespace formasse
