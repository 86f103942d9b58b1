#include "platform/text_file.h"

#include <direct.h>
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace formasse {
namespace {

using formasse_test::TempDir;
using formasse_test::write_file;

// A directory whose path is exactly length bytes, made of parts that
// Windows accepts (at most 200 characters each).
std::string directory_of_length(const std::string& base, std::size_t length) {
    std::string path = base;
    while (path.size() < length) {
        std::size_t part = length - path.size() - 1;
        if (part > 200) part = 200;
        path += "/" + std::string(part, 'd');
        _mkdir(path.c_str());
    }
    return path;
}

TEST(TextFileWin32, PathsBeyondTheDosBuffersAreNotOpened) {
    TempDir dir;
    // The directory stays short enough for Windows to create it; the file
    // names make up the rest.
    const std::string sub = directory_of_length(dir.path, 246);
    const std::string fits = sub + "/" + std::string(499 - sub.size() - 1, 'f');
    const std::string too_long = sub + "/" + std::string(500 - sub.size() - 1, 'g');
    ASSERT_EQ(fits.size(), 499u);
    ASSERT_EQ(too_long.size(), 500u);
    write_file(fits, "x\n");
    write_file(too_long, "x\n");

    const int f = text_open(fits.c_str());
    EXPECT_GE(f, 0) << "499 bytes fit";
    close_all_files();
    EXPECT_LT(text_open(too_long.c_str()), 0) << "500 bytes do not";
    close_all_files();
}

TEST(TextFileWin32, DevicesAreNoDataFiles) {
    for (const char* device : {"NUL", "CON", "nul"}) {
        EXPECT_LT(text_open(device), 0) << device;
        close_all_files();
    }
}

}  // namespace
}  // namespace formasse
