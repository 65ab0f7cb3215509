/*
 * Maps the four fleet transaction kinds to their command-line verbs and back. The reverse lookup
 * compares against the forward names, so each verb is spelled in one place.
 */
#include "cli/fleet/fleet_options.h"

namespace corvex::cli {

const char* FleetActionName(FleetAction action) {
  switch (action) {
    case TransactionKind::kFleetCheck:
      return "check";
    case TransactionKind::kFleetDiff:
      return "diff";
    case TransactionKind::kFleetSendAll:
      return "send-all";
    case TransactionKind::kFleetReadAll:
      return "read-all";
    // Any other kind has no verb and gets an empty name, which no verb matches.
    default:
      break;
  }
  return "";
}

bool FleetActionNamed(const std::string& name, FleetAction& action) {
  for (FleetAction each :
       {TransactionKind::kFleetCheck, TransactionKind::kFleetDiff, TransactionKind::kFleetSendAll, TransactionKind::kFleetReadAll}) {
    if (name == FleetActionName(each)) {
      action = each;
      return true;
    }
  }
  return false;
}

}  // namespace corvex::cli
