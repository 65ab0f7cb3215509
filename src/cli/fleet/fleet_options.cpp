#include "cli/fleet/fleet_options.h"

namespace corvex::cli {

const char* FleetActionName(FleetAction action) {
  switch (action) {
    case FleetAction::kCheck:
      return "check";
    case FleetAction::kDiff:
      return "diff";
    case FleetAction::kSendAll:
      return "send-all";
    case FleetAction::kReadAll:
      return "read-all";
  }
  return "";
}

bool FleetActionNamed(const std::string& name, FleetAction& action) {
  for (FleetAction each :
       {FleetAction::kCheck, FleetAction::kDiff, FleetAction::kSendAll, FleetAction::kReadAll}) {
    if (name == FleetActionName(each)) {
      action = each;
      return true;
    }
  }
  return false;
}

}  // namespace corvex::cli
