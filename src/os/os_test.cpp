// The parts of the operating-system contract that hold alike on every
// system.
#include "os/os.h"

#include <gtest/gtest.h>

#include <cstring>

namespace formasse {
namespace {

// Three pages and a bit, not page-aligned at either end, partly written
// before the call, like the element table with its header line.
char area[3 * 4096 + 100];

TEST(MakeResident, KeepsContentsAndLeavesTheMemoryWritable) {
    std::memset(area, 'x', 5000);
    make_resident(area + 1, sizeof area - 2);
    for (std::size_t i = 0; i < sizeof area; ++i) {
        ASSERT_EQ(area[i], i < 5000 ? 'x' : '\0') << "byte " << i;
    }
    std::memset(area, 'y', sizeof area);
    EXPECT_EQ(area[sizeof area - 1], 'y');
}

}  // namespace
}  // namespace formasse
