/*
 * Routes SIGINT and SIGTERM through a LoopSignals pair to a stop callback.
 */
#include "cli/common/stop_signals.h"

#include <signal.h>

#include <utility>

namespace corvex::cli {

StopOnSignals::StopOnSignals(std::function<void()> stop)
    : signals_({SIGINT, SIGTERM}, [stop = std::move(stop)](int) { stop(); }) {}

}  // namespace corvex::cli
