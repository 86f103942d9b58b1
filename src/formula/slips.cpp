#include "formula/slips.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/observer.h"
#include "formula/weigh.h"

namespace formasse {

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_small(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_closer(char c) { return c == ')' || c == ']'; }

// A slip as found, before it is known to be told: its fix is the bytes
// that replace its span, empty for a slip with none.
struct Found {
    SlipKind kind;
    std::size_t start;
    std::size_t length;
    std::string fix;
    std::string piece;  // what the message quotes: the term the slip is in
};

// The pairs of capitals that formulas hold as two elements, each of which
// would be a symbol with its second letter small.
const char* const two_elements[] = {"CO", "NO", "CS", "HF", "SC", "PO", "HO", "HS", "OS"};

bool is_symbol(char capital, char small) {
    const char symbol[3] = {capital, small, '\0'};
    return element_index(symbol) >= 0;
}

// A bound on what any text weighs, in powers of ten: the heaviest element
// of the table times the number of symbols times every number of the text
// (each element's weight is multiplied by some of them, at most all).
// Past 10^37 the weighing could overflow single precision, which ends the
// run, so such a text is not weighed here.
double heaviest_element() {
    double heaviest = 0;
    for (int i = 0; i < element_count; ++i) {
        if (element_table.symbol_table[i][0] == '\0') continue;
        const double w = std::fabs(static_cast<double>(record_weight(i).weight));
        if (!std::isnan(w)) heaviest = std::max(heaviest, w);
    }
    return heaviest;
}

bool could_overflow(const char* text, double heaviest) {
    if (std::isinf(heaviest)) return true;
    double symbols = 1;
    double power = std::log10(heaviest + 1);
    for (const char* p = text; *p != '\0';) {
        if (!is_digit(*p)) {
            if (is_capital(*p)) ++symbols;
            ++p;
            continue;
        }
        const char* digits = p;
        double value = 0;
        while (is_digit(*p)) value = value * 10 + (*p++ - '0');
        if (p - digits > 30) return true;
        power += std::log10(value + 1);
    }
    return power + std::log10(symbols) >= 37;
}

// Whether text weighs, told to no observer. heaviest is computed on the
// first call of a search and kept for the rest.
struct Weigher {
    bool known = false;
    double heaviest = 0;
    bool weighs(const char* text) {
        if (!known) {
            heaviest = heaviest_element();
            known = true;
        }
        if (could_overflow(text, heaviest)) return false;
        const FormulaObserver* const observer = formula_observer;
        formula_observer = nullptr;
        const bool valid = weigh_formula(text).valid;
        formula_observer = observer;
        return valid;
    }
};

// The term whose count starts at count: the symbol or the group before it.
std::string term_before(const char* formula, std::size_t count) {
    std::size_t start = count - 1;
    const char last = formula[start];
    if (is_small(last) && start > 0) {
        --start;
    } else if (is_closer(last)) {
        const char open = last == ')' ? '(' : '[';
        int depth = 0;
        for (std::size_t i = start + 1; i-- > 0;) {
            if (formula[i] == last) ++depth;
            if (formula[i] == open && --depth == 0) {
                start = i;
                break;
            }
        }
    }
    return std::string(formula + start, count - start);
}

// A zero-free count that the textbook writes: anything but 1.
bool is_written_count(const char* digits, std::size_t n) { return n > 0 && !(n == 1 && digits[0] == '1'); }

struct Count {
    std::size_t start;
    std::size_t length;
};

// The counts' zeros: a count of zeros alone, one that begins with zeros,
// and a 0 between two counts or after a 2 where the formula's other
// counts are all one digit or the count is four digits or more.
void find_zero_slips(const char* formula, std::vector<Found>& found) {
    std::vector<Count> counts;
    for (std::size_t i = 0; formula[i] != '\0';) {
        if (!is_digit(formula[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (is_digit(formula[i])) ++i;
        const char before = start > 0 ? formula[start - 1] : '\0';
        if (is_capital(before) || is_small(before) || is_closer(before)) counts.push_back({start, i - start});
    }
    for (const Count& c : counts) {
        const char* digits = formula + c.start;
        const std::string piece = term_before(formula, c.start) + std::string(digits, c.length);
        std::size_t zeros = 0;
        std::size_t first = c.length;
        std::size_t last = 0;
        for (std::size_t i = 0; i < c.length; ++i) {
            if (digits[i] != '0') continue;
            ++zeros;
            first = std::min(first, i);
            last = i;
        }
        if (zeros == 0) continue;
        std::string fix(digits + first, last + 1 - first);
        std::replace(fix.begin(), fix.end(), '0', 'O');
        if (zeros == c.length) {
            if (!is_small(digits[-1]) && !is_capital(digits[-1])) fix.clear();
            found.push_back({SlipKind::zero_count, c.start, c.length, fix, piece});
            continue;
        }
        if (first == 0) {
            // Every piece of digits the O's leave must be a count.
            bool written = true;
            for (std::size_t i = 0; i < c.length;) {
                std::size_t n = 0;
                while (i + n < c.length && digits[i + n] != '0') ++n;
                if (n > 0 && !is_written_count(digits + i, n)) written = false;
                i += n == 0 ? 1 : n;
            }
            if (written) found.push_back({SlipKind::zero_for_o, c.start, last + 1, fix, piece});
            continue;
        }
        if (zeros != 1) continue;
        const std::size_t after = c.length - first - 1;
        const bool pair = after == 0 ? (first == 1 && digits[0] == '2')
                                     : is_written_count(digits, first) && is_written_count(digits + first + 1, after);
        if (!pair) continue;
        bool others_short = true;
        for (const Count& other : counts) {
            if (other.start != c.start && other.length > 1 && formula[other.start] != '0') others_short = false;
        }
        // A count of four digits or more is no textbook's, whatever the others.
        if (others_short || c.length >= 4) found.push_back({SlipKind::zero_for_o, c.start + first, 1, "O", piece});
    }
}

bool claimed(const std::vector<Found>& found, std::size_t at) {
    for (const Found& f : found) {
        if (at >= f.start && at < f.start + f.length) return true;
    }
    return false;
}

// 'I' after a capital that makes a symbol with 'l': Al, Cl, Tl.
void find_i_for_l(const char* formula, std::vector<Found>& found) {
    for (std::size_t i = 1; formula[i] != '\0'; ++i) {
        const char before = formula[i - 1];
        if (formula[i] != 'I' || (before != 'A' && before != 'C' && before != 'T') || !is_symbol(before, 'l')) {
            continue;
        }
        // Carbon tetraiodide is written so.
        if (before == 'C' && formula[i + 1] == '4' && !is_digit(formula[i + 2])) continue;
        found.push_back({SlipKind::i_for_l, i, 1, "l", std::string(formula + i - 1, 2)});
    }
}

// A formula with no small letter, read a pair of capitals at a time.
void find_capitals(const char* formula, std::vector<Found>& found) {
    for (const char* p = formula; *p != '\0'; ++p) {
        if (is_small(*p)) return;
    }
    for (std::size_t i = 0; formula[i] != '\0' && formula[i + 1] != '\0';) {
        const char first = formula[i];
        const char second = formula[i + 1];
        const char small = static_cast<char>(second - 'A' + 'a');
        bool slip = is_capital(first) && is_capital(second) && !claimed(found, i) && !claimed(found, i + 1) &&
                    is_symbol(first, small);
        for (const char* pair : two_elements) {
            if (pair[0] == first && pair[1] == second) slip = false;
        }
        if (!slip) {
            ++i;
            continue;
        }
        found.push_back({SlipKind::capitals, i, 2, std::string{first, small}, std::string{first, second}});
        i += 2;
    }
}

std::string quoted(const std::string& text) { return "「" + text + "」"; }

std::string message(const Found& f, const std::string& suggestion) {
    const std::string instead = suggestion.empty() ? "" : "アルファベットの O（酸素）なら" + quoted(suggestion) + "です。";
    switch (f.kind) {
    case SlipKind::zero_for_o:
        return quoted(f.piece) + "の「0」は数字のゼロです。" + instead;
    case SlipKind::zero_count: {
        const std::string term = f.piece.substr(0, f.piece.size() - f.length);
        return quoted(f.piece) + "の " + std::string(f.length, '0') + " は個数のゼロなので、" + term +
               " は重さに入りません。" + instead;
    }
    case SlipKind::i_for_l:
        return quoted(f.piece) + "の「I」は大文字のアイ（ヨウ素）です。小文字のエル l なら" + quoted(suggestion) + "です。";
    case SlipKind::capitals:
        return quoted(f.piece) + "は " + f.piece.substr(0, 1) + " と " + f.piece.substr(1) +
               " の二つの元素として読みました。" + f.fix + " なら" + quoted(suggestion) + "です。";
    }
    return "";
}

std::string with_fixes(const char* formula, const std::vector<const Found*>& fixes) {
    std::string text = formula;
    for (const Found* f : fixes) text.replace(f->start, f->fix.size(), f->fix);
    return text;
}

}  // namespace

void find_slips(const char* formula, std::vector<Slip>& out) {
    out.clear();
    std::vector<Found> found;
    find_zero_slips(formula, found);
    find_i_for_l(formula, found);
    find_capitals(formula, found);
    if (found.empty()) return;
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.start < b.start; });

    // A zero_count's fix is its span's own bytes, as a zero_for_o's is from
    // its first zero to its last: the span of the fix starts at the slip.
    std::vector<const Found*> fixes;
    for (const Found& f : found) {
        if (!f.fix.empty()) fixes.push_back(&f);
    }
    Weigher weigher;
    const std::string all = with_fixes(formula, fixes);
    const bool all_weigh = !fixes.empty() && weigher.weighs(all.c_str());
    int itself = -1;  // whether formula weighs: -1 not yet asked
    for (const Found& f : found) {
        std::string suggestion;
        if (!f.fix.empty()) {
            if (all_weigh) {
                suggestion = all;
            } else {
                const std::string alone = with_fixes(formula, {&f});
                if (weigher.weighs(alone.c_str())) suggestion = alone;
            }
        }
        if (suggestion.empty()) {
            if (f.kind != SlipKind::zero_count) continue;
            if (itself < 0) itself = weigher.weighs(formula) ? 1 : 0;
            if (itself == 0) continue;
        }
        out.push_back({f.kind, f.start, f.length, suggestion, message(f, suggestion)});
    }
}

}  // namespace formasse
