#pragma once
// What `corvex-cli fleet` prints: one line per site as it finishes, the
// summary line, or all of it as one JSON document; and the exit code that
// follows from the sites' results. No Qt, no connect code: a site's result
// holds nothing that could carry one.

#include <string>
#include <vector>

namespace corvex::fleet {

enum class Outcome : unsigned char {
  kOk,
  kDiffers,    // diff: the encoder holds other settings than the site's file
  kFailed,     // `reason` says why
  kCancelled,  // SIGINT or SIGTERM came before the site finished (or started)
};

struct SiteResult {
  std::string name;
  std::string port;
  Outcome outcome = Outcome::kFailed;
  std::string reason;  // one line: why it failed, or what differs
  double seconds = 0;  // from the site's start to its end
};

// "north: ok (0.04 s)", "east: differs: PSN, Radiotext (1.20 s)",
// "south: failed: no answer: no complete answer within 2.5 s (2.51 s)".
std::string SiteLine(const SiteResult& site);
// "3 sites: 2 ok, 1 failed" (the kinds that occurred, in the order ok,
// differs, failed, cancelled).
std::string SummaryLine(const std::vector<SiteResult>& sites);
// {"sites":[{"name":..,"port":..,"result":"ok","reason":"","seconds":0.04},..],
//  "summary":{"sites":3,"ok":2,"differs":0,"failed":1,"cancelled":0}}
// with a line end. Control characters are escaped, bytes that are no UTF-8
// (a path in a reason) become U+FFFD.
std::string FleetJson(const std::vector<SiteResult>& sites);

// 130 when the run was cancelled, else 1 when any site failed, 5 when any
// differs, 0 when all are ok.
int FleetExitCode(const std::vector<SiteResult>& sites, bool cancelled);

}  // namespace corvex::fleet
