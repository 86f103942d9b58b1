// Filling the element table from the shipped data file, as every run does
// before it evaluates: open, read 110 lines in text mode, close, then the
// symbols.
#include <benchmark/benchmark.h>

#include "elements/element_table.h"
#include "elements/records.h"

namespace {

void load_element_data(benchmark::State& state) {
    for (auto _ : state) {
        if (!formasse::load_element_records(FORMASSE_DATA)) {
            state.SkipWithError("cannot read the shipped element data");
            return;
        }
        formasse::init_symbol_table();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(load_element_data);
