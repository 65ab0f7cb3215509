#pragma once
// What `corvex-cli fleet` takes from the command line: the fleet file, the
// verb for every site, how many sites run at once, and the output's form.
// The command line fills it in (cli_options.h), the runner follows it
// (fleet_runner.h).

#include <string>

#include "core/transaction_id.h"

namespace corvex::cli {

// TransactionKind::kFleetCheck, kFleetDiff, kFleetSendAll or kFleetReadAll:
// what the service's queue and log call each site's transaction.
using FleetAction = TransactionKind;

struct FleetOptions {
  std::string file;  // the fleet file
  FleetAction action = TransactionKind::kFleetCheck;
  int jobs = 0;       // sites at a time; 0: every site at once, up to kMaxFleetJobs
  bool json = false;  // one JSON document on stdout instead of the lines
};

inline constexpr int kMaxFleetJobs = 64;

// "check", "diff", "send-all", "read-all".
const char* FleetActionName(FleetAction action);
// The action of such a name; false for any other.
bool FleetActionNamed(const std::string& name, FleetAction& action);

}  // namespace corvex::cli
