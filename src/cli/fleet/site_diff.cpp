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
  if (!diff.link) return diff;

  // The encoder's settings as a settings file would bring them back: the
  // grids' shading and the like are the program's, not the encoder's, and
  // come from the file's own rules on both sides.
  EncoderConfig have = encoder.config;
  if (const SettingsFileText text = WriteSettingsFile(have); text.quote_field.empty()) {
    if (ParsedSettings parsed = ParseSettingsFile(text.bytes); parsed.config) {
      have = std::move(*parsed.config);
    }
  }
  const EncoderConfig& want = site.config;
  if (have == want) return diff;

  // Part by part, so that the line says where to look.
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
