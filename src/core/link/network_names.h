#pragma once
// The network names among the port names: "tcp://HOST:PORT", an encoder
// behind a serial device server in raw TCP mode, and the same HOST:PORT
// after another scheme (a remote station's corvex://). HOST is a host name,
// an IPv4 address or an IPv6 address in brackets ("tcp://[::1]:4001"); the
// scheme is matched in any letter case. The reader of every kind of port
// name, which uses these, is ReadPortAddress (link_settings_text.h). No Qt
// here, so that the command line, the window and the fuzzer read a name the
// same way.

#include <optional>
#include <string>
#include <string_view>

#include "core/port_address.h"

namespace corvex {

struct PortAddressResult {
  // Set for a network port that reads well; nullopt for a serial port name
  // and for a malformed network address (then `error` says why).
  std::optional<NetworkAddress> network;
  std::string error;  // one line, e.g. "the port must be a number from 1 to 65535"
};

// True when `name` starts with "tcp://" (any letter case): the name is meant
// as a network port, well formed or not.
bool IsNetworkPortName(std::string_view name);

// Reads a network port name. A name that is not one (IsNetworkPortName
// false) gives neither an address nor an error: it is a serial port name.
PortAddressResult ParsePortAddress(std::string_view name);

// Reads "SCHEME" + "HOST:PORT" (the name's scheme, in any letter case, is
// taken as given: the caller has matched it) by the rules of a network port
// name; the reasons name `scheme` ("the port number is missing:
// corvex://HOST:PORT").
PortAddressResult ParseSchemeAddress(std::string_view scheme, std::string_view name);

// The same for an address to listen at: the port may also be 0, a free port
// of the system's choice, which the listener then names. The reasons say
// "from 0 to 65535".
PortAddressResult ParseListenAddress(std::string_view scheme, std::string_view name);

// "host:port", an IPv6 address in brackets ("[::1]:4001").
std::string HostAndPort(const NetworkAddress& address);
// "tcp://" + HostAndPort: the canonical name (lower-case scheme).
std::string NetworkPortName(const NetworkAddress& address);

}  // namespace corvex
