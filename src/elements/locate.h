// Where the element data file is: named by the companion application's
// settings file next to the program, or the default file beside it.
#pragma once

#include <cstddef>

#include "os/os.h"

namespace formasse {

// Read limit for the settings line: 1997 characters and the zero byte,
// read into a line buffer of settings_line_size bytes.
constexpr std::size_t settings_read_limit = 1998;
constexpr std::size_t settings_line_size = 2000;
static_assert(settings_read_limit <= settings_line_size, "a read fits the line buffer");
// The settings file's line that names the data file.
constexpr int settings_path_line = 11;

// The length of program_path's directory, its final separator included;
// 0 when the path has no directory part.
std::size_t directory_length(const char* program_path, PathStyle style);

// The element data file's path. Never fails: with no settings file, or
// none that names a path, the default beside the program is returned.
// The text is kept in a process-wide buffer until the next call.
const char* locate_data_file(const char* program_path, PathStyle style);

}  // namespace formasse
