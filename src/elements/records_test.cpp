#include "elements/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "elements/element_table.h"
#include "support/test_support.h"
#include "support/weight_table.h"

namespace formasse {
namespace {

using formasse_test::TempDir;
using formasse_test::write_file;

using formasse_test::bytes;

std::vector<std::string> split(const std::string& record, int width = field_width,
                               int max_count = max_fields) {
    std::vector<char> fields(static_cast<std::size_t>(width) * max_count, '#');
    int n = split_fields(record.c_str(), fields.data(), width, max_count);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(&fields[static_cast<std::size_t>(i) * width]);
    return out;
}

TEST(SplitFields, SplitsAtCommasAfterDroppingQuotes) {
    const struct {
        const char* record;
        std::vector<std::string> fields;
    } cases[] = {
        {"1,H,x\n", {"1", "H", "x"}},
        {"one", {"one"}},
        {"", {""}},
        {",,", {"", "", ""}},
        {"a,\"b,c\",d", {"a", "b", "c", "d"}},  // a quoted comma still separates
        {"\"1.00794\"", {"1.00794"}},
        {"a,b\r\nc", {"a", "b"}},
        {"a,b\rc,d", {"a", "b"}},
        {"\x95,b", {"\x95,b"}},  // a lead byte takes the comma with it
        {"\x95\x5C,b", {"\x95\x5C", "b"}},
        {"\x95\"a,b", {"\x95\"a", "b"}},        // and keeps a quote
        {"a\x95\nb,c", {"a\x95\nb", "c"}},      // and a line feed
        {"\"a\"\x95\",b", {"a\x95\"", "b"}},     // after a dropped quote as well
        {"a,b\x95", {"a", "b\x95"}},           // a lead byte at the end stays
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.record), c.fields) << c.record;
}

TEST(SplitFields, KeepsWithinTheCallersBuffer) {
    // 40 fields into room for 30: the rest are not stored.
    std::string forty;
    for (int i = 1; i <= 40; ++i) forty += std::to_string(i) + (i < 40 ? "," : "");
    std::vector<std::string> fields = split(forty);
    ASSERT_EQ(fields.size(), 30u);
    EXPECT_EQ(fields[29], "30");

    // A field longer than the width is cut to width - 1 bytes.
    std::vector<std::string> cut = split("abcdefgh,x", 5, 4);
    EXPECT_EQ(cut, (std::vector<std::string>{"abcd", "x"}));
}

void set_slot(int index, const char* line) {
    std::strcpy(element_table.record_slots[index], line);
}

TEST(RecordWeight, TakesTheSeventhField) {
    const struct {
        const char* record;
        float weight;
        bool flag;
    } cases[] = {
        {"1,H,,,,,1.00794\n", 1.00794f, false},
        {"1,H,,,,,\"1.00794\"\n", 1.00794f, false},
        {"43,Tc,,,,,[98]\n", 98.0f, true},
        {"43,Tc,,,,,[98.5],x\n", 98.5f, true},
        {"43,Tc,,,,, [98]\n", 0.0f, false},   // the bracket counts only first
        {"1,H,,,,,  2.5abc\n", 2.5f, false},  // leading blanks skipped, stops at 'a'
        {"1,H,,,,,\n", 0.0f, false},
        {"1,H,,,,\n", 0.0f, false},            // six fields: no weight
        {"1,H,,,,,[\n", 0.0f, true},
        {"", 0.0f, false},
        {"1,\"H,\",,,,1.5\n", 1.5f, false},    // the quoted comma shifts field 7
    };
    for (const auto& c : cases) {
        set_slot(0, c.record);
        RawWeight w = record_weight(0);
        EXPECT_EQ(w.weight, c.weight) << c.record;
        EXPECT_EQ(w.no_stable_isotope, c.flag) << c.record;
    }
}

TEST(RecordWeight, HostileFields) {
    std::string forty = "1,H,,,,,1.5";
    for (int i = 8; i <= 40; ++i) forty += ",x";
    const std::string zeros_98(98, '0');
    const struct {
        std::string record;
        float weight;
        bool flag;
    } cases[] = {
        {forty + "\n", 1.5f, false},                                        // 40 fields
        {"1,H,,,,," + zeros_98 + "2.5" + std::string(49, '1') + "\n", 2.0f, false},  // 150 characters, cut to 99
        {"1,H,,,,,0" + zeros_98 + "1.5" + std::string(48, '1') + "\n", 0.0f, false},
        {"1,H,,,,\x81,1.5\n", 0.0f, false},      // a lead byte takes the comma: six fields
        {"1,H,,,,,1.5\x81,2\n", 1.5f, false},    // ... or joins field 8 to field 7
        {"1,H,,,,,\x81\"1.5\n", 0.0f, false},    // the quote after a lead byte stays
        {"1,H,,,,,\"1.5\x81\"\n", 1.5f, false},
        {"1,H,,,,,1.5\x81\n", 1.5f, false},      // the line feed after a lead byte stays
        {"1,H,,,,,[9\x81\n", 9.0f, true},
        {"1,H,,,,\x81\n", 0.0f, false},
        {"1,H,,,,,1.5\x81", 1.5f, false},         // a lead byte last ends the record
        {bytes("1,H,,,,,1.5\0,\n"), 1.5f, false},
        {bytes("1,H,\0,,,,1.5\n"), 0.0f, false},  // a zero byte ends the record
    };
    for (const auto& c : cases) {
        ASSERT_LT(c.record.size(), record_slot_size);
        std::memcpy(element_table.record_slots[0], c.record.data(), c.record.size());
        element_table.record_slots[0][c.record.size()] = '\0';
        RawWeight w = record_weight(0);
        EXPECT_EQ(w.weight, c.weight) << c.record;
        EXPECT_EQ(w.no_stable_isotope, c.flag) << c.record;
    }
}

TEST(RecordWeight, KeptWeightsAreTheLinesUntilTheNextLoadOrSwitch) {
    ASSERT_TRUE(formasse_test::load_weights(formasse_test::classic_weights));
    RawWeight fresh[element_count];
    std::string fresh_text[element_count];
    char text[field_width];
    for (int i = 0; i < element_count; ++i) {
        fresh[i] = record_weight(i);
        fresh_text[i] = record_weight_text(i, text);
    }
    // Both from one reading, kept or not, are the two readings'.
    const auto expect_both = [&](int i, const char* when) {
        char room[field_width];
        const char* shown = nullptr;
        const RawWeight w = record_weight_and_text(i, room, shown);
        EXPECT_EQ(w.weight, fresh[i].weight) << "element " << i << ", " << when;
        EXPECT_EQ(w.no_stable_isotope, fresh[i].no_stable_isotope) << "element " << i << ", " << when;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, fresh_text[i]) << "element " << i << ", " << when;
    };
    for (int i = 0; i < element_count; ++i) expect_both(i, "not kept");

