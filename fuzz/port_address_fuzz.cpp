// libFuzzer target: ParsePortAddress on arbitrary names. It must never
// crash, a name gives an address or a reason but not both, the reason is
// one line, and an address it accepts reads back from its canonical name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/link/port_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const corvex::PortAddressResult result = corvex::ParsePortAddress(name);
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
