// Formulas made at random, from a seed, for the tests and benchmarks that
// weigh many: nested groups of both kinds, counts, water parts with and
// without coefficients, and (when asked for) slips that make some of
// them invalid in many ways a person could type one. None is empty or
// holds a blank.
#pragma once

#include <random>
#include <string>

namespace formasse_test {

// A formula of the elements 1 to 109. With slips, about one in eight is
// changed by a deleted, doubled or stray character.
std::string random_formula(std::mt19937& rng, bool slips);

}  // namespace formasse_test
