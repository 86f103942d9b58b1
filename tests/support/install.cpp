#include "support/install.h"

#include <filesystem>

namespace formasse_test {

std::string install_program(const TempDir& top, const std::string& built, const std::string& program_file,
                            const std::string& data, const std::string& subdir) {
    const std::string dir = subdir.empty() ? top.path : top.path + "/" + subdir;
    std::filesystem::create_directories(dir);
    // Readable by the unprivileged user some cases run the program as.
    std::filesystem::permissions(top.path, std::filesystem::perms(0755));
    std::filesystem::copy_file(built, dir + "/" + program_file);
    write_file(dir + "/ATOMDATA.CSV", data);
    return dir;
}

}  // namespace formasse_test
