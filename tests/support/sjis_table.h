// Shift_JIS from the tests' own table, for test programs with no system
// converter to code page 932.
#pragma once

#include <string>
#include <vector>

namespace formasse_test {

// The Shift_JIS bytes of a UTF-8 text of ASCII, half-width katakana and the
// table's characters; throws for any other.
std::string sjis_by_table(const std::string& utf8);

// The code points of the table's two-byte characters.
std::vector<char32_t> sjis_table_codes();

}  // namespace formasse_test
