// The operating-system contract in a web page (Emscripten). The page is
// the program's only reader and shows Unicode text, so it is taken for
// what it resembles most, a UTF-8 terminal: the tool's texts come in
// UTF-8, and the user's bytes, which the page hands over in UTF-8, are
// echoed as they are. What the entry needs besides is in os_web.h.
#include "os/os.h"

#include <cstdlib>
#include <cstring>

#include "os/os_web.h"

namespace formasse {

// ---- The process ----------------------------------------------------

std::jmp_buf* web_exit_point = nullptr;
int web_exit_status = 0;

void process_exit(int status) {
    if (web_exit_point == nullptr) std::abort();
    web_exit_status = status;
    std::longjmp(*web_exit_point, 1);
}

// The page hands over the arguments split already.
const char* raw_command_line() { return nullptr; }

// A page has no file of its own: the program is its name alone, so the
// data file it looks for beside itself is the file placed as ATOMDATA.CSV.
const char* program_path(const char* argv0) { return argv0 != nullptr ? argv0 : ""; }

PathStyle native_path_style() { return PathStyle::posix; }

// The data file is Shift_JIS and there is no code page: the table stays.
void active_lead_bytes(bool*) {}

// WebAssembly memory is backed when it grows; there is nothing to ask for.
void make_resident(void*, std::size_t) {}

// ---- The standard streams -------------------------------------------

namespace {

struct Collected {
    char* bytes;
    std::size_t used;
    std::size_t room;
};

Collected collected[2];

}  // namespace

bool raw_write(int stream, const char* bytes, std::size_t n) {
    if (stream != 1 && stream != 2) return false;
    Collected& c = collected[stream - 1];
    if (c.used + n > c.room) {
        const std::size_t room = (c.used + n) * 2;
        char* grown = static_cast<char*>(std::realloc(c.bytes, room));
        if (grown == nullptr) return false;
        c.bytes = grown;
        c.room = room;
    }
    if (n > 0) std::memcpy(c.bytes + c.used, bytes, n);
    c.used += n;
    return true;
}

const char* web_stream(int stream, std::size_t& n) {
    const Collected& c = collected[stream - 1];
    n = c.used;
    return c.used > 0 ? c.bytes : "";
}

void web_clear_streams() {
    for (Collected& c : collected) c.used = 0;
}

// Both streams, as at a UTF-8 terminal: the page shows standard error (the
// overflow report) as it shows standard output.
OutputForm raw_output_form(int) { return OutputForm::utf8; }

// The page encodes the user's typing as UTF-8, so it is the UTF-8 form.
void raw_user_bytes_in_utf8(const char* bytes, std::size_t n,
                            void (*emit)(const char* bytes, std::size_t n)) {
    emit(bytes, n);
}

// ---- Files ----------------------------------------------------------

namespace {

// The page places one data file, and never a settings file, since a
// browser has no program directory to hold one. The tool holds one file
// open at a time: a handle that is never given back shows as a failed
// open soon.
constexpr int max_files = 4;
constexpr int max_handles = 4;

struct PlacedFile {
    const char* name;
    const char* bytes;
    std::size_t size;
};

// An open file keeps the bytes it was opened with, as an open file does
// on disk when another takes its name.
struct Handle {
    bool open;
    const char* bytes;
    std::size_t size;
    std::size_t at;
};

PlacedFile placed[max_files];
Handle handles[max_handles];

}  // namespace

void web_place_file(const char* name, const char* bytes, std::size_t n) {
    for (PlacedFile& f : placed) {
        if (f.name == nullptr || std::strcmp(f.name, name) == 0) {
            f = {name, bytes, n};
            return;
        }
    }
    std::abort();
}

int raw_open_regular(const char* path) {
    for (const PlacedFile& f : placed) {
        if (f.name == nullptr || std::strcmp(f.name, path) != 0) continue;
        if (f.bytes == nullptr) return -1;
        for (int h = 0; h < max_handles; ++h) {
            if (handles[h].open) continue;
            handles[h] = {true, f.bytes, f.size, 0};
            return h;
        }
    }
    return -1;
}

// A page has no standard input; its files are the ones placed.
int raw_open_input(const char* path) { return path != nullptr ? raw_open_regular(path) : -1; }

long raw_read(int handle, char* buffer, std::size_t n) {
    if (handle < 0 || handle >= max_handles || !handles[handle].open) return -1;
    Handle& h = handles[handle];
    const std::size_t left = h.size - h.at;
    const std::size_t got = n < left ? n : left;
    if (got > 0) std::memcpy(buffer, h.bytes + h.at, got);
    h.at += got;
    return static_cast<long>(got);
}

void raw_close(int handle) {
    if (handle >= 0 && handle < max_handles) handles[handle].open = false;
}

}  // namespace formasse
