#include "formula/slips.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "elements/data_weight.h"
#include "elements/element_table.h"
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
    // What the message quotes, in the formula: the term the slip is in,
    // with its count.
    std::size_t piece_start;
    std::size_t piece_length;
};

// The pairs of capitals that formulas hold as two elements, each of which
// would be a symbol with its second letter small.
const char* const two_elements[] = {"CO", "NO", "CS", "HF", "SC", "PO", "HO", "HS", "OS"};

bool is_symbol(char capital, char small) {
    const char symbol[3] = {capital, small, '\0'};
    return element_index(symbol) >= 0;
}

// Whether text weighs, told to no observer.
bool weighs_unobserved(const char* text) {
    const FormulaObserver* const observer = formula_observer;
    formula_observer = nullptr;
    const bool valid = weigh_formula(text).valid;
    formula_observer = observer;
    return valid;
}

// Whether a suggestion weighs; false for one that could overflow, which is
// not weighed.
bool weighs(const char* text) { return !could_overflow(text) && weighs_unobserved(text); }

// Where the term whose count starts at count begins: the symbol or the
// group before it.
std::size_t term_start(const char* formula, std::size_t count) {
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
    return start;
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
    if (std::strchr(formula, '0') == nullptr) return;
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
        const std::size_t term = term_start(formula, c.start);
        const std::size_t piece = c.start + c.length - term;
        std::string fix(digits + first, last + 1 - first);
        std::replace(fix.begin(), fix.end(), '0', 'O');
        if (zeros == c.length) {
            if (!is_small(digits[-1]) && !is_capital(digits[-1])) fix.clear();
            found.push_back({SlipKind::zero_count, c.start, c.length, fix, term, piece});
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
            if (written) found.push_back({SlipKind::zero_for_o, c.start, last + 1, fix, term, piece});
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
        if (others_short || c.length >= 4) {
            found.push_back({SlipKind::zero_for_o, c.start + first, 1, "O", term, piece});
        }
    }
}

bool claimed(const std::vector<Found>& found, std::size_t at) {
    for (const Found& f : found) {
        if (at >= f.start && at < f.start + f.length) return true;
    }
    return false;
}

// 'I' after 'A' or 'C', where 'l' makes Al or Cl. ("TI" is left to the
// capitals, as Ti.)
void find_i_for_l(const char* formula, std::vector<Found>& found) {
    // Carbon tetraiodide is written so.
    if (formula[0] == '\0' || std::strcmp(formula, "CI4") == 0) return;
    for (std::size_t i = 1; formula[i] != '\0'; ++i) {
        const char before = formula[i - 1];
        if (formula[i] == 'I' && (before == 'A' || before == 'C') && is_symbol(before, 'l')) {
            found.push_back({SlipKind::i_for_l, i, 1, "l", i - 1, 2});
        }
    }
}

bool has_small_letter(const char* formula) {
    for (const char* p = formula; *p != '\0'; ++p) {
        if (is_small(*p)) return true;
    }
    return false;
}

bool is_two_elements(char first, char second) {
    for (const char* pair : two_elements) {
        if (pair[0] == first && pair[1] == second) return true;
    }
    return false;
}

// A pair of capitals at a time, from the left. Each pair's symbol is
// looked up once: a long text repeats its pairs.
void find_capitals(const char* formula, std::vector<Found>& found) {
    signed char symbol[26][26] = {};  // 1 a symbol, -1 none, 0 not yet looked up
    const auto pair_is_symbol = [&](char first, char small) {
        signed char& known = symbol[first - 'A'][small - 'a'];
        if (known == 0) known = is_symbol(first, small) ? 1 : -1;
        return known > 0;
    };
    for (std::size_t i = 0; formula[i] != '\0' && formula[i + 1] != '\0';) {
        const char first = formula[i];
        const char second = formula[i + 1];
        const char small = static_cast<char>(second - 'A' + 'a');
        if (!is_capital(first) || !is_capital(second) || is_two_elements(first, second) || claimed(found, i) ||
            claimed(found, i + 1) || !pair_is_symbol(first, small)) {
            ++i;
            continue;
        }
        found.push_back({SlipKind::capitals, i + 1, 1, std::string(1, small), i, 2});
        i += 2;
    }
}

std::string quoted(const std::string& text) { return "「" + text + "」"; }

bool is_symbol(char capital) {
    const char symbol[2] = {capital, '\0'};
    return element_index(symbol) >= 0;
}

std::string message(const char* formula, const Found& f, const std::string& suggestion) {
    const std::string piece(formula + f.piece_start, f.piece_length);
    const std::string slip(formula + f.start, f.length);
    const std::string instead = suggestion.empty() ? "" : "アルファベットのオー（O）なら" + quoted(suggestion) + "です。";
    switch (f.kind) {
    case SlipKind::zero_for_o:
        return quoted(piece) + "の" + quoted(slip) + "は数字のゼロです。" + instead;
    case SlipKind::zero_count:
        return quoted(piece) + "の" + quoted(slip) + "は個数のゼロなので、" +
               std::string(formula + f.piece_start, f.start - f.piece_start) + " は重さに入りません。" + instead;
    case SlipKind::i_for_l:
        return quoted(piece) + "の「I」は大文字のアイ（ヨウ素）です。小文字のエル（l）なら" + quoted(suggestion) + "です。";
    case SlipKind::capitals: {
        const std::string symbol = piece.substr(0, 1) + f.fix;
        const std::string small = "二文字目を小文字にした " + symbol + " なら" + quoted(suggestion) + "です。";
        if (is_symbol(piece[0]) && is_symbol(piece[1])) {
            return quoted(piece) + "は " + piece.substr(0, 1) + " と " + piece.substr(1) + " の二つの元素として読みました。" + small;
        }
        return quoted(piece) + "の" + quoted(slip) + "は大文字です。" + small;
    }
    }
    return "";
}

