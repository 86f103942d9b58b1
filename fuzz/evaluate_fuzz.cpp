// The evaluator over a fixed element table: the first byte picks the
// decimals, the rest is the formula.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/weigh.h"
#include "formula/round.h"
#include "fixed_table.h"
#include "fuzz_support.h"

using formasse_fuzz::check;

namespace {

// Atomic numbers whose weight is given in brackets: Tc, Pm, Po to Ac and
// Np to Mt, every one a two-letter symbol.
bool bracketed(int number) {
    return number == 43 || number == 61 || (number >= 84 && number <= 89) || number >= 93;
}

struct Weighed {
    bool stopped;
    formasse::FormulaWeight weight;
};

Weighed weigh(const char* formula, int places) {
    formasse::decimal_places = static_cast<std::int16_t>(places);
    try {
        return {false, formasse::weigh_formula(formula)};
    } catch (const formasse_fuzz::OverflowStopped&) {
        return {true, {}};
    }
}

// Whether a valid formula names an element of bracketed weight: in a
// valid formula every capital letter followed by a small one is a symbol.
bool names_bracketed_element(const char* formula) {
    for (const char* p = formula; p[0] != '\0' && p[1] != '\0'; ++p) {
        if (p[0] < 'A' || p[0] > 'Z' || p[1] < 'a' || p[1] > 'z') continue;
        const char symbol[3] = {p[0], p[1], '\0'};
        const int index = formasse::element_index(symbol);
        if (index >= 0 && bracketed(index + 1)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The run target weighs through the search and the splitting each time.
    formasse_fuzz::place_fixed_table(2.01588, bracketed, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string formula(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int places = data[0] % 7;
    const Weighed w = weigh(formula.c_str(), places);
    if (w.stopped) return 0;

    check(!std::isnan(w.weight.weight) && !std::isinf(w.weight.weight), "a weight that is no number");
    check(w.weight.valid == (w.weight.weight != 0), "validity disagrees with the weight");
    check(w.weight.weight >= 0, "a weight with its mark left on");
    if (!w.weight.valid) return 0;

    const char* text = formula.c_str();
    check(std::strlen(text) < formasse::formula_buffer_size, "a formula too long for the buffer");
    check(text[0] == '(' || text[0] == '[' || (text[0] >= 'A' && text[0] <= 'Z'),
          "a valid formula with a bad first character");
    check(w.weight.no_stable_isotope == names_bracketed_element(text),
          "the mark disagrees with the symbols");

    // The result is rounded to the decimals: scaled back, it is a whole
    // number but for the error of the final single-precision store.
    const long double scaled = static_cast<long double>(w.weight.weight) * std::pow(10.0L, places);
    if (scaled < 8388608.0L) {
        check(std::fabs(scaled - std::nearbyint(scaled)) <= scaled * 0x1p-22L,
              "a result not rounded to its decimals");
    }

    // The decimals change the weight, never whether the formula is valid
    // or marked: every weight of the table is at least 2.
    const Weighed other = weigh(text, (places + 1) % 7);
    if (!other.stopped) {
        check(other.weight.valid, "validity depends on the decimals");
        check(other.weight.no_stable_isotope == w.weight.no_stable_isotope,
              "the mark depends on the decimals");
    }
    return 0;
}
