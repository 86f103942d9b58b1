#include "elements/element_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

// Every text of up to three characters from a set that holds every
// symbol's, its case changed and neighbours of the letters besides, is
// found by the index as by the search.
TEST(ElementIndex, TheIndexAnswersAsTheSearch) {
    init_symbol_table();
    const char alphabet[] = "\x01@AHMOZ[`ahetz{\x7F\xC0";
    std::vector<std::string> texts = {""};
    for (char a : std::string(alphabet)) {
        texts.push_back(std::string(1, a));
        for (char b : std::string(alphabet)) {
            texts.push_back(std::string{a, b});
            for (char c : std::string("aez")) texts.push_back(std::string{a, b, c});
        }
    }
    for (int i = 0; i < element_count; ++i) texts.push_back(element_table.symbol_table[i]);
    std::vector<int> searched;
    for (const std::string& t : texts) searched.push_back(element_index(t.c_str()));
    index_symbols(true);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(element_index(texts[i].c_str()), searched[i]) << texts[i];
    // A table whose symbols changed is indexed again where they change.
    std::strcpy(element_table.symbol_table[0], "Hx");
    init_symbol_table();
    EXPECT_EQ(element_index("H"), 0);
    clear_element_table();
    EXPECT_EQ(element_index("H"), -1) << "no index after the table is cleared";
    init_symbol_table();
    EXPECT_EQ(element_index("Mt"), 108);
}

}  // namespace
}  // namespace formasse
