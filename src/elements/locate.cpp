#include "elements/locate.h"

#include <cstdlib>
#include <cstring>

#include "elements/sjis_search.h"
#include "runtime/text_file.h"

namespace formasse {

std::size_t directory_length(const char* program_path, PathStyle style) {
    const char* sep = style == PathStyle::dos ? mbs_find_last(program_path, '\\')
                                              : std::strrchr(program_path, '/');
    return sep == nullptr ? 0 : static_cast<std::size_t>(sep - program_path) + 1;
}

namespace {

// The settings path and then the data path are built here. It grows with
// the program's directory, which has no length limit of its own (argv[0]
// is the fallback), and lives for the whole run.
char* path_buffer = nullptr;
std::size_t path_room = 0;

char* path_of_length(std::size_t length) {
    if (length + 1 > path_room) {
        char* grown = static_cast<char*>(std::realloc(path_buffer, length + 1));
        // Only a directory name of absurd length can exhaust memory here.
        if (grown == nullptr) std::abort();
        path_buffer = grown;
        path_room = length + 1;
    }
    return path_buffer;
}

const char* beside_program(const char* program_path, PathStyle style, const char* name) {
    const std::size_t dir = directory_length(program_path, style);
    const std::size_t name_length = std::strlen(name);
    char* path = path_of_length(dir + name_length);
    std::memcpy(path, program_path, dir);
    std::memcpy(path + dir, name, name_length + 1);
    return path;
}

}  // namespace

const char* locate_data_file(const char* program_path, PathStyle style) {
    const char* settings = beside_program(program_path, style, "ATOMDATA.INI");

    // Each read replaces the line; one at the end of the file stores
    // nothing, so a short file leaves its last line here.
    char line[settings_line_size];
    bool got_line = false;
    int file = text_open(settings);
    if (file >= 0) {
        for (int i = 0; i < settings_path_line; ++i) {
            if (text_read_line(file, line, settings_read_limit)) got_line = true;
        }
    }
    close_all_files();

    if (got_line) {
        if (char* eq = mbs_find_first(line, '=')) {
            char* path = eq + 1;
            if (char* lf = mbs_find_first(path, '\n')) *lf = '\0';
            if (char* cr = mbs_find_first(path, '\r')) *cr = '\0';
            const std::size_t length = std::strlen(path);
            return static_cast<char*>(std::memcpy(path_of_length(length), path, length + 1));
        }
    }
    return beside_program(program_path, style, "ATOMDATA.CSV");
}

}  // namespace formasse
