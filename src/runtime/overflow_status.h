// The exit status of the overflow stop: the one status decided below the
// command front end, which lists it with its own (cli/run.h).
#pragma once

namespace formasse {

constexpr int overflow_stop_status = 3;

}  // namespace formasse
