#include "cli/fleet/site_diff.h"

#include <algorithm>

#include "core/operations/compare.h"
#include "core/operations/transactions.h"

namespace corvex::fleet {

// The same comparison as `corvex-cli diff`: what a Send All of the site's
// file would put into the encoder against what a Read All gives back; the
// site's line names the tabs that differ, in Read All's order.
SiteDiff RunSiteDiff(Ports& ports, const Session& site) {
  CompareResult compared = DiffWithEncoder(ports, site);
  SiteDiff diff;
  diff.link = compared.result;
  for (const Difference& difference : compared.differences) {
    const std::string name = TabTitle(difference.tab);
    if (std::find(diff.differences.begin(), diff.differences.end(), name) ==
        diff.differences.end()) {
      diff.differences.push_back(name);
    }
  }
  return diff;
}

}  // namespace corvex::fleet
