#include "numeric/number_text.h"

#include <cassert>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace formasse {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Powers of ten that a double holds exactly.
constexpr double exact_tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int max_exact_ten = 22;
// Fifteen digits stay below 2^53, where every integer is an exact double.
constexpr int max_fast_digits = 15;

}  // namespace

double text_to_double(const char* text) {
    // A decimal is its digits as an integer d over 10^k. When d and 10^k
    // are both exact doubles, the one rounded division is the correctly
    // rounded value strtod returns. (With excess precision, as on the x87
    // alone, it would round twice, so there only strtod converts.)
    if (FLT_EVAL_METHOD == 0) {
        std::uint64_t digits = 0;
        int significant = 0;
        int decimals = 0;
        bool any = false;
        bool point = false;
        const char* p = text;
        for (;; ++p) {
            if (*p == '.' && !point) {
                point = true;
                continue;
            }
            if (!is_digit(*p)) break;
            any = true;
            if (point) ++decimals;
            if (digits == 0 && *p == '0') continue;
            if (++significant > max_fast_digits) break;
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        // What ends the number must end it for strtod too: not a digit
        // (too many of them), not an exponent or the x of hexadecimal, not
        // a second point. A text that starts otherwise (blanks, a sign, a
        // word) goes to strtod as well.
        const bool plain = any && !is_digit(*p) && !is_letter(*p) && *p != '.' &&
                           decimals <= max_exact_ten;
        if (plain) return static_cast<double>(digits) / exact_tens[decimals];
    }
    return std::strtod(text, nullptr);
}

namespace {

// A decimal number as its digits, least significant first; enough of them
// for the largest float times 10^6 (45 digits).
struct Digits {
    char d[fixed_text_room];
    int n;
};

void set_digits(Digits& x, std::uint64_t v) {
    x.n = 0;
    do {
        x.d[x.n++] = static_cast<char>(v % 10);
        v /= 10;
    } while (v != 0);
}

void double_digits(Digits& x) {
    int carry = 0;
    for (int i = 0; i < x.n; ++i) {
        const int t = x.d[i] * 2 + carry;
        x.d[i] = static_cast<char>(t % 10);
        carry = t / 10;
    }
    if (carry != 0) x.d[x.n++] = static_cast<char>(carry);
}

std::size_t copy_word(const char* word, char* out) {
    const std::size_t n = std::strlen(word);
    std::memcpy(out, word, n + 1);
    return n;
}

}  // namespace

std::size_t fixed_text(float value, int places, char* out) {
    // From 13 places the scaled significand overflows 64 bits, and from
    // 7 the digits may overrun fixed_text_room.
    assert(places >= 0 && places <= 6);
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint64_t m = bits & 0x7FFFFF;
    if (biased == 0xFF) {
        if (m != 0) return copy_word(negative ? "-nan" : "nan", out);
        return copy_word(negative ? "-inf" : "inf", out);
    }
    // value = ±m × 2^e exactly, m below 2^24.
    int e = -149;
    if (biased != 0) {
        m |= 0x800000;
        e = biased - 150;
    }

    // The printed digits are round(m × 10^places × 2^e), halves to even;
    // m × 10^6 is below 2^44.
    std::uint64_t scaled = m;
    for (int i = 0; i < places; ++i) scaled *= 10;
    Digits x;
    if (e >= 0) {
        // An integer of up to 128 bits: doubled digit by digit.
        set_digits(x, scaled);
        for (int i = 0; i < e; ++i) double_digits(x);
    } else if (-e > 45) {
        // Below half of the last place whatever m is.
        set_digits(x, 0);
    } else {
        const int k = -e;
        std::uint64_t q = scaled >> k;
        const std::uint64_t r = scaled - (q << k);
        const std::uint64_t half = std::uint64_t{1} << (k - 1);
        if (r > half || (r == half && (q & 1) != 0)) ++q;
        set_digits(x, q);
    }
    while (x.n <= places) x.d[x.n++] = 0;  // at least "0." before the decimals

    std::size_t used = 0;
    if (negative) out[used++] = '-';
    for (int i = x.n - 1; i >= 0; --i) {
        if (i == places - 1) out[used++] = '.';
        out[used++] = static_cast<char>('0' + x.d[i]);
    }
    out[used] = '\0';
    return used;
}

}  // namespace formasse
