#include "sets.h"

#include <cstdlib>
#include <cstring>

#include "elements/element_table.h"
#include "shipped_data.h"

namespace formasse {

namespace {

struct SchoolWeight {
    int number;  // atomic number
    const char* weight;
};

// The values of the tables that Japanese high-school textbooks and
// entrance examinations print beside their questions (H 1.0, C 12, Cl
// 35.5, Cu 63.5): written as they are printed, so that 12 is shown with
// the run's decimals as 12.0 and 35.5 as 35.5.
const SchoolWeight school_table[] = {
    {1, "1.0"},    // H
    {2, "4.0"},    // He
    {3, "6.9"},    // Li
    {4, "9.0"},    // Be
    {5, "10.8"},   // B
    {6, "12"},     // C
    {7, "14"},     // N
    {8, "16"},     // O
    {9, "19"},     // F
    {10, "20"},    // Ne
    {11, "23"},    // Na
    {12, "24"},    // Mg
    {13, "27"},    // Al
    {14, "28"},    // Si
    {15, "31"},    // P
    {16, "32"},    // S
    {17, "35.5"},  // Cl
    {18, "40"},    // Ar
    {19, "39"},    // K
    {20, "40"},    // Ca
    {22, "48"},    // Ti
    {24, "52"},    // Cr
    {25, "55"},    // Mn
    {26, "56"},    // Fe
    {27, "59"},    // Co
    {28, "58.7"},  // Ni
    {29, "63.5"},  // Cu
    {30, "65.4"},  // Zn
    {35, "80"},    // Br
    {36, "84"},    // Kr
    {38, "88"},    // Sr
    {47, "108"},   // Ag
    {48, "112"},   // Cd
    {50, "119"},   // Sn
    {53, "127"},   // I
    {54, "131"},   // Xe
    {55, "133"},   // Cs
    {56, "137"},   // Ba
    {78, "195"},   // Pt
    {79, "197"},   // Au
    {80, "201"},   // Hg
    {82, "207"},   // Pb
    {92, "238"},   // U
};

// Line number (0: the header) of the data file: where it starts and where
// its text ends, before CR LF or LF; false when the file has fewer lines.
bool find_line(const char* bytes, std::size_t n, std::size_t number, std::size_t& start, std::size_t& end) {
    std::size_t at = 0;
    for (std::size_t line = 0; line < number; ++line) {
        const void* lf = at < n ? std::memchr(bytes + at, '\n', n - at) : nullptr;
        if (lf == nullptr) return false;
        at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) + 1;
    }
    if (at >= n) return false;
    start = at;
    end = at;
    while (end < n && bytes[end] != '\n') ++end;
    if (end > start && bytes[end - 1] == '\r') --end;
    return true;
}

// Where field 7 of the line [start, end) starts and ends; false when the
// line has fewer than six commas.
bool find_weight_field(const char* bytes, std::size_t start, std::size_t end, std::size_t& from, std::size_t& to) {
    std::size_t commas = 0;
    std::size_t at = start;
    while (at < end && commas < 6) {
        if (bytes[at] == ',') ++commas;
        ++at;
    }
    if (commas < 6) return false;
    from = at;
    while (at < end && bytes[at] != ',') ++at;
    to = at;
    return true;
}

PageText sets_text{};
PageText made_data{};

}  // namespace

const char* school_weight(int index) {
    for (const SchoolWeight& w : school_table) {
        if (w.number == index + 1) return w.weight;
    }
    return nullptr;
}

void data_weight_text(const char* bytes, std::size_t n, int index, PageText& out) {
    text_clear(out);
    std::size_t start, end, from, to;
    if (!find_line(bytes, n, static_cast<std::size_t>(index) + 1, start, end)) return;
    if (!find_weight_field(bytes, start, end, from, to)) return;
    text_add(out, bytes + from, to - from);
}

void make_data_with_weights(PageText& out, const char* base, std::size_t n, const char* const* weights) {
    text_clear(out);
    std::size_t at = 0;
    for (std::size_t line = 0; at < n; ++line) {
        const void* lf = std::memchr(base + at, '\n', n - at);
        const std::size_t next = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) + 1 : n;
        std::size_t end = lf != nullptr ? next - 1 : n;
        if (end > at && base[end - 1] == '\r') --end;
        const char* weight = line >= 1 && line <= static_cast<std::size_t>(element_count) ? weights[line - 1] : nullptr;
        if (weight == nullptr || weight[0] == '\0') {
            text_add(out, base + at, next - at);
            at = next;
            continue;
        }
        std::size_t from, to;
        if (find_weight_field(base, at, end, from, to)) {
            text_add(out, base + at, from - at);
        } else {
            // A line short of fields gets the empty ones it lacks.
            text_add(out, base + at, end - at);
            std::size_t commas = 0;
            for (std::size_t i = at; i < end; ++i) commas += base[i] == ',';
            for (; commas < 6; ++commas) text_add(out, ",");
            to = end;
        }
        for (const char* c = weight; *c != '\0'; ++c) {
            if (*c != ',' && *c != '"' && *c != '\r' && *c != '\n') text_add(out, c, 1);
        }
        text_add(out, base + to, next - to);
        at = next;
    }
}

}  // namespace formasse

extern "C" {

const char* formasse_sets(void) {
    using namespace formasse;
    if (sets_text.size == 0) {
        init_symbol_table();
        PageText weight{};
        text_add(sets_text, "[");
        for (int i = 0; i < element_count; ++i) {
            text_add(sets_text, i == 0 ? "{\"symbol\":" : ",{\"symbol\":");
            const char* symbol = element_table.symbol_table[i];
            text_add_json(sets_text, symbol, std::strlen(symbol));
            text_add(sets_text, ",\"shipped\":");
            data_weight_text(shipped_data, shipped_data_size, i, weight);
            text_add_json(sets_text, text_of(weight), weight.size);
            text_add(sets_text, ",\"school\":");
            const char* school = school_weight(i);
            if (school != nullptr) {
                text_add_json(sets_text, school, std::strlen(school));
            } else {
                text_add(sets_text, "null");
            }
            text_add(sets_text, "}");
        }
        text_add(sets_text, "]");
        std::free(weight.bytes);
    }
    return text_of(sets_text);
}

std::size_t formasse_sets_size(void) {
    formasse_sets();
    return formasse::sets_text.size;
}

const char* formasse_make_data(const char* weights_lf) {
    using namespace formasse;
    // Split in place in a copy: one zero-terminated weight per element.
    PageText copy{};
    text_add(copy, weights_lf);
    const char* weights[element_count] = {};
    char* at = copy.bytes;
    for (int i = 0; at != nullptr && i < element_count; ++i) {
        weights[i] = at;
        char* lf = std::strchr(at, '\n');
        if (lf != nullptr) *lf = '\0';
        at = lf != nullptr ? lf + 1 : nullptr;
    }
    make_data_with_weights(made_data, shipped_data, shipped_data_size, weights);
    std::free(copy.bytes);
    return text_of(made_data);
}

std::size_t formasse_made_data_size(void) { return formasse::made_data.size; }

}  // extern "C"
