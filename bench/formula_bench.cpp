// weigh_formula on whole formulas with the shipped element data, as a
// run calls it: every element looks its symbol up and splits its record
// again, nothing is kept from one call to the next.
#include <benchmark/benchmark.h>

#include <string>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/weigh.h"
#include "formula/round.h"

namespace {

using namespace formasse;

bool load_shipped_data() {
    if (!load_element_records(FORMASSE_DATA)) return false;
    init_symbol_table();
    decimal_places = 3;
    return true;
}

// k nested groups around one hydrogen: 2k + 1 bytes, k + 1 levels.
std::string nested(int k) { return std::string(k, '(') + "H" + std::string(k, ')'); }

// n bytes of one level: copper sulfate units, then hydrogens to fill up.
std::string flat(int n) {
    std::string s;
    while (s.size() + 5 <= static_cast<std::size_t>(n)) s += "CuSO4";
    while (s.size() < static_cast<std::size_t>(n)) s += "H";
    return s;
}

void weigh(benchmark::State& state, const std::string& formula) {
    if (!load_shipped_data()) {
        state.SkipWithError("cannot read the shipped element data");
        return;
    }
    // A formula that failed early would measure the wrong thing.
    if (!weigh_formula(formula.c_str()).valid) {
        state.SkipWithError("the formula does not weigh");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(weigh_formula(formula.c_str()));
    state.SetComplexityN(static_cast<benchmark::IterationCount>(formula.size()));
    state.SetLabel(std::to_string(formula.size()) + " bytes");
}

void evaluate(benchmark::State& state, const char* formula) { weigh(state, formula); }
void evaluate_nested_599(benchmark::State& state) { weigh(state, nested(299)); }
void evaluate_flat_599(benchmark::State& state) { weigh(state, flat(599)); }
// Growth with the length of the formula: the argument is the length in
// bytes (nested: 2k + 1 bytes for k groups).
void flat_by_length(benchmark::State& state) { weigh(state, flat(static_cast<int>(state.range(0)))); }
void nested_by_length(benchmark::State& state) {
    weigh(state, nested(static_cast<int>(state.range(0) - 1) / 2));
}

}  // namespace

BENCHMARK_CAPTURE(evaluate, CuSO4.5H2O, "CuSO4.5H2O");
BENCHMARK_CAPTURE(evaluate, [Cu(NH3)4]SO4.H2O, "[Cu(NH3)4]SO4.H2O");
BENCHMARK(evaluate_nested_599);
BENCHMARK(evaluate_flat_599);
BENCHMARK(flat_by_length)
    ->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Arg(320)->Arg(599)
    ->Complexity();
BENCHMARK(nested_by_length)
    ->Arg(9)->Arg(19)->Arg(39)->Arg(79)->Arg(159)->Arg(319)->Arg(599)
    ->Complexity();
