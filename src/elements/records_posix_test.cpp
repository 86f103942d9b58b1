#include <gtest/gtest.h>

#include "elements/records.h"

namespace formasse {
namespace {

// /proc/self/mem opens as a regular file, but reading it from offset 0
// fails: a data file that cannot be read is as good as missing.
TEST(LoadRecordsPosix, AFileThatCannotBeReadFails) {
    EXPECT_FALSE(load_element_records("/proc/self/mem"));
}

}  // namespace
}  // namespace formasse
