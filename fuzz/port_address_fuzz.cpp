// libFuzzer target: ParsePortAddress and ReadPortAddress (the typed address
// every program reads a port name into) on arbitrary names, station names
// (unix:PATH, corvex://HOST:PORT) among them. They must never
// crash, a name gives an address or a reason but not both, the reason is
// one line, the two agree on network names, and an address they accept is
// named back as it was given and reads back from that name and from its
// standard form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/link/link_settings_text.h"
#include "core/link/network_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const corvex::PortAddressResult result = corvex::ParsePortAddress(name);
  const corvex::PortAddressRead read = corvex::ReadPortAddress(name);
  if (read.address.has_value() == !read.reason.empty()) std::abort();
  if (read.reason.find('\n') != std::string::npos) std::abort();
  if (read.empty != name.empty()) std::abort();
  if (read.address) {
    const bool network = read.address->kind == corvex::PortKind::kTcp;
    if (network != result.network.has_value()) std::abort();
    if (network && read.address->network != *result.network) std::abort();
    if (corvex::PortAddressText(*read.address) != name) std::abort();
    if (corvex::ReadPortAddress(corvex::PortAddressText(*read.address)).address != read.address) {
      std::abort();
    }
    const corvex::PortAddress standard = read.address->Canonical();
    if (corvex::ReadPortAddress(corvex::PortAddressText(standard)).address != standard) {
      std::abort();
    }
  } else if (!name.empty() && !corvex::IsStationPortName(name) &&
             !corvex::IsRemoteStationPortName(name) && read.reason != result.error) {
    // A tcp:// name is refused for the same reason by both (any other name
    // is a serial port's); a station's scheme (unix:, corvex://) has
    // reasons of its own.
    std::abort();
  }
  if (!corvex::IsNetworkPortName(name)) {
    if (result.network || !result.error.empty()) std::abort();
    return 0;
  }
  if (result.network.has_value() == !result.error.empty()) std::abort();
  if (result.error.find('\n') != std::string::npos) std::abort();
  if (result.network) {
    if (result.network->port == 0 || result.network->host.empty()) std::abort();
    const corvex::PortAddressResult again =
        corvex::ParsePortAddress(corvex::NetworkPortName(*result.network));
    if (again.network != result.network) std::abort();
  }
  return 0;
}
