// The data report's check of the symbol column: the tool reads the lines
// by position, so the report names the first line whose symbol is not the
// one of its place, with its bytes in hex (the file's Shift_JIS).
#include "data_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "entry.h"
#include "shipped_data.h"

namespace {

// The bytes become the user's file for one report, and the shipped data is put back before
// returning, so no case leaves its file in use. The JSON is copied out because the next report is
// written over it.
std::string report_of(const std::string& bytes) {
    char* room = formasse_data_room(bytes.size());
    std::memcpy(room, bytes.data(), bytes.size());
    formasse_use_data(1);
    std::string json(formasse_data_report(), formasse_data_report_size());
    formasse_use_data(0);
    return json;
}

// Holds only while misplaced is the report's last member: 12 is the length of the quoted key with
// its colon, and 13 also leaves off the closing brace, so a tail of "misplaced":null} gives null.
std::string misplaced_of(const std::string& json) {
    const std::size_t at = json.find("\"misplaced\":");
    return at == std::string::npos ? "(none)" : json.substr(at + 12, json.size() - at - 13);
}

TEST(DataReportSymbols, NamesTheFirstLineOutOfPlace) {
    const std::string shipped(formasse::shipped_data, formasse::shipped_data_size);
    const std::size_t header_end = shipped.find('\n') + 1;
    // The 2 skips the CR LF matched before the number, leaving the offset at the start of Na's
    // line.
    const std::size_t na = shipped.find("\r\n11,Na,") + 2;
    const std::size_t mg = shipped.find("\r\n12,Mg,") + 2;
    const struct {
        const char* what;
        std::string bytes;
        std::string misplaced;
    } cases[] = {
        {"the shipped file", shipped, "null"},
        {"Na's line left out", shipped.substr(0, na) + shipped.substr(mg),
         "{\"line\":12,\"found\":\"4d67\",\"expected\":\"Na\"}"},
        {"no header line", shipped.substr(header_end), "{\"line\":2,\"found\":\"4865\",\"expected\":\"H\"}"},
        {"blanks around a symbol", "h\r\n1, H ,,,,,1\r\n2,He,,,,,4\r\n", "null"},
        {"a short file in place", "h\r\n1,H,,,,,1\r\n", "null"},
        {"a line without a symbol", "h\r\n1,H,,,,,1\r\n2\r\n", "{\"line\":3,\"found\":\"\",\"expected\":\"He\"}"},
        {"a symbol in another case", "h\r\n1,H,,,,,1\r\n2,HE,,,,,4\r\n", "{\"line\":3,\"found\":\"4845\",\"expected\":\"He\"}"},
        {"a Shift_JIS symbol", "h\r\n1,\x90\x85\x91\x66,,,,,1\r\n", "{\"line\":2,\"found\":\"90859166\",\"expected\":\"H\"}"},
        {"no lines", "", "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(misplaced_of(report_of(c.bytes)), c.misplaced) << c.what;
    }
}

}  // namespace