    keep_record_weights(true);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < element_count; ++i) {
            const RawWeight w = record_weight(i);
            EXPECT_EQ(w.weight, fresh[i].weight) << "element " << i << ", round " << round;
            EXPECT_EQ(w.no_stable_isotope, fresh[i].no_stable_isotope) << "element " << i;
            EXPECT_EQ(record_weight_text(i, text), fresh_text[i]) << "element " << i;
            expect_both(i, "kept");
        }
    }
    // A line changed behind the table's back still answers what was kept:
    // keeping is for a table that no longer changes ...
    set_slot(0, "1,H,,,,,2.5\n");
    EXPECT_EQ(record_weight(0).weight, fresh[0].weight);
    EXPECT_EQ(record_weight_text(0, text), fresh_text[0]);
    // ... and a load forgets it, as turning keeping off or on again does.
    ASSERT_TRUE(formasse_test::load_weights(formasse_test::classic_weights));
    set_slot(0, "1,H,,,,,2.5\n");
    EXPECT_EQ(record_weight(0).weight, 2.5f);
    EXPECT_STREQ(record_weight_text(0, text), "2.5");
    set_slot(0, "1,H,,,,,3.5\n");
    keep_record_weights(true);
    EXPECT_EQ(record_weight(0).weight, 3.5f);
    keep_record_weights(false);
    set_slot(0, "1,H,,,,,[4.5\n");
    EXPECT_EQ(record_weight(0).weight, 4.5f);
    EXPECT_TRUE(record_weight(0).no_stable_isotope);
    clear_element_table();
}

class LoadRecords : public ::testing::Test {
  protected:
    void SetUp() override { clear_element_table(); }
    TempDir dir;
    std::string path = dir.file("ATOMDATA.CSV");
};

TEST_F(LoadRecords, SkipsTheHeaderAndFillsOneSlotPerLine) {
    write_file(path, formasse_test::element_data(formasse_test::classic_weights));
    ASSERT_TRUE(load_element_records(path.c_str()));
    EXPECT_STREQ(element_table.record_slots[0], "1,H,,,,,1.00794\n");
    EXPECT_STREQ(element_table.record_slots[108], "109,Mt,,,,,\n");
}

TEST_F(LoadRecords, ShortFilesLeaveLaterSlotsEmpty) {
    write_file(path, formasse_test::element_data(formasse_test::classic_weights, 8));
    ASSERT_TRUE(load_element_records(path.c_str()));
    EXPECT_STREQ(element_table.record_slots[7], "8,O,,,,,15.9994\n");
    EXPECT_STREQ(element_table.record_slots[8], "");

    write_file(path, "header only\r\n");
    clear_element_table();
    ASSERT_TRUE(load_element_records(path.c_str()));
    EXPECT_STREQ(element_table.record_slots[0], "header only\n");
    EXPECT_STREQ(element_table.record_slots[1], "");
}

