#pragma once
// corvex-cli fleet: one verb on every site of a fleet file at once. Each
// running site has a thread of its own with its own port, clock, pump and
// link, so that a site that does not answer holds up nobody but itself.

#include <string>

#include "core/session.h"
#include "core/transaction_id.h"

namespace corvex::cli {

// A fleet's action at each site: TransactionKind::kFleetCheck, kFleetDiff,
// kFleetSendAll or kFleetReadAll.
using FleetAction = TransactionKind;

struct FleetOptions {
  std::string file;  // the fleet file
  FleetAction action = TransactionKind::kFleetCheck;
  int jobs = 0;       // sites at a time; 0: every site at once, up to kMaxFleetJobs
  bool json = false;  // one JSON document on stdout instead of the lines
};

inline constexpr int kMaxFleetJobs = 64;

// "check", "diff", "send-all", "read-all".
bool FleetActionNamed(const std::string& name, FleetAction& action);

// Runs `fleet.action` on every site and prints each site's line as it
// finishes, then the summary (or the JSON document at the end). `charset`
// is how texts travel for every site; `trace` prints each site's frames on
// stderr, each line led by "[site] ". SIGINT and SIGTERM stop every site
// after its exchange in flight and start no other. The exit code: 0 all ok,
// 5 any differs, 1 any failed, 3 the fleet file cannot be read or is
// wrong, 130 cancelled.
int RunFleet(const FleetOptions& fleet, WireCharset charset, bool trace);

}  // namespace corvex::cli
