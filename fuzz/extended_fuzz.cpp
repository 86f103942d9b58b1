// The extended arithmetic against the x87 unit on fuzzed operands: every
// operation, its result stored to single precision, the comparisons, floor
// and ceiling must give the x87's bits. Each 22 bytes of input are two
// operands, each its significand (8 bytes), exponent (2) and a flag byte
// (sign, zero, infinity, NaN).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numeric/extended.h"
#include "support/x87_reference.h"

namespace {

using formasse::Extended;
using formasse::ExtendedKind;

constexpr std::size_t operand_size = 11;

Extended operand(const std::uint8_t* p) {
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i) significand |= std::uint64_t{p[i]} << (8 * i);
    const int raw_exponent = static_cast<std::int16_t>(p[8] | (p[9] << 8));
    const std::uint8_t flags = p[10];
    const bool negative = (flags & 1) != 0;
    switch ((flags >> 1) & 7) {
        case 1: return {0, 0, negative, ExtendedKind::finite};
        case 2: return {0, 0, negative, ExtendedKind::infinite};
        case 3: return {0, 0, negative, ExtendedKind::nan};
        default: break;
    }
    // Within the x87 format's range for any product or quotient of two.
    const std::int32_t exponent = raw_exponent % 8000 - 63;
    return {significand | (std::uint64_t{1} << 63), exponent, negative, ExtendedKind::finite};
}

void check(bool ok, const char* what, const Extended& a, const Extended& b) {
    if (ok) return;
    std::fprintf(stderr, "%s differs from the x87 for %s and %s\n", what,
                 formasse::x87::show(a).c_str(), formasse::x87::show(b).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace x87 = formasse::x87;
    const unsigned short saved = x87::use_extended_to_nearest();
    for (; size >= 2 * operand_size; data += 2 * operand_size, size -= 2 * operand_size) {
        const Extended a = operand(data);
        const Extended b = operand(data + operand_size);
        const long double la = x87::to_x87(a);
        const long double lb = x87::to_x87(b);
        for (const char op : {'+', '-', '*', '/'}) {
            const Extended got = x87::apply(op, a, b);
            const volatile long double want = x87::x87_apply(op, la, lb);
            const char what[] = {op, '\0'};
            check(x87::same(got, x87::from_x87(want)), what, a, b);
            check(x87::same_float(formasse::narrow(got), static_cast<float>(want)),
                  "the single-precision store", a, b);
        }
        check(x87::same_float(formasse::narrow(a), static_cast<float>(la)), "narrow", a, b);
        check((a < b) == (la < lb) && (a >= b) == (la >= lb), "comparison", a, b);
        check(x87::same(formasse::floor(a), x87::from_x87(__builtin_floorl(la))), "floor", a, b);
        check(x87::same(formasse::ceil(a), x87::from_x87(__builtin_ceill(la))), "ceil", a, b);
    }
    x87::set_control_word(saved);
    return 0;
}
