// What the command line's UTF-8 faces (the list, the working) share: their
// messages on standard error, their usage, and the run's start (the
// decimals, the data file), each failure with its status.
#pragma once

#include <cstring>

#include "cli/face_options.h"

namespace formasse {

// Whether the command line asks for one of the UTF-8 faces, --list or
// --working: its first argument, which no formula can be. Inline, so that
// main, which asks it in every run, holds its code: in the faces' file it
// would bring a page of theirs into a default run.
inline bool asks_face(int argc, const char* const* argv) {
    return argc >= 2 && (std::strcmp(argv[1], "--list") == 0 || std::strcmp(argv[1], "--working") == 0);
}

// The face the command line asks for, each with options of its own.
// Everything for standard output is written by the time this returns.
int run_face(int argc, const char* const* argv, const char* program);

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
