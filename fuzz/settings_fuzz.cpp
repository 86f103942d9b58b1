// The settings file: the input is ATOMDATA.INI beside the program, placed
// in memory, and the path locate_data_file works out is compared with what
// the rules give.
#include <cstdint>
#include <string>
#include <vector>

#include "elements/locate.h"
#include "fuzz_support.h"
#include "os/os_web.h"

using formasse_fuzz::check;

namespace {

std::string model_path(const char* bytes, std::size_t n, const std::string& dir) {
    // Reads after the path's line change nothing; the strings are kept
    // from run to run, so that a run allocates little.
    static std::vector<std::string> reads;
    const std::size_t count =
        formasse_fuzz::model_reads(bytes, n, formasse::settings_read_limit, reads, formasse::settings_path_line);
    static const std::string default_path = dir + "/ATOMDATA.CSV";
    if (count == 0) return default_path;
    // A short file leaves its last read in the buffer.
    std::string line = formasse_fuzz::c_string(reads[count - 1]);
    std::size_t at = formasse_fuzz::model_mbs_find(line, '=');
    if (at == std::string::npos) return default_path;
    std::string path = line.substr(at + 1);
    if ((at = formasse_fuzz::model_mbs_find(path, '\n')) != std::string::npos) path.resize(at);
    if ((at = formasse_fuzz::model_mbs_find(path, '\r')) != std::string::npos) path.resize(at);
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A program in a directory, so that the paths beside it are built.
    static const std::string dir = "formasse-fuzz";
    static const std::string program = dir + "/formasse";
    static const std::string settings = dir + "/ATOMDATA.INI";
    const char* bytes = reinterpret_cast<const char*>(data);
    formasse::web_place_file(settings.c_str(), bytes, size);

    const std::string path = formasse::locate_data_file(program.c_str(), formasse::PathStyle::posix);
    check(path == model_path(bytes, size, dir), "the data path differs from the rules");
    return 0;
}
