#include "formula/weighing.h"

#include "formula/reason.h"

namespace formasse {

void weigh_typed(std::string_view typed, int decimals, Weighing& out) {
    out.typed.assign(typed.data(), typed.size());
    read_notation(typed, out.notation);
    std::string scratch;
    const char* text = evaluator_text(out.notation, scratch);
    weigh_account(std::string_view(text, out.notation.formula.size()), decimals, out.account);
    // The slips' suggestions are weighed at the same decimals.
    const std::int16_t kept = decimal_places;
    decimal_places = static_cast<std::int16_t>(decimals);
    find_slips(text, out.slips);
    decimal_places = kept;
    out.typed_first = 0;
    out.typed_count = 0;
    if (out.account.failed) failure_place(out.account, typed_text(out), out.typed_first, out.typed_count);
}

TypedText typed_text(const Weighing& w) { return {w.typed, w.notation.origin.data()}; }

void reason_text(const Weighing& w, std::string& out) { account_reason(w.account, typed_text(w), out); }

}  // namespace formasse
