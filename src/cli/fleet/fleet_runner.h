#pragma once
// corvex-cli fleet: one verb on every site of a fleet file at once. Each
// running site has a thread of its own with its own port, clock, pump and
// link, so that a site that does not answer holds up nobody but itself.

#include "cli/fleet/fleet_options.h"
#include "core/session.h"

namespace corvex::cli {

// Runs `fleet.action` on every site and prints each site's line as it
// finishes, then the summary (or the JSON document at the end). `charset`
// is how texts travel for every site; `trace` prints each site's frames on
// stderr, each line led by "[site] ". SIGINT and SIGTERM stop every site
// after its exchange in flight and start no other. The exit code: 0 all ok,
// 5 any differs, 1 any failed, 3 the fleet file cannot be read or is
// wrong, 130 cancelled.
int RunFleet(const FleetOptions& fleet, WireCharset charset, bool trace);

}  // namespace corvex::cli