TEST_F(LoadRecords, ALongLineSpillsIntoTheNextSlot) {
    // Hydrogen's line has 497 characters before its line feed: the line
    // feed alone is read into helium's slot, and every later line moves on.
    std::string h = "1,H,,,,,1.5," + std::string(497 - 12, 'x');
    ASSERT_EQ(h.size(), 497u);
    write_file(path, "header\r\n" + h + "\r\n2,He,,,,,4.0\r\n3,Li,,,,,6.9\r\n");
    ASSERT_TRUE(load_element_records(path.c_str()));
    EXPECT_EQ(std::string(element_table.record_slots[0]), h);
    EXPECT_STREQ(element_table.record_slots[1], "\n");
    EXPECT_STREQ(element_table.record_slots[2], "2,He,,,,,4.0\n");
    EXPECT_STREQ(element_table.record_slots[3], "3,Li,,,,,6.9\n");

    // One character less and the line fits its slot with its line feed.
    write_file(path, "header\r\n" + h.substr(1) + "\r\n2,He,,,,,4.0\r\n");
    ASSERT_TRUE(load_element_records(path.c_str()));
    EXPECT_EQ(std::string(element_table.record_slots[0]), h.substr(1) + "\n");
    EXPECT_STREQ(element_table.record_slots[1], "2,He,,,,,4.0\n");
}

TEST_F(LoadRecords, CtrlZEndsTheData) {
    write_file(path, "header\r\n1,H,,,,,1.0\r\n\x1A" "2,He,,,,,4.0\r\n");
    ASSERT_TRUE(load_element_records(path.c_str()));
    EXPECT_STREQ(element_table.record_slots[0], "1,H,,,,,1.0\n");
    EXPECT_STREQ(element_table.record_slots[1], "");
}

TEST_F(LoadRecords, LinesAroundTheReadLimit) {
    // Hydrogen's line holds n characters before its CR LF; only 497 fit a
    // read, and what is left of the line takes the next slot.
    for (std::size_t n : {496u, 497u, 498u, 499u}) {
        std::string h = "1,H,,,,,1.5," + std::string(n - 12, 'x');
        write_file(path, "header\r\n" + h + "\r\n2,He,,,,,4.0\r\n");
        clear_element_table();
        ASSERT_TRUE(load_element_records(path.c_str()));
        std::vector<std::string> want;
        if (n < 497) {
            want = {h + "\n", "2,He,,,,,4.0\n", ""};
        } else {
            want = {h.substr(0, 497), h.substr(497) + "\n", "2,He,,,,,4.0\n"};
        }
        for (int i = 0; i < 3; ++i) EXPECT_EQ(element_table.record_slots[i], want[i]) << n << " slot " << i;
    }
}

TEST_F(LoadRecords, EmptyFilesAndHugeLines) {
    write_file(path, "");
    ASSERT_TRUE(load_element_records(path.c_str()));
    for (int i = 0; i < element_count; ++i) EXPECT_STREQ(element_table.record_slots[i], "") << i;

    // 10 MB without a line end: the header takes the first 497 bytes and
    // each element the next 497; the rest is never read.
    std::string line(10 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>('a' + i % 23);
    write_file(path, line);
    ASSERT_TRUE(load_element_records(path.c_str()));
    for (int i = 0; i < element_count; ++i) {
        EXPECT_EQ(element_table.record_slots[i], line.substr(497 * (i + 1), 497)) << i;
    }
}

TEST_F(LoadRecords, ZeroBytesLeadBytesAndCtrlZInsideLines) {
    write_file(path, bytes("h\n1,H,,,,,1.5\0junk\n2,He,\0,,,,4.0\n3,Li,,,,,6.9\x81\n"
                           "4,Be,,,,,9.0\x1A" "1\n5,B\n"));
    ASSERT_TRUE(load_element_records(path.c_str()));
    // A zero byte is kept as read and ends the record for what follows.
    EXPECT_EQ(std::string(element_table.record_slots[0], 18), bytes("1,H,,,,,1.5\0junk\n\0"));
    EXPECT_EQ(record_weight(0).weight, 1.5f);
    EXPECT_EQ(record_weight(1).weight, 0.0f);
    // A lead byte before the line end does not join the lines.
    EXPECT_STREQ(element_table.record_slots[2], "3,Li,,,,,6.9\x81\n");
    EXPECT_EQ(record_weight(2).weight, 6.9f);
    // A Ctrl-Z in the middle of a line ends the file there.
    EXPECT_STREQ(element_table.record_slots[3], "4,Be,,,,,9.0");
    EXPECT_EQ(record_weight(3).weight, 9.0f);
    EXPECT_STREQ(element_table.record_slots[4], "");
}

TEST_F(LoadRecords, FailsWithoutChangingAnything) {
    std::strcpy(element_table.record_slots[0], "kept");
    EXPECT_FALSE(load_element_records(dir.file("missing.csv").c_str()));
    EXPECT_FALSE(load_element_records(dir.path.c_str())) << "a directory is no data file";
    EXPECT_STREQ(element_table.record_slots[0], "kept");
}

}  // namespace
}  // namespace formasse
