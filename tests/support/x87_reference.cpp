/*
 * Lets the processor's own extended arithmetic be compared with the Extended type. to_x87 and
 * from_x87 translate between the two by assembling and taking apart the ten bytes of the x87
 * format, x87_apply and apply run the same operation on either side, and same compares the
 * results. The control word governs the precision and rounding of the x87 side, so
 * use_extended_to_nearest belongs before the operations, and its return value goes back through
 * set_control_word afterwards.
 */
#include "support/x87_reference.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace formasse {
namespace x87 {

static_assert(sizeof(long double) >= 10, "the x87 extended format");

unsigned short control_word() {
    unsigned short cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}

void set_control_word(unsigned short cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }

unsigned short use_extended_to_nearest() {
    const unsigned short saved = control_word();
    // Bits outside the three fields keep their value: 0x027F, which selects 53 bits, becomes
    // 0x037F.
    set_control_word(
        static_cast<unsigned short>((saved & ~rounding_bits) | precision_bits | exception_masks));
    return saved;
}

// A finite value is significand * 2^exponent, with bit 63 of a nonzero significand expected to be
// set. For 1.0 that is 2^63 with exponent -63, so biased is 16383 and bytes 8 and 9 are FF 3F.
long double to_x87(const Extended& a) {
    // Zeroed because long double may be wider than the ten bytes filled in below.
    unsigned char bytes[sizeof(long double)] = {};
    std::uint64_t significand = a.significand;
    unsigned biased = 0;
    if (a.kind == ExtendedKind::infinite) {
        // The x87 format stores its leading bit explicitly, and an infinity needs that bit set.
        significand = std::uint64_t{1} << 63;
        biased = 0x7FFF;
    } else if (a.kind == ExtendedKind::nan) {
        // The two top bits make a quiet NaN; the leading bit alone would read as infinity.
        significand = std::uint64_t{3} << 62;
        biased = 0x7FFF;
    } else if (significand != 0) {
        biased = static_cast<unsigned>(a.exponent + 63 + 16383);
    }
    const unsigned top = biased | (a.negative ? 0x8000u : 0u);
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(significand >> (8 * i));
    bytes[8] = static_cast<unsigned char>(top);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

Extended from_x87(long double v) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i) significand |= std::uint64_t{bytes[i]} << (8 * i);
    const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
    const bool negative = (top & 0x8000) != 0;
    const int biased = static_cast<int>(top & 0x7FFF);
    if (biased == 0x7FFF) {
        // The shift drops the explicit leading bit, so any fraction bit left means NaN.
        const bool nan = (significand << 1) != 0;
        return {0, 0, negative, nan ? ExtendedKind::nan : ExtendedKind::infinite};
    }
    if (significand == 0) return {0, 0, negative, ExtendedKind::finite};
    // A denormal of the x87 format (biased 0) has its last place at
    // 2^-16445; no result here comes near it, but it is decoded right.
    int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    // Zero has returned above, so the loop ends. The smallest denormal, significand 1 at 2^-16445,
    // takes 63 shifts and comes out as 2^63 with exponent -16508.
    while ((significand >> 63) == 0) {
        significand <<= 1;
        --exponent;
    }
    return {significand, exponent, negative, ExtendedKind::finite};
}

bool same(const Extended& a, const Extended& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == ExtendedKind::nan) return true;  // payloads and signs of NaN are not kept
    if (a.negative != b.negative) return false;
    if (a.kind == ExtendedKind::infinite) return true;
    // Two zeros of the same sign are equal whatever their exponents; +0 and -0 were already told
    // apart by the sign.
    return a.significand == b.significand && (a.significand == 0 || a.exponent == b.exponent);
}

bool same_float(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    // Comparing bits instead of using == keeps 0.0f and -0.0f different.
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// One x87 instruction per operation: the operands come from memory, the
// result goes back to memory, nothing is folded at compile time.
long double x87_apply(char op, long double a, long double b) {
    const volatile long double x = a;
    const volatile long double y = b;
    switch (op) {
        case '+': return x + y;
        case '-': return x - y;
        case '*': return x * y;
        default: return x / y;
    }
}

// The default case must stay division, as in x87_apply, or the two sides would compute different
// things.
Extended apply(char op, const Extended& a, const Extended& b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        default: return a / b;
    }
}

// Prints the raw fields, so 1.0 appears as 0x8000000000000000*2^-63 and a one-bit difference is
// visible.
std::string show(const Extended& a) {
    char text[96];
    std::snprintf(text, sizeof text, "%s0x%016llx*2^%d%s", a.negative ? "-" : "",
                  static_cast<unsigned long long>(a.significand), a.exponent,
                  a.kind == ExtendedKind::nan ? " (nan)"
                  : a.kind == ExtendedKind::infinite ? " (inf)"
                                                     : "");
    return text;
}

}  // namespace x87
}  // namespace formasse
