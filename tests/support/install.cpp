#include "support/install.h"

#include <filesystem>

namespace formasse_test {

Installation::Installation(const std::string& built, const std::string& program_file,
                           const std::string& data_bytes, const std::string& subdir)
    : dir(subdir.empty() ? top.path : top.path + "/" + subdir), program(dir + "/" + program_file) {
    std::filesystem::create_directories(dir);
    // Readable by the unprivileged user some cases run the program as.
    std::filesystem::permissions(top.path, std::filesystem::perms(0755));
    std::filesystem::copy_file(built, program);
    data(data_bytes);
}

}  // namespace formasse_test
