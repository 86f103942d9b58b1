// The list's rows over any typed line: the first byte picks the decimals,
// the rest is the line. Each row is one line of three columns in UTF-8,
// its JSON object one line of UTF-8, the working of a formula that weighs
// UTF-8 lines ending in its weight, and the weight the one weigh_formula
// gives for the formula as the notation read it.
#include <cstdint>
#include <cstring>
#include <string>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/list_row.h"
#include "formula/weigh.h"
#include "formula/working_text.h"
#include "fixed_table.h"
#include "fuzz_support.h"
#include "numeric/number_text.h"
#include "support/test_support.h"

using formasse_fuzz::check;

namespace {

std::size_t count(const std::string& s, char c) {
    std::size_t n = 0;
    for (char x : s) n += x == c;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Technetium without a stable isotope.
    formasse_fuzz::place_fixed_table(1.00794, [](int number) { return number == 43; }, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int places = data[0] % 7;
    const std::string typed(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The list weighs no empty line: it skips blank lines.
    if (typed.empty()) return 0;
    // One line for both weighings, as the list reuses its rows; made and
    // let go here, so that a run frees what it allocates.
    formasse::ListLine line;
    for (bool working : {false, true}) {
        try {
            formasse::weigh_list_line(typed, false, working, places, line);
        } catch (const formasse_fuzz::OverflowStopped&) {
            // This build's stop ends the weighing wherever it is.
            formasse::weigh_unobserved();
            return 0;
        }
        std::string row;
        formasse::append_list_row(line, row);
        check(formasse_test::is_utf8(row), "a row that is no UTF-8");
        check(count(row, '\n') == 1 && row.back() == '\n', "a row that is not one line");
        check(count(row, '\t') == 2, "a row of other than three columns");
        const std::size_t tab = row.find('\t');
        const std::string weight = row.substr(tab + 1, row.find('\t', tab + 1) - tab - 1);
        const int status = formasse::row_status(line);
        check(status == 0 || status == 5, "a status a row cannot have");
        check((status == 0) == !weight.empty(), "a weight beside a failure, or none beside a success");
        if (status == 0) {
            // The single run's weight of the formula the notation read.
            formasse::decimal_places = static_cast<std::int16_t>(places);
            std::string read = line.weighing.notation.formula;
            const formasse::FormulaWeight single = formasse::weigh_formula(read.c_str());
            char text[formasse::fixed_text_room];
            check(single.valid && weight == std::string(text, formasse::fixed_text(single.weight, places, text)),
                  "a weight other than the single run's");
        }
        std::string json;
        formasse::append_list_json(line, json);
        check(formasse_test::is_utf8(json), "a JSON object that is no UTF-8");
        check(count(json, '\n') == 1 && json.back() == '\n' && json.rfind("{\"formula\":", 0) == 0,
              "a JSON object that is not one line");
        if (working && status == 0) {
            std::string text;
            formasse::append_working_text(line.weighing, text);
            check(formasse_test::is_utf8(text), "a working that is no UTF-8");
            check(text.find("\n分子量／式量 " + weight + "\n") != std::string::npos, "a working that ends otherwise");
        }
    }
    return 0;
}
