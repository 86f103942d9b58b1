#include "page_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace formasse {
namespace {

std::string json_of(const std::string& bytes) {
    PageText t{};
    text_add_json(t, bytes.data(), bytes.size());
    std::string json(text_of(t), t.size);
    std::free(t.bytes);
    return json;
}

// Whatever bytes a formula holds, the string is valid JSON in UTF-8: the
// quote, the backslash and control bytes escaped, each byte that begins no
// well-formed character one U+FFFD, whole characters as they are.
TEST(PageText, JsonStringOfAnyBytes) {
    struct Case {
        std::string bytes;
        std::string json;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"CuSO4.5H2O", "\"CuSO4.5H2O\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {std::string("\x01\n\x1F\x7F", 4), "\"\\u0001\\u000a\\u001f\x7F\""},
        {"\xE3\x83\xBB", "\"\xE3\x83\xBB\""},                 // ・ whole
        {"\xE3\x83", "\"\\ufffd\\ufffd\""},                    // cut at the end
        {"\xE3\x83H", "\"\\ufffd\\ufffdH\""},                  // cut before ASCII
        {"\xC0\xAF", "\"\\ufffd\\ufffd\""},                    // overlong
        {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},         // a surrogate
        {"\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},  // past U+10FFFF
        {"\xF0\x9F\x98\x80x", "\"\xF0\x9F\x98\x80x\""},        // four bytes whole
        {"\x82\xA0", "\"\\ufffd\\ufffd\""},                    // Shift_JIS
        {"H\xFF\"", "\"H\\ufffd\\\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(json_of(c.bytes), c.json);
    }
}

}  // namespace
}  // namespace formasse
