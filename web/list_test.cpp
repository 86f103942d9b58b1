// The page's list, built natively with the web's system: the list face's
// rows of the page's text and its status as `formasse --list` gives them,
// an overflow ending its row only, runs of single formulas unharmed after.
#include "list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "entry.h"

namespace {

struct ListOutcome {
    int status;
    std::string out;
};

ListOutcome run_list(const std::string& text, const char* decimals) {
    char* room = formasse_list_room(text.size());
    EXPECT_NE(room, nullptr);
    std::memcpy(room, text.data(), text.size());
    ListOutcome r;
    r.status = formasse_run_list(decimals);
    r.out.assign(formasse_list_rows(), formasse_list_rows_size());
    return r;
}

TEST(PageList, RowsAsTheListFaceWritesThem) {
    const ListOutcome r = run_list("H2O\r\nNaCl\n\n  \nXx\nH2O", "3");
    EXPECT_EQ(r.status, 5) << "the first failing row's status";
    // Xx's note: 1文字目：「Xx」という元素記号はありません。
    EXPECT_EQ(r.out, "H2O\t18.015\t\nNaCl\t58.440\t\nXx\t\t1\xE6\x96\x87\xE5\xAD\x97\xE7\x9B\xAE\xEF\xBC\x9A\xE3\x80\x8CXx\xE3\x80\x8D"
                     "\xE3\x81\xA8\xE3\x81\x84\xE3\x81\x86\xE5\x85\x83\xE7\xB4\xA0\xE8\xA8\x98\xE5\x8F\xB7\xE3\x81\xAF\xE3\x81\x82\xE3\x82\x8A"
                     "\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x80\x82\nH2O\t18.015\t\n")
        << "blank lines are no rows; CR LF is one line end";
}

TEST(PageList, AnOverflowEndsItsRowOnly) {
    const ListOutcome r = run_list("H" + std::string(40, '9') + "\nH2O\n", "1");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), "H2O\t18.0\t\n");
    EXPECT_EQ(r.out.find("H9999"), 0u);
    // The next single run is a fresh process's.
    ASSERT_EQ(formasse_run("CuSO4.5H2O", 10, "1"), 0);
    EXPECT_NE(std::string(formasse_output(1), formasse_output_size(1)).find("249.6"), std::string::npos);
}

TEST(PageList, WithTheDataInUseAndEmpty) {
    const std::string data = "h\r\n1,H,,,,,2\r\n";
    char* room = formasse_data_room(data.size());
    std::memcpy(room, data.data(), data.size());
    formasse_use_data(1);
    EXPECT_EQ(run_list("H2", "0").out, "H2\t4\t\n");
    formasse_use_data(0);
    EXPECT_EQ(run_list("H2", "0").out, "H2\t2\t\n");
    const ListOutcome empty = run_list("", "1");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    // Decimals the list's -d does not take: no rows.
    for (const char* d : {"7", "", "3x", "-1"}) {
        const ListOutcome r = run_list("H2", d);
        EXPECT_EQ(r.status, 1) << d;
        EXPECT_EQ(r.out, "") << d;
    }
}

}  // namespace
