// The list face's fuzzing, shared by its two targets: list_input_fuzz,
// lists as they come, and list_long_fuzz, lists whose first line is
// stretched to the reader's limit (list_runs.cpp tells the input).
#pragma once

#include <cstddef>
#include <cstdint>

namespace formasse_fuzz {

// Places the data file the lists are weighed with.
void list_setup();

// One list from the input, its rows checked; 0, as libFuzzer asks.
int list_run(const std::uint8_t* data, std::size_t size, bool long_line);

}  // namespace formasse_fuzz
