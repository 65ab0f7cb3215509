#include "cli/fleet/site_diff.h"

#include "core/files/settings_file.h"
#include "core/operations/transactions.h"

namespace corvex::fleet {

SiteDiff RunSiteDiff(Ports& ports, const Session& site) {
  Session encoder;
  encoder.link = site.link;
  (void)NewSettings(encoder, ports.ui, ports.clock.LocalNow());
  SiteDiff diff;
  diff.link = ReadAll(ports, encoder);
  if (!diff.link || encoder.config == site.config) return diff;

  // Part by part, so that the line says where to look.
  const EncoderConfig& want = site.config;
  const EncoderConfig& have = encoder.config;
  if (!(have.basic == want.basic)) diff.differences.push_back("Basic");
  if (!(have.clock == want.clock) || have.clock_enable != want.clock_enable) {
    diff.differences.push_back("Clock");
  }
  if (!(have.ps == want.ps)) diff.differences.push_back("PSN");
  if (!(have.schedule == want.schedule)) diff.differences.push_back("Schedule");
  if (!(have.radiotext == want.radiotext) || have.radiotext_enable != want.radiotext_enable) {
    diff.differences.push_back("Radiotext");
  }
  return diff;
}

}  // namespace corvex::fleet