std::string with_fixes(const char* formula, const std::vector<const Found*>& fixes) {
    std::string text = formula;
    for (const Found* f : fixes) text.replace(f->start, f->fix.size(), f->fix);
    return text;
}

// itself: whether formula weighs, 1 or 0, or -1 for not yet known.
void search(const char* formula, int itself, std::vector<Slip>& out) {
    out.clear();
    // A text too long to weigh has no slip to tell: each suggestion is the
    // text with bytes replaced, as long as it, and a zero count is told
    // only beside a formula that weighs.
    if (std::strlen(formula) >= formula_buffer_size) return;
    std::vector<Found> found;
    find_zero_slips(formula, found);
    find_i_for_l(formula, found);
    const auto weighs_itself = [&] {
        // The caller's formula, which weighed without an overflow before.
        if (itself < 0) itself = weighs_unobserved(formula) ? 1 : 0;
        return itself == 1;
    };
    // Capitals beside small letters are a slip only where they stop the
    // formula weighing, as "NaCL" does.
    const bool small_letter = has_small_letter(formula);
    if (!small_letter || itself != 1) {
        const std::size_t before = found.size();
        find_capitals(formula, found);
        if (small_letter && found.size() > before && weighs_itself()) found.resize(before);
    }
    if (found.empty()) return;
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.start < b.start; });

    // Each fix replaces the bytes from its slip's start.
    std::vector<const Found*> fixes;
    for (const Found& f : found) {
        if (!f.fix.empty()) fixes.push_back(&f);
    }
    const std::string all = with_fixes(formula, fixes);
    const bool all_weigh = !fixes.empty() && weighs(all.c_str());
    for (const Found& f : found) {
        std::string suggestion;
        if (!f.fix.empty()) {
            if (all_weigh) {
                suggestion = all;
            } else {
                const std::string alone = with_fixes(formula, {&f});
                if (weighs(alone.c_str())) suggestion = alone;
            }
        }
        if (suggestion.empty()) {
            if (f.kind != SlipKind::zero_count || !weighs_itself()) continue;
        }
        out.push_back({f.kind, f.start, f.length, suggestion, message(formula, f, suggestion)});
    }
}

}  // namespace

// Whether text could weigh 10^37 or more, by a bound: its heaviest
// element (one more, for its rounding) times the number of its symbols
// times every number in it, each plus one (each element's weight is
// multiplied by some of them, at most all). Weighing such a text could
// overflow single precision, which ends the run. The bound is a product
// in double precision (an infinity past its range is past 10^37 too),
// not a sum of logarithms: the C library's log10 would bring its code,
// and its resolver that every run of the program calls at start, into
// pages of their own.
bool could_overflow(const char* text) {
    double heaviest = 0;
    double symbols = 1;
    double bound = 1;
    // Each element's line is read once, however often the text names it:
    // reading it means splitting the whole line.
    bool read[element_count] = {};
    for (const char* p = text; *p != '\0';) {
        if (is_capital(*p)) {
            const char symbol[3] = {p[0], is_small(p[1]) ? p[1] : '\0', '\0'};
            const int index = element_index(symbol);
            if (index >= 0 && !read[index]) {
                read[index] = true;
                // Read without the store to single precision, which would
                // itself stop the run for a weight beyond it: the element
                // may be one the suggestion brings, which nothing has
                // weighed yet.
                const DataWeight d = read_data_weight(element_table.record_slots[index]);
                if (d.state == DataWeightState::too_large) return true;
                const double w = std::fabs(d.value);
                if (w > heaviest) heaviest = w;
            }
            ++symbols;
        }
        if (!is_digit(*p)) {
            ++p;
            continue;
        }
        const char* digits = p;
        double value = 0;
        while (is_digit(*p)) value = value * 10 + (*p++ - '0');
        if (p - digits > 30) return true;
        bound *= value + 1;
    }
    return bound * (heaviest + 1) * symbols >= 1e37;
}

const char* slip_code(SlipKind kind) {
    switch (kind) {
    case SlipKind::zero_for_o:
        return "zero_for_o";
    case SlipKind::zero_count:
        return "zero_count";
    case SlipKind::i_for_l:
        return "i_for_l";
    case SlipKind::capitals:
        return "capitals";
    }
    return "";
}

void find_slips(const char* formula, std::vector<Slip>& out) { search(formula, -1, out); }

void find_slips(const char* formula, bool weighs, std::vector<Slip>& out) { search(formula, weighs ? 1 : 0, out); }

}  // namespace formasse
