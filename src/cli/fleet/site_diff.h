#pragma once
// The diff of one fleet site: what the encoder holds against the site's
// settings file.

#include <string>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex::fleet {

struct SiteDiff {
  TransactionResult link;                // how the reading went
  std::vector<std::string> differences;  // the parts that differ; empty: the encoder matches
};

// Reads the encoder of `site.link` into a scratch session and compares its
// settings with `site.config` (the site's file, opened by the caller);
// `site` is left as it was.
SiteDiff RunSiteDiff(Ports& ports, const Session& site);

}  // namespace corvex::fleet
