/*
 * Serves file reads from memory: web_place_file records a name and its bytes, raw_open_regular
 * ties a free handle to the matching record, and raw_read copies onward from the handle's
 * position. Names and bytes are kept as pointers, so they must stay valid while they can still be
 * read.
 */
#include <cstring>

#include "platform/text_file.h"
#include "platform/web.h"

namespace formasse {

namespace {

// The page places one data file; the settings file is never among them,
// since a browser has no program directory to hold one.
constexpr int max_files = 2;
constexpr int max_handles = 2;

struct PlacedFile {
    const char* name;
    const char* bytes;
    std::size_t size;
};

struct Handle {
    bool open;
    const PlacedFile* file;
    std::size_t at;
};

PlacedFile placed[max_files];
Handle handles[max_handles];

}  // namespace

void web_place_file(const char* name, const char* bytes, std::size_t n) {
    for (PlacedFile& f : placed) {
        // Slots fill from the front and are never emptied, so a null name means no later slot
        // holds this name.
        if (f.name == nullptr || std::strcmp(f.name, name) == 0) {
            f = {name, bytes, n};
            return;
        }
    }
}

int raw_open_regular(const char* path) {
    for (const PlacedFile& f : placed) {
        if (f.name == nullptr || std::strcmp(f.name, path) != 0) continue;
        for (int h = 0; h < max_handles; ++h) {
            if (handles[h].open) continue;
            handles[h] = {true, &f, 0};
            return h;
        }
    }
    return -1;
}

long raw_read(int handle, char* buffer, std::size_t n) {
    Handle& h = handles[handle];
    const std::size_t left = h.file->size - h.at;
    // At the end left is 0, and the 0 returned tells text_file.cpp that the file is over.
    const std::size_t got = n < left ? n : left;
    std::memcpy(buffer, h.file->bytes + h.at, got);
    h.at += got;
    return static_cast<long>(got);
}

void raw_close(int handle) { handles[handle].open = false; }

}  // namespace formasse
