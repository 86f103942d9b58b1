// The engine's account of a weighing, for every text the evaluator sees:
// the first byte picks the decimals, the rest is typed text, weighed as
// every face weighs it (weigh_typed) and, where it holds no NUL, as the
// evaluator's own text (weigh_account). Over a fixed table, technetium
// without a stable isotope and the last element too heavy for single
// precision. Checked against what the account documents: the result is
// weigh_formula's and prints as the whole formula's rounded value; every
// level, term, count and failure lies inside the text; each sum is the
// stored sum of its terms' counts times their weights, each value and
// rounded weight the store's of the step before; the failure's place is
// a typed character and the reason names it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/account.h"
#include "formula/round.h"
#include "formula/weigh.h"
#include "formula/weighing.h"
#include "fixed_table.h"
#include "fuzz_support.h"
#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "text/utf8_char.h"

using formasse_fuzz::check;

namespace {

bool same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

bool inside(formasse::Span s, std::size_t size) { return s.at <= size && s.length <= size - s.at; }

std::string printed(float weight, int decimals) {
    char text[formasse::fixed_text_room];
    return std::string(text, formasse::fixed_text(weight, decimals, text));
}

bool is_digits(const std::string& s) {
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

void check_levels(const formasse::Account& a) {
    const std::size_t size = a.formula.size();
    for (std::size_t i = 0; i < a.levels.size(); ++i) {
        const formasse::AccountLevel& lv = a.levels[i];
        check(inside(lv.text, size), "a level's text outside the formula");
        check(lv.coefficient.at >= lv.text.at && lv.coefficient.at + lv.coefficient.length <= lv.text.at + lv.text.length,
              "a coefficient outside its level");
        check(is_digits(a.formula.substr(lv.coefficient.at, lv.coefficient.length)), "a coefficient not of digits");
        check(i == 0 ? lv.parent == -1 : lv.parent >= 0 && static_cast<std::size_t>(lv.parent) < i,
              "a level whose parent is not before it");
        if (lv.water >= 0) {
            check(static_cast<std::size_t>(lv.water) < a.levels.size() &&
                      a.levels[static_cast<std::size_t>(lv.water)].parent == static_cast<int>(i) &&
                      a.levels[static_cast<std::size_t>(lv.water)].kind == formasse::LevelKind::water_part,
                  "a water part that is not the level's");
        }
        for (int t : lv.terms) {
            check(t >= 0 && static_cast<std::size_t>(t) < a.terms.size() &&
                      a.terms[static_cast<std::size_t>(t)].level == static_cast<int>(i),
                  "a term of another level");
        }
        if (!lv.ended) continue;
        // The sum: each term's count times its weight added to the sum
        // before, stored; the level's value the coefficient and water part
        // applied to it, stored; rounded as the store keeps the rounding.
        float sum = 0.0f;
        for (int t : lv.terms) {
            const formasse::AccountTerm& term = a.terms[static_cast<std::size_t>(t)];
            sum = formasse::narrow(formasse::extend(term.count_value) * formasse::extend(term.weight) +
                                   formasse::extend(sum));
            check(same(term.sum_after, sum), "a term's sum other than the sum before and its product");
            check(same(term.product,
                       formasse::narrow(formasse::extend(term.count_value) * formasse::extend(term.weight))),
                  "a term's product other than its count times its weight");
        }
        check(!lv.terms.empty() && same(lv.sum, sum), "a level's sum other than its terms'");
        float value;
        if (lv.water >= 0) {
            const formasse::AccountLevel& water = a.levels[static_cast<std::size_t>(lv.water)];
            check(water.ended, "a level ended before its water part");
            value = formasse::narrow(formasse::extend(lv.coefficient_value) * formasse::extend(lv.sum) +
                                     formasse::extend(water.rounded));
        } else {
            value = formasse::narrow(formasse::extend(lv.sum) * formasse::extend(lv.coefficient_value));
        }
        check(same(lv.value, value), "a level's value other than its sum with coefficient and water part");
        check(same(lv.rounded, formasse::narrow(formasse::round_to_places(lv.value, a.decimals))),
              "a level's rounded value other than its value rounded");
    }
    for (const formasse::AccountTerm& t : a.terms) {
        check(t.level >= 0 && static_cast<std::size_t>(t.level) < a.levels.size(), "a term of no level");
        check(inside(t.span, size) && (t.group || t.span.length > 0), "a term outside the formula");
        check(inside(t.count, size) && is_digits(a.formula.substr(t.count.at, t.count.length)),
              "a count outside the formula or not of digits");
        check(t.count.length == 0 || t.count.at == t.span.at + t.span.length, "a count not after its term");
        if (t.group) {
            if (t.span.length < 2) continue;  // a group that never closed
            const char close = t.open == '(' ? ')' : ']';
            check(a.formula[t.span.at] == t.open && a.formula[t.span.at + t.span.length - 1] == close,
                  "a group's span not from its opener to its closer");
            check(t.contents >= 0 && static_cast<std::size_t>(t.contents) < a.levels.size(), "a group of no level");
            const formasse::AccountLevel& contents = a.levels[static_cast<std::size_t>(t.contents)];
            check(contents.parent == t.level && contents.text.at == t.span.at + 1, "a group's level elsewhere");
            if (contents.ended) check(same(t.weight, contents.rounded), "a group's weight other than its level's");
        } else {
            check(a.formula.compare(t.span.at, t.span.length, t.symbol) == 0, "a symbol other than the formula's");
            check(same(t.weight, std::fabs(formasse::narrow(formasse::round_to_places(t.raw, a.decimals)))),
                  "an element's weight other than its stored weight rounded");
        }
    }
}

// The account against the single weighing of its text and its own
// levels; the result's digits those of the whole formula's rounded value.
void check_account(const formasse::Account& a, const char* text, int decimals) {
    check(a.decimals == decimals, "an account at other decimals");
    formasse::decimal_places = static_cast<std::int16_t>(decimals);
    const formasse::FormulaWeight single = formasse::weigh_formula(text);
    check(a.result.valid == single.valid && a.result.no_stable_isotope == single.no_stable_isotope &&
              std::memcmp(&a.result.weight, &single.weight, sizeof(float)) == 0,
          "an account's result other than weigh_formula's");
    check(a.weighed, "an account of nothing");
    check(a.result.valid == !a.failed, "a result and a failure, or neither");
    if (a.result.valid) {
        check(!a.levels.empty() && a.levels[0].ended, "a weight with no whole formula");
        check(printed(a.levels[0].rounded, decimals) == printed(single.weight, decimals),
              "a total other than the printed weight");
        check(a.levels[0].no_stable_isotope == single.no_stable_isotope, "a mark other than the result's");
    }
    check_levels(a);
    if (a.failed) {
        const formasse::AccountFailure& f = a.failure;
        check(inside(f.span, a.formula.size()), "a failure outside the formula");
        check(f.level >= -1 && f.level < static_cast<int>(a.levels.size()), "a failure in no level");
        if (f.not_a_number) {
            check(f.term >= 0 && static_cast<std::size_t>(f.term) < a.terms.size(), "not a number in no term");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    formasse_fuzz::place_fixed_table(2.01588, [](int number) { return number == 43; }, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int decimals = data[0] % 7;
    const std::string typed(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Made and let go here, so that a run frees what it allocates.
    formasse::Weighing w;
    try {
        formasse::weigh_typed(typed, decimals, w);
    } catch (const formasse_fuzz::OverflowStopped&) {
        formasse::weigh_unobserved();
        return 0;
    }
    std::string scratch;
    const char* text = formasse::evaluator_text(w.notation, scratch);
    check_account(w.account, text, decimals);

    // The failure's place: typed characters, the first one the culprit,
    // which the reason counts from 1.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < typed.size(); at += formasse::read_utf8_char(typed, at).length) ++characters;
    std::string reason;
    formasse::reason_text(w, reason);
    if (w.account.failed) {
        const formasse::Span s = w.account.failure.span;
        check(w.typed_first <= characters && w.typed_count <= characters - w.typed_first,
              "a failure's place outside the typed text");
        if (s.length > 0 && s.at < w.account.formula.size()) {
            check(w.typed_count > 0 && w.typed_first == w.notation.origin[s.at], "a culprit that is not typed");
        }
        check(reason.rfind(std::to_string(w.typed_first + 1) + "文字目：", 0) == 0,
              "a reason that counts another character");
    } else {
        check(reason.empty(), "a reason for a formula that weighs");
    }

    // The evaluator's own text, as a face that weighs bytes hands it over.
    if (typed.find('\0') == std::string::npos) {
        formasse::Account a;
        try {
            formasse::weigh_account(typed, decimals, a);
        } catch (const formasse_fuzz::OverflowStopped&) {
            formasse::weigh_unobserved();
            return 0;
        }
        check_account(a, typed.c_str(), decimals);
    }
    return 0;
}
