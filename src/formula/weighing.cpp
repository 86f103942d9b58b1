#include "formula/weighing.h"

#include "formula/reason.h"

namespace formasse {

void weigh_typed(std::string_view typed, int decimals, Weighing& out) {
    const std::int16_t kept = decimal_places;
    decimal_places = static_cast<std::int16_t>(decimals);
    std::string scratch;
    const char* text = begin_weighing(typed, out, scratch);
    weigh_formula(text);
    // The slips' suggestions are weighed at the same decimals.
    end_weighing(text, false, true, out);
    decimal_places = kept;
}

const char* begin_weighing(std::string_view typed, Weighing& out, std::string& scratch) {
    out.typed.assign(typed.data(), typed.size());
    read_notation(typed, out.notation);
    const char* text = evaluator_text(out.notation, scratch);
    // The account is of the text weighed: a NUL typed is its stand-in
    // there, as the evaluator saw it.
    begin_account(out.account, std::string_view(text, out.notation.formula.size()));
    return text;
}

void end_weighing(const char* text, bool stopped, bool slips, Weighing& out) {
    end_account();
    if (stopped) out.account.overflow = out.account.weighed;
    out.slips.clear();
    // The verdict is the account's: the text is not weighed again.
    if (slips && !stopped) find_slips(text, out.account.result.valid, out.slips);
    out.typed_first = 0;
    out.typed_count = 0;
    if (out.account.failed) failure_place(out.account, typed_text(out), out.typed_first, out.typed_count);
}

TypedText typed_text(const Weighing& w) { return {w.typed, w.notation.origin.data()}; }

void reason_text(const Weighing& w, std::string& out) { account_reason(w.account, typed_text(w), out); }

}  // namespace formasse
