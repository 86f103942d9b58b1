// The slips a person makes in a formula that the tool would weigh, or
// reject, without a word about what was meant: warnings that go beside
// the tool's answer, never instead of it. Nothing here changes a weight.
//
// Every slip is set right by changing single bytes (the letter 'O' for a
// digit '0', 'l' for 'I', a small letter for a capital), so a suggestion
// has the formula's length and the slips' spans are the same in both. A
// count is a run of digits right after a letter or a closer; a
// coefficient (at the start, or after '.' or '*') is none. The kinds, and
// when each is told:
//
// - zero_for_o: a count with a '0' that, read as the letter O, leaves
//   counts as a textbook writes them (none of 1). Told for a count that
//   begins with 0 but is not all zeros ("C02" -> CO2, "H2S04" -> H2SO4);
//   and for a count with one 0 between two counts ("P205" -> P2O5,
//   "Fe203") or that is 20 ("H20" -> H2O, "Na20"), only when every other
//   count of the formula that does not begin with 0 is one digit, or when
//   the count has four digits or more, which no textbook writes
//   ("C6H1206", "C12H22011"). So "C10H20" (decene), "C100H202", the
//   fullerene "C60" and "C10H22" get nothing. The span is the count's
//   zeros, from its first to its last.
// - zero_count: a count of nothing but zeros ("NaCl0", "Ca(OH)0",
//   "CH3C00H"), which drops its element or group from the weight. After a
//   symbol, its zeros read as O's are the suggestion ("NaClO", "CO(NH2)2"
//   for "C0(NH2)2", "CaO" for "Ca0"); after a closer there is none. The
//   span is the zeros.
// - i_for_l: 'I' right after 'A' or 'C', where 'l' makes Al or Cl
//   ("NaCI" -> NaCl, "AICl3", "CI2", "CCI4"), except in "CI4" (carbon
//   tetraiodide). "TI" is left to the capitals, as Ti. The span is the 'I'.
// - capitals: a capital after a capital that makes a symbol when small,
//   read from the left a pair at a time ("CUSO4" -> CuSO4, "NACL", "PBO",
//   "SIO2", "TIO2"), in a formula with no small letter at all, or in one
//   with small letters that does not weigh ("NaCL"). The pairs that
//   formulas hold as two elements are read as written: CO, NO, CS, HF,
//   SC, PO, HO, HS, OS ("CO", "NO2", "HNO3", "CS2", "KSCN", "H3PO4",
//   "CH3CHO", "COS" get nothing). The span is the capital to make small.
//
// The suggestion is the formula with every slip found set right, when
// that weighs (valid under the loaded element table and decimals); else
// each slip's own correction alone, when that weighs. A slip is told only
// with a suggestion that weighs, except a zero_count, which is also told
// without one whenever the formula itself weighs. So "Co", "CO", "H2O",
// "C10H22", "NaI" and "CI4" get nothing; "NACL", "C0" and "Mg0", which do
// not weigh, get their suggestion beside the reason; "Ca(OH)0" gets a
// zero_count with none.
//
// A suggestion that could overflow single precision when weighed (its
// counts and coefficients, each plus one, times its heaviest element and
// its number of symbols, reach 10^37) is not weighed, so that finding
// slips never ends the run; it is not told. The observer (observer.h) is
// set aside while weighing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace formasse {

enum class SlipKind {
    zero_for_o,
    zero_count,
    i_for_l,
    capitals,
};

struct Slip {
    SlipKind kind;
    std::size_t start;       // the span in the formula, in bytes
    std::size_t length;
    std::string suggestion;  // the suggested formula; empty for none
    std::string message;     // what to say beside the answer: Japanese, UTF-8,
                             // a sentence or two, the suggestion in 「」
};

// The kind's name for a machine reader: "zero_for_o", "zero_count",
// "i_for_l", "capitals".
const char* slip_code(SlipKind kind);

// The slips of formula (a C string as given to the evaluator, the element
// table loaded), in the order of their spans, into out (cleared first).
// formula is one the caller has weighed without an overflow stop (one
// that overflows has no slips to tell): it may be weighed again.
void find_slips(const char* formula, std::vector<Slip>& out);

// The same, for a caller that has weighed formula (weighs: its
// weigh_formula(formula).valid, at the same decimals and table, with no
// overflow), which spares weighing it again and, for a formula with small
// letters that weighs, the search for capitals.
void find_slips(const char* formula, bool weighs, std::vector<Slip>& out);

// Whether weighing text could overflow single precision, and so stop the
// run, by the bound the slips' suggestions are held to above: for a caller
// that weighs a text of its own making, which must not end the run.
bool could_overflow(const char* text);

}  // namespace formasse
