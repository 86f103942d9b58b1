#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace formasse_test {
namespace {

// TMPDIR for the life of the object, then as it was.
struct TemporaryDirectoryVariable {
    explicit TemporaryDirectoryVariable(const char* value) {
        const char* old = std::getenv("TMPDIR");
        had = old != nullptr;
        if (had) saved = old;
        setenv("TMPDIR", value, 1);
    }
    ~TemporaryDirectoryVariable() {
        if (had) {
            setenv("TMPDIR", saved.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    bool had;
    std::string saved;
};

TEST(TempDir, MakesAFreshDirectoryAndRemovesItWithItsFiles) {
    std::string made;
    {
        TempDir a, b;
        EXPECT_NE(a.path, b.path);
        EXPECT_TRUE(std::filesystem::is_directory(a.path));
        write_file(a.file("x"), "x");
        made = a.path;
    }
    EXPECT_FALSE(std::filesystem::exists(made));
}

// A temporary directory that cannot be written, even by root, must fail
// the test at once and say why, not hang it.
TEST(TempDir, FailsAtOnceWithTheReasonWhereNothingCanBeMade) {
    TemporaryDirectoryVariable variable("/proc");
    try {
        TempDir dir;
        FAIL() << "made " << dir.path;
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("/proc"), std::string::npos) << what;
        EXPECT_NE(what.find(": "), std::string::npos) << "the system's reason: " << what;
    }
}

}  // namespace
}  // namespace formasse_test
