#include "formula/list_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/weigh.h"
#include "runtime/single_store.h"
#include "support/test_support.h"
#include "support/weight_table.h"

namespace formasse {
namespace {

class ListRow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(formasse_test::load_weights(formasse_test::classic_weights));
    }
    void TearDown() override {
        overflow_ends_formula = false;
        clear_element_table();
    }

    std::string row(const std::string& typed, bool working = false, int decimals = 1, bool cut = false) {
        weigh_list_line(typed, cut, working, decimals, line);
        std::string out;
        append_list_row(line, out);
        return out;
    }
    std::string json(const std::string& typed, int decimals = 1) {
        weigh_list_line(typed, false, true, decimals, line);
        std::string out;
        append_list_json(line, out);
        return out;
    }

    ListLine line;
};

// The row of a formula that weighs is the same whether its working was
// recorded or not; only a formula that does not weigh is recorded for its
// reason.
TEST_F(ListRow, TheRowsBytes) {
    const struct {
        std::string typed;
        std::string row;
        int status;
    } cases[] = {
        {"H2O", "H2O\t18.0\t\n", 0},
        {"Na(Tc)", "Na(Tc)\t121.0\t安定同位体のない元素が含まれています。\n", 0},
        {"CuSO4・5H2O", "CuSO4・5H2O\t249.6\t「CuSO4.5H2O」として計算しました。\n", 0},
        {"Xx", "Xx\t\t1文字目：「Xx」という元素記号はありません。\n", 5},
        {"H2O\tx", "H2O␉x\t\t4文字目：見えませんが、ここにタブ（U+0009）があります。化学式は半角の英数字と ( ) [ ] . * で書きます。\n", 5},
        {std::string("H\0O", 3), "H␀O\t\t", 5},
        {"H\x7F", "H␡\t\t", 5},
        {"H2O\xFF", "H2O\xEF\xBF\xBD\t\t", 5},
        {"H" + std::string(40, '9'), "H" + std::string(40, '9') + "\t\t数が大きすぎて計算できません（個数・係数か原子量が、単精度で表せる範囲を超えました）。\n", 3},
    };
    overflow_ends_formula = true;
    for (const auto& c : cases) {
        for (bool working : {false, true}) {
            SCOPED_TRACE(c.typed + (working ? ", recorded" : ""));
            const std::string got = row(c.typed, working);
            EXPECT_EQ(got.substr(0, c.row.size()), c.row);
            EXPECT_EQ(got.back(), '\n');
            EXPECT_EQ(row_status(line), c.status);
        }
    }
    // A line cut by its reader is no formula, whatever its part would weigh.
    EXPECT_EQ(row("H2O", false, 1, true), "H2O\t\t行が長すぎます（65536バイトまで）。\n");
    EXPECT_EQ(row_status(line), 5);
    // After an overflow, the next formula is weighed and recorded afresh.
    EXPECT_EQ(row("NaCl", true), "NaCl\t58.5\t\n");
    EXPECT_NE(json("NaCl").find("\"working\":{\"text\":\"NaCl\""), std::string::npos) << json("NaCl");
}

TEST_F(ListRow, TheJsonObject) {
    EXPECT_EQ(json("Ca(OH)2", 2),
              "{\"formula\":\"Ca(OH)2\",\"status\":0,\"weight\":\"74.10\",\"decimals\":2,\"normalized\":\"Ca(OH)2\","
              "\"no_stable_isotope\":false,\"note\":\"\",\"failure\":null,\"slips\":[],\"working\":"
              "{\"text\":\"Ca(OH)2\",\"coefficient\":null,\"terms\":["
              "{\"symbol\":\"Ca\",\"data_weight\":\"40.078\",\"rounded\":\"40.08\",\"count\":\"1\",\"product\":\"40.08\",\"no_stable_isotope\":false},"
              "{\"group\":\"(OH)\",\"level\":{\"text\":\"OH\",\"coefficient\":null,\"terms\":["
              "{\"symbol\":\"O\",\"data_weight\":\"15.9994\",\"rounded\":\"16.00\",\"count\":\"1\",\"product\":\"16.00\",\"no_stable_isotope\":false},"
              "{\"symbol\":\"H\",\"data_weight\":\"1.00794\",\"rounded\":\"1.01\",\"count\":\"1\",\"product\":\"1.01\",\"no_stable_isotope\":false}],"
              "\"sum\":\"17.01\",\"separator\":null,\"water\":null,\"value\":\"17.01\",\"rounded\":\"17.01\"},"
              "\"rounded\":\"17.01\",\"count\":\"2\",\"product\":\"34.02\",\"no_stable_isotope\":false}],"
              "\"sum\":\"74.10\",\"separator\":null,\"water\":null,\"value\":\"74.10\",\"rounded\":\"74.10\"}}\n");
    // The failure's place counts typed characters: the full-width dot is
    // one, and the unmatched closer is the eleventh.
    const std::string failed = json("CuSO4・5H2O)");
    EXPECT_NE(failed.find("\"failure\":{\"cause\":\"unmatched_closer\",\"at\":10,\"length\":1,\"reason\":\"11文字目："),
              std::string::npos)
        << failed;
    EXPECT_NE(failed.find("\"weight\":null"), std::string::npos);
    EXPECT_NE(failed.find("\"working\":null"), std::string::npos);
    // Escapes: quotes, backslashes and control characters; U+FFFD for a
    // byte that is no UTF-8.
    const std::string odd = json(std::string("\"\\\x01\xFF", 4));
    EXPECT_EQ(odd.rfind("{\"formula\":\"\\\"\\\\\\u0001\xEF\xBF\xBD\",\"status\":5,", 0), 0u) << odd;
    // A slip's place is in typed characters too: the full-width zero.
    const std::string slip = json("Ｃ０２");
    EXPECT_NE(slip.find("\"slips\":[{\"kind\":\"zero_for_o\",\"at\":1,\"length\":1,\"suggestion\":\"CO2\""),
              std::string::npos)
        << slip;
}

}  // namespace
}  // namespace formasse
