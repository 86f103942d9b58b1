#include "elements/element_table.h"

#include <gtest/gtest.h>

namespace formasse {
namespace {

TEST(ElementIndex, FindsSymbolsCaseSensitively) {
    init_symbol_table();
    const struct {
        const char* symbol;
        int index;
    } cases[] = {
        {"H", 0},   {"He", 1},  {"Co", 26}, {"CO", -1}, {"co", -1}, {"Tc", 42},
        {"U", 91},  {"Mt", 108}, {"Xx", -1}, {"E", -1},  {"", -1},   {"Hee", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(element_index(c.symbol), c.index) << c.symbol;
}

}  // namespace
}  // namespace formasse
