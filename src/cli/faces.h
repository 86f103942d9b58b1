// What the command line's UTF-8 faces (the list, the working) share: their
// messages on standard error, their usage, and the run's start (the
// decimals, the data file), each failure with its status.
#pragma once

#include "cli/face_options.h"

namespace formasse {

// The whole command line: the UTF-8 faces, --list and --working, chosen
// by their first argument (which no formula can be), each with options of
// its own; anything else is the default run (run.h), byte for byte.
// Everything for standard output is written by the time this returns.
int run_command_line(int argc, const char* const* argv, const char* program);

// The face's usage on standard output; the status of a usage shown.
int say_usage(const char* usage);

// A message on standard error in UTF-8: before, the user's bytes of name,
// after, and a line end.
void say_error(const char* before, const char* name, const char* after);

// The fault of read_face_options on standard error, and its status: the
// default command line's decimals message and status for a bad number of
// decimals, else the fault and how to see the usage.
int report_option_fault(const FaceOptions& options, const char* see_usage);

// decimal_places from decimals (-1: the default), then the data file found
// as a single run finds it and loaded, and the symbol table. False, with
// the default command line's message on standard error, when the data
// file cannot be opened: the run then ends with exit_missing_file.
bool load_data(const char* program, int decimals);

}  // namespace formasse
