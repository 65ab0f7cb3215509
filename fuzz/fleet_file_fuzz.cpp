// Feeds arbitrary bytes to the fleet file reader. Besides the sanitizers it
// checks what every site of a file that was taken must be (a unique
// printable name, a port that reads as an address, a baud rate the encoder
// knows, a 5-character ASCII connect code) and that an error is one line,
// and that the JSON document built from the sites holds no raw control
// character.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/fleet/fleet_file.h"
#include "cli/fleet/fleet_report.h"
#include "core/link/link_settings_text.h"

using namespace corvex;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

bool HasControl(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const fleet::FleetParse parse = fleet::ParseFleetFile(text, "/fleet");
  if (!parse.sites) {
    Require(!parse.reason.empty());
    Require(!HasControl(fleet::FleetErrorText(parse)));
    Require(parse.line >= 0);
    return 0;
  }
  Require(!parse.sites->empty());
  std::set<std::string> names;
  std::vector<fleet::SiteResult> results;
  for (const fleet::Site& site : *parse.sites) {
    Require(!site.name.empty() && site.name.size() <= 64 && !HasControl(site.name));
    Require(names.insert(site.name).second);
    const std::string port = PortAddressText(site.port);
    Require(!port.empty() && !HasControl(port));
    Require(ReadPortAddress(port).address == site.port);
    Require(IsSupportedBaud(site.baud));
    Require(IsConnectCode(site.connect_code));
    Require(site.line >= 1);
    results.push_back({site.name, port, fleet::Outcome::kFailed, site.settings, 0.5});
  }
  const std::string json = fleet::FleetJson(results);
  Require(json.ends_with("}\n"));
  Require(!HasControl(std::string_view(json).substr(0, json.size() - 1)));
  return 0;
}
