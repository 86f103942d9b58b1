// The in-process rate the list is measured against: evaluate_formula
// alone on the rows of a file, as many rounds as give at least a second,
// on the shipped data at 3 decimals. Prints rows per second, once with
// every lookup searching the symbol and splitting its data line (as a
// single run does) and once with the symbols indexed and the weights kept
// per table (as the list does).
//
//     formasse_list_evaluate ATOMDATA.CSV ROWS
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/evaluate.h"
#include "formula/weigh.h"

namespace {

double rows_per_second(const std::vector<std::string>& rows) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    std::size_t done = 0;
    double seconds = 0;
    float sink = 0;
    do {
        for (const std::string& r : rows) sink += formasse::stored_weight(formasse::evaluate_formula(r.c_str())).weight;
        done += rows.size();
        seconds = std::chrono::duration<double>(clock::now() - start).count();
    } while (seconds < 1.0);
    if (sink == -1.0f) std::puts("");
    return static_cast<double>(done) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: formasse_list_evaluate ATOMDATA.CSV ROWS\n");
        return 2;
    }
    if (!formasse::load_element_records(argv[1])) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    formasse::init_symbol_table();
    formasse::decimal_places = 3;
    std::vector<std::string> rows;
    std::ifstream in(argv[2]);
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    std::printf("evaluate_formula as a single run looks up:   %.0f rows/s\n", rows_per_second(rows));
    formasse::index_symbols(true);
    formasse::keep_record_weights(true);
    std::printf("evaluate_formula as the list looks up:       %.0f rows/s\n", rows_per_second(rows));
    return 0;
}
