// The atomic-weight sets: the school table, a weight field read from a
// data file's line, and a data file made with other weights, which the
// tool must read back as the same file with those weights.
#include "sets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entry.h"
#include "shipped_data.h"

namespace {

// The callee is given no count of weights, so the vector has the full 109 entries, one per
// element, and given may hold no more than that. Entries not given stay null, which keeps their
// lines. The bytes are copied out before the buffer, which the caller owns, is freed.
std::string made(const std::string& base, const std::vector<const char*>& given) {
    std::vector<const char*> weights(109, nullptr);
    for (std::size_t i = 0; i < given.size(); ++i) weights[i] = given[i];
    formasse::PageText out{};
    formasse::make_data_with_weights(out, base.data(), base.size(), weights.data());
    std::string bytes(formasse::text_of(out), out.size);
    std::free(out.bytes);
    return bytes;
}

// index is 0-based, so 0 asks for the line after the header. An absent field and an empty one both
// come back as "".
std::string weight_of(const std::string& file, int index) {
    formasse::PageText out{};
    formasse::data_weight_text(file.data(), file.size(), index, out);
    std::string text(formasse::text_of(out), out.size);
    std::free(out.bytes);
    return text;
}

TEST(SchoolSet, GivesTheTextbookValuesAndNothingForOthers) {
    const struct { int index; const char* weight; } cases[] = {
        {0, "1.0"}, {5, "12"}, {6, "14"}, {7, "16"}, {10, "23"}, {15, "32"},
        {16, "35.5"}, {28, "63.5"}, {29, "65.4"}, {46, "108"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(formasse::school_weight(c.index), nullptr) << c.index;
        EXPECT_STREQ(formasse::school_weight(c.index), c.weight) << c.index;
    }
    // Index 42 is element 43: the indexes run one behind the atomic numbers. 108 is the last of
    // the 109 elements, so 109 must be refused and not read past the table.
    EXPECT_EQ(formasse::school_weight(42), nullptr) << "Tc";
    EXPECT_EQ(formasse::school_weight(108), nullptr) << "Mt";
    EXPECT_EQ(formasse::school_weight(109), nullptr) << "past the table";
}

TEST(DataWeightText, ReadsFieldSevenOfAnElementLine) {
    // The lines end in CR LF, in LF alone and, the last, in nothing, so the field has to stop at a
    // comma, at either line end or at the end of the file. Li's line has four commas, hence five
    // fields and no seventh.
    const std::string file = "head\r\n1,H,a,b,1,1,1.008\r\n2,He,,,18,1,[4]\n3,Li,,,\r\n4,Be,,,,,9.01,extra";
    EXPECT_EQ(weight_of(file, 0), "1.008");
    EXPECT_EQ(weight_of(file, 1), "[4]");
    EXPECT_EQ(weight_of(file, 2), "") << "a line short of fields";
    EXPECT_EQ(weight_of(file, 3), "9.01") << "a field after the seventh";
    EXPECT_EQ(weight_of(file, 4), "") << "past the last line";
    const std::string shipped(formasse::shipped_data, formasse::shipped_data_size);
    EXPECT_EQ(weight_of(shipped, 0), "1.008");
    EXPECT_EQ(weight_of(shipped, 108), "[278]");
}

TEST(MakeDataWithWeights, ReplacesOnlyTheGivenWeights) {
    const std::string base = "head,x\r\n1,H,a,b,1,1,1.008\r\n2,He,,,18,1,4.0026\r\n3,Li,,,1,2,6.94,more\n4,Be\r\n";
    EXPECT_EQ(made(base, {}), base) << "no weights: the file as it was";
    // Null and "" both keep a line, so He stays at 4.0026. Be's line has one comma where six must
    // stand before field 7, so five are added and "4,Be" becomes "4,Be,,,,,9", its CR LF kept.
    EXPECT_EQ(made(base, {"1.0", "", "7", "9"}),
              "head,x\r\n1,H,a,b,1,1,1.0\r\n2,He,,,18,1,4.0026\r\n3,Li,,,1,2,7,more\n4,Be,,,,,9\r\n");
    // The comma, the quote, the CR and the LF are dropped and the digits close up: 15, not 1.5.
    EXPECT_EQ(made(base, {"1,5\"\r\n"}), "head,x\r\n1,H,a,b,1,1,15\r\n2,He,,,18,1,4.0026\r\n3,Li,,,1,2,6.94,more\n4,Be\r\n")
        << "nothing that would move or end the field";
    EXPECT_EQ(made("head\n1,H,,,,,1", {"2"}), "head\n1,H,,,,,2") << "a last line without its line end";
}

TEST(MakeDataWithWeights, TheSchoolSetIsReadByTheTool) {
    std::string weights;
    // One line for each element, empty where the school table has none. Skipping those lines
    // instead would shift every later weight to the wrong element.
    for (int i = 0; i < 109; ++i) {
        const char* w = formasse::school_weight(i);
        weights += w != nullptr ? w : "";
        weights += '\n';
    }
    const char* data = formasse_make_data(weights.c_str());
    const std::string file(data, formasse_made_data_size());
    const std::string shipped(formasse::shipped_data, formasse::shipped_data_size);
    // Line by line: the header and every field but the school's weights
    // are the shipped file's.
    std::size_t a = 0, b = 0;
    // 110 lines: the header at 0, then element i at line i + 1.
    for (int line = 0; line <= 109; ++line) {
        const std::size_t a_end = file.find('\n', a), b_end = shipped.find('\n', b);
        ASSERT_NE(a_end, std::string::npos) << line;
        ASSERT_NE(b_end, std::string::npos) << line;
        const std::string mine = file.substr(a, a_end + 1 - a), theirs = shipped.substr(b, b_end + 1 - b);
        const char* school = line >= 1 ? formasse::school_weight(line - 1) : nullptr;
        if (school == nullptr) {
            EXPECT_EQ(mine, theirs) << line;
        } else {
            // The cut after the last comma works because the weight is the last field of the
            // shipped lines compared here.
            EXPECT_EQ(mine, theirs.substr(0, theirs.rfind(',') + 1) + school + "\r\n") << line;
        }
        a = a_end + 1;
        b = b_end + 1;
    }
    // Both offsets at their file's end show that nothing follows the 110th line in either file.
    EXPECT_EQ(a, file.size());
    EXPECT_EQ(b, shipped.size());
    // The room is asked for by size and filled before formasse_use_data(1) switches the runs to
    // it.
    char* room = formasse_data_room(file.size());
    ASSERT_NE(room, nullptr);
    std::memcpy(room, file.data(), file.size());
    formasse_use_data(1);
    // 63.5 + 32 + 4 × 16 + 5 × (2 × 1.0 + 16)
    ASSERT_EQ(formasse_run("CuSO4.5H2O", 10, "1"), 0);
    EXPECT_NE(std::string(formasse_output(1), formasse_output_size(1)).find("249.5"), std::string::npos);
    // Back on the shipped weights the same formula gives 249.6, so the 249.5 did come from the
    // made file. The switch outlives the test, so it is left at 0.
    formasse_use_data(0);
    ASSERT_EQ(formasse_run("CuSO4.5H2O", 10, "1"), 0);
    EXPECT_NE(std::string(formasse_output(1), formasse_output_size(1)).find("249.6"), std::string::npos);
}

TEST(Sets, JsonHasEverySymbolWithBothWeights) {
    const std::string json(formasse_sets(), formasse_sets_size());
    // rfind from position 0 can match only at the start, so this checks the beginning of the JSON.
    EXPECT_EQ(json.rfind("[{\"symbol\":\"H\",\"shipped\":\"1.008\",\"school\":\"1.0\"},", 0), 0u) << json.substr(0, 80);
    EXPECT_NE(json.find("{\"symbol\":\"Tc\",\"shipped\":\"[97]\",\"school\":null}"), std::string::npos);
    EXPECT_NE(json.find("{\"symbol\":\"Mt\",\"shipped\":\"[278]\",\"school\":null}]"), std::string::npos);
}

}  // namespace
