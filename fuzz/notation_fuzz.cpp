// A typed text through the textbook notation, the names of its
// characters and the slips of the formula it makes, over a fixed element
// table (its last element too heavy for single precision): the first byte
// picks the decimals, the rest is the typed text. The notation's formula,
// read again, must be itself.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/round.h"
#include "formula/slips.h"
#include "formula/weigh.h"
#include "fixed_table.h"
#include "fuzz_support.h"
#include "text/character_names.h"
#include "text/notation.h"
#include "text/utf8_char.h"

using formasse_fuzz::check;

namespace {

struct Weighed {
    bool stopped;
    formasse::FormulaWeight weight;
};

Weighed weigh(const char* formula) {
    try {
        return {false, formasse::weigh_formula(formula)};
    } catch (const formasse_fuzz::OverflowStopped&) {
        return {true, {}};
    }
}

bool is_formula_byte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("()[].*", c) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The last element weighs more than single precision holds: a formula
    // with it stops, and a suggestion that brings it ("MT" read as Mt) must
    // be left unweighed without its weight ever being stored.
    formasse_fuzz::place_fixed_table(2.01588, [](int) { return false; }, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    formasse::decimal_places = static_cast<std::int16_t>(data[0] % 7);
    const std::string typed(reinterpret_cast<const char*>(data) + 1, size - 1);

    formasse::Notation n;
    formasse::read_notation(typed, n);
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < typed.size();) {
        const std::size_t length = formasse::read_utf8_char(typed, at).length;
        check(length >= 1 && length <= 4 && at + length <= typed.size(), "a character outside the text");
        characters.push_back(typed.substr(at, length));
        at += length;
    }
    check(n.origin.size() == n.formula.size() + 1, "a map not one entry a byte and one for the end");
    check(n.origin.back() == characters.size(), "the map's end is not the typed length");
    for (std::size_t i = 0; i < n.formula.size(); ++i) {
        check(n.origin[i] < characters.size(), "a byte from beyond the typed text");
        check(i == 0 || n.origin[i - 1] <= n.origin[i], "the map runs backwards");
        // A byte is its character's own, or the one ASCII byte it stands for.
        const std::string& c = characters[n.origin[i]];
        const bool own = c.find(n.formula[i]) != std::string::npos;
        check(own || (c.size() > 1 && is_formula_byte(n.formula[i])), "a byte its character did not give");
    }
    check(n.changed == (n.formula != typed), "changed says otherwise");
    check(n.holds_nul == (n.formula.find('\0') != std::string::npos), "holds_nul says otherwise");

    // The notation's formula is in the notation already: read again, it
    // is itself.
    formasse::Notation again;
    formasse::read_notation(n.formula, again);
    check(again.formula == n.formula && !again.changed, "reading the formula again changes it");
    // ASCII without a space is kept as typed, each byte its own character.
    bool ascii = true;
    for (char c : typed) ascii = ascii && static_cast<unsigned char>(c) < 0x80 && c != ' ';
    if (ascii) {
        check(n.formula == typed && !n.changed, "an ASCII text changed");
        for (std::size_t i = 0; i < n.origin.size(); ++i) check(n.origin[i] == i, "an ASCII text's map is not the identity");
    }

    std::string scratch;
    const char* text = formasse::evaluator_text(n, scratch);
    check(std::strlen(text) == n.formula.size(), "the evaluator's text cut short or long");

    formasse::CharacterName name;
    for (const std::string& c : characters) {
        if (formasse::describe_character(c, name)) {
            check(!name.name.empty() && !name.sentence.empty(), "an empty name");
        }
    }

    const Weighed before = weigh(text);
    if (before.stopped) return 0;
    if (n.holds_nul) check(!before.weight.valid, "a NUL in a formula that weighs");

    std::vector<formasse::Slip> slips;
    try {
        formasse::find_slips(text, slips);
    } catch (const formasse_fuzz::OverflowStopped&) {
        check(false, "finding slips overflowed");
    }
    // Told the formula's own verdict, the search finds the same.
    std::vector<formasse::Slip> told;
    try {
        formasse::find_slips(text, before.weight.valid, told);
    } catch (const formasse_fuzz::OverflowStopped&) {
        check(false, "finding slips overflowed");
    }
    check(told.size() == slips.size(), "the caller's verdict changes the slips");
    for (std::size_t i = 0; i < told.size() && i < slips.size(); ++i) {
        check(told[i].kind == slips[i].kind && told[i].start == slips[i].start &&
                  told[i].suggestion == slips[i].suggestion && told[i].message == slips[i].message,
              "the caller's verdict changes a slip");
    }
    std::size_t last = 0;
    for (const formasse::Slip& s : slips) {
        check(s.length > 0 && s.start + s.length <= n.formula.size(), "a slip outside the formula");
        check(s.start >= last, "slips out of order");
        last = s.start;
        check(!s.message.empty(), "a slip with nothing to say");
        if (s.suggestion.empty()) {
            check(s.kind == formasse::SlipKind::zero_count && before.weight.valid, "a slip told with no cause");
            continue;
        }
        check(s.suggestion.size() == n.formula.size() && s.suggestion != text, "a suggestion not a change of bytes");
        const Weighed suggested = weigh(s.suggestion.c_str());
        check(!suggested.stopped && suggested.weight.valid, "a suggestion that does not weigh");
    }

    // Finding slips leaves the formula's own weighing as it was.
    const Weighed after = weigh(text);
    check(!after.stopped && after.weight.valid == before.weight.valid &&
              std::memcmp(&after.weight.weight, &before.weight.weight, sizeof(float)) == 0,
          "the weight changed");
    return 0;
}
