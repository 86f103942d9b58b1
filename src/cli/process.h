// The process-wide state of a run: what a process starts with, and how a
// caller that runs the tool more than once in one process (the web page,
// the fuzz targets, the tests) gets it back for every run.
#pragma once

namespace formasse {

// What the tool takes from the system before its run: the lead bytes of
// the active code page, in which paths and arguments arrive. main calls
// it once, first.
void start_process();

// Puts every process-wide state back as a process starts with it, then
// does what start_process() does: the element table empty, the decimals
// at their default, the evaluator unobserved, an overflow the process's stop, both standard streams with
// nothing collected, no failed write and their forms not yet asked, no
// file open, the lead-byte table Shift_JIS. Every process-wide value a
// run leaves behind is put back here (the evaluator's own, and an account
// being recorded, each weighing puts back itself), so that one run cannot
// leak into the next.
void restart_process();

}  // namespace formasse
