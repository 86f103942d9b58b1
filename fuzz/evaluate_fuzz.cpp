// The evaluator over a fixed element table: the first byte picks the
// decimals, the rest is the formula.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "elements/element_table.h"
#include "formula/evaluate.h"
#include "formula/round.h"
#include "fuzz_support.h"
#include "runtime/single_store.h"

using formasse_fuzz::check;

namespace {

// Atomic numbers whose weight is given in brackets: Tc, Pm, Po to Ac and
// Np to Mt, every one a two-letter symbol.
bool bracketed(int number) {
    return number == 43 || number == 61 || (number >= 84 && number <= 89) || number >= 93;
}

struct Weighed {
    bool stopped;
    float value;
};

Weighed weigh(const char* formula, int places) {
    formasse::decimal_places = static_cast<std::int16_t>(places);
    try {
        return {false, formasse::to_single(formasse::evaluate_formula(formula, true))};
    } catch (const formasse_fuzz::OverflowStopped&) {
        return {true, 0.0f};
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
    formasse::init_symbol_table();
    for (int i = 0; i < formasse::element_count; ++i) {
        const int n = i + 1;
        const char* open = bracketed(n) ? "[" : "";
        const char* close = bracketed(n) ? "]" : "";
        std::snprintf(formasse::element_table.record_slots[i], formasse::record_slot_size,
                      "%d,%s,,,,,%s%.5f%s\n", n, formasse::element_table.symbol_table[i], open,
                      2.01588 * n, close);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string formula(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int places = data[0] % 7;
    const Weighed w = weigh(formula.c_str(), places);
    if (w.stopped) return 0;

    check(!std::isnan(w.value) && !std::isinf(w.value), "a weight that is no number");
    if (w.value == 0) return 0;

    const char* text = formula.c_str();
    check(std::strlen(text) < formasse::formula_buffer_size, "a formula too long for the buffer");
    check(text[0] == '(' || text[0] == '[' || (text[0] >= 'A' && text[0] <= 'Z'),
          "a valid formula with a bad first character");
    check((w.value < 0) == names_bracketed_element(text), "the mark disagrees with the symbols");

    // The result is rounded to the decimals: scaled back, it is a whole
    // number but for the error of the final single-precision store.
    const long double scaled = std::fabs(static_cast<long double>(w.value)) * std::pow(10.0L, places);
    if (scaled < 8388608.0L) {
        check(std::fabs(scaled - std::nearbyint(scaled)) <= scaled * 0x1p-22L,
              "a result not rounded to its decimals");
    }

    // The decimals change the weight, never whether the formula is valid
    // or marked: every weight of the table is at least 2.
    const Weighed other = weigh(text, (places + 1) % 7);
    if (!other.stopped) {
        check(other.value != 0, "validity depends on the decimals");
        check((other.value < 0) == (w.value < 0), "the mark depends on the decimals");
    }
    return 0;
}
