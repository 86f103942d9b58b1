// The full path of the running program, from which its directory (and so
// the settings and data files beside it) is found.
#pragma once

namespace formasse {

// How the platform separates directories in a program path: DOS and
// Windows paths end their directories with a backslash, searched for with
// the Shift_JIS-aware walk (a backslash can be the second byte of a Kanji);
// POSIX paths use '/', which never occurs inside a UTF-8 character, so a
// plain byte search is the right one there.
enum class PathStyle { dos, posix };

PathStyle native_path_style();

// The path of the executable actually running, links resolved where the
// platform can tell; argv0 is the fallback. The text lives for the whole
// run (a process-wide buffer, or argv0 itself).
const char* program_path(const char* argv0);

}  // namespace formasse
