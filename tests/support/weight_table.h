// The element table filled from a data file of given weights, read by the
// program's own reader: how a test that weighs gets a table of its own.
#pragma once

#include <vector>

#include "support/test_support.h"

namespace formasse_test {

// Clears the element table, writes the weights as a data file in a fresh
// directory, loads it and sets up the symbol table, as a run starts. False
// where the file does not load, for the caller's ASSERT_TRUE.
bool load_weights(const std::vector<Weight>& weights);

}  // namespace formasse_test
