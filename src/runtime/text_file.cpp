#include "runtime/text_file.h"

#include <algorithm>
#include <cstring>

#include "os/os.h"

namespace formasse {

namespace {

// The tool never holds more than one file open: it closes every file
// right after reading it, so a second open is a fault, which fails here
// instead of going unseen.
constexpr int max_open_files = 1;

struct TextFile {
    bool open;
    bool ended;   // end of file, a read error or a Ctrl-Z was met
    bool failed;  // a read error was met
    int handle;
    std::size_t next;
    std::size_t filled;
    char* chunk;  // the file's buffer, one of chunks below
};

TextFile files[max_open_files];
// Kept apart from the small state above and aligned, so that reading a
// file writes to one page of memory and looking at the file slots touches
// no page of its own.
alignas(text_chunk_size) char chunks[max_open_files][text_chunk_size];

// Reads the next chunk once the last one is used up; false at the end.
bool refill(TextFile& f) {
    if (f.ended) return false;
    long got = raw_read(f.handle, f.chunk, text_chunk_size);
    if (got <= 0) {
        f.ended = true;
        f.failed = got < 0;
        return false;
    }
    f.next = 0;
    f.filled = static_cast<std::size_t>(got);
    return true;
}

// How many bytes from p on, at most n, come before the first LF, CR or
// Ctrl-Z. The library's memchr is many times quicker than a byte loop;
// each search only covers what the one before it left.
std::size_t ordinary_run(const char* p, std::size_t n) {
    for (const char special : {'\n', '\r', '\x1A'}) {
        if (const void* hit = std::memchr(p, special, n)) {
            n = static_cast<std::size_t>(static_cast<const char*>(hit) - p);
        }
    }
    return n;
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
        f.chunk = chunks[i];
        return i;
    }
    return -1;
}

bool text_read_line(int file, char* buffer, std::size_t limit) {
    if (file < 0 || file >= max_open_files || !files[file].open) return false;
    TextFile& f = files[file];
    std::size_t used = 0;
    // Runs of ordinary bytes are copied whole; this loop is most of what
    // loading the element data costs.
    while (used + 1 < limit && (f.next < f.filled || refill(f))) {
        const char* p = f.chunk + f.next;
        const std::size_t window = std::min(f.filled - f.next, limit - 1 - used);
        const std::size_t run = ordinary_run(p, window);
        std::memcpy(buffer + used, p, run);
        used += run;
        f.next += run;
        if (run == window) continue;

        const char c = p[run];
        ++f.next;
        if (c == '\r') {
            // The usual CR LF, taken here rather than by another search.
            if (f.next < f.filled && f.chunk[f.next] == '\n') {
                ++f.next;
                buffer[used++] = '\n';
                break;
            }
            continue;
        }
        if (c == '\x1A') {
            // Ctrl-Z ends the file for good; what follows is never read.
            f.ended = true;
            f.next = f.filled;
            break;
        }
        buffer[used++] = '\n';
        break;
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
