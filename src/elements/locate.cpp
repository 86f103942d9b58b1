#include "elements/locate.h"

#include <cstring>

#include "elements/mbs.h"
#include "platform/text_file.h"

namespace formasse {

std::size_t directory_length(const char* program_path, PathStyle style) {
    const char* sep = style == PathStyle::dos ? mbs_find_last(program_path, '\\')
                                              : std::strrchr(program_path, '/');
    return sep == nullptr ? 0 : static_cast<std::size_t>(sep - program_path) + 1;
}

namespace {

std::string beside_program(const char* program_path, PathStyle style, const char* name) {
    return std::string(program_path, directory_length(program_path, style)) + name;
}

}  // namespace

std::string locate_data_file(const char* program_path, PathStyle style) {
    std::string settings = beside_program(program_path, style, "ATOMDATA.INI");

    // Each read replaces the line; one at the end of the file stores
    // nothing, so a short file leaves its last line here.
    char line[2000];
    bool got_line = false;
    int file = text_open(settings.c_str());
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
            return path;
        }
    }
    return beside_program(program_path, style, "ATOMDATA.CSV");
}

}  // namespace formasse
