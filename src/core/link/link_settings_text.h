#pragma once
// The link settings as text: the one place that reads, checks and prints a
// port address, a baud rate, a connect code and a wire character set, for
// every place that takes them as text: the command line's and the window's
// options, fleet files, encoder state files and the remembered settings.
// No Qt here (the core builds without it).
//
// Each setting has a key, its name as an option ("--KEY") and in a file
// ("KEY = VALUE"). A reader refuses with a reason that follows the key's name
// in a message: "baud" + " " + "must be 2400, 4800, 9600 or 19200".
//
// A port name is read into a tagged address: the scheme in front of the name
// picks the kind and that kind's reader; a name without a known scheme is a
// serial port. A new kind of address (a local service's socket, a remote
// station) is a new PortKind, one entry in the scheme table of
// link_settings_text.cpp and its own reader; a new per-site setting (a token
// file, a certificate authority) is a new LinkKey.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/network_names.h"
#include "core/port_address.h"
#include "core/session.h"

namespace corvex {

// --- Port address -------------------------------------------------------

struct PortAddressRead {
  std::optional<PortAddress> address;  // nullopt: refused
  bool empty = false;                  // refused because the name is empty
  std::string reason;                  // one line, e.g. "the port must be a number from 1 to 65535"
};

// Reads a port name of any kind. An empty name is refused (`empty` set); a
// name with a known scheme is read by that scheme's reader; anything else is
// a serial port name, taken as it is. A name not written in the standard
// form keeps its spelling (PortAddress::written).
PortAddressRead ReadPortAddress(std::string_view name);

// The name a port address is written with: as it was read, else the serial
// name as given, a network address in its standard form
// ("tcp://[::1]:4001", lower-case scheme), a socket path after "unix:".
// Reads back to the same address.
std::string PortAddressText(const PortAddress& address);

// True when `name` starts with "unix:" (any letter case): the station
// service's local socket, well formed or not.
bool IsStationPortName(std::string_view name);
// True when `name` starts with "corvex://" (any letter case): a station
// service across the network, well formed or not. (The station client is
// given a remote station by its whole name and asks this of it.)
bool IsRemoteStationPortName(std::string_view name);
// Where the station service at `port` is reached, as its client takes it: a
// unix: port's socket path, a corvex:// port's whole name; empty for any
// other kind of port.
std::string StationAddressOf(const PortAddress& port);

// --- Baud rate ----------------------------------------------------------

// The rates the encoder offers, slowest first.
inline constexpr std::array<int, 4> kBaudRates{2400, 4800, 9600, 19200};

bool IsSupportedBaud(int baud);

// A baud rate in decimal digits, with an optional "+" and blanks around it
// (as the window always took it); nullopt unless it is one of kBaudRates.
std::optional<int> ReadBaud(std::string_view text);
std::string BaudText(int baud);

// --- Connect code -------------------------------------------------------

inline constexpr std::size_t kConnectCodeLength = 5;

// Exactly five ASCII characters (bytes below 0x80), any of them.
bool IsConnectCode(std::string_view code);

// --- Wire character set -------------------------------------------------

// "windows-1252" or "rds", the names the options, the remembered settings
// and the state files use.
std::string_view CharsetName(WireCharset charset);
// A name of CharsetName in any letter case; nullopt for any other text.
std::optional<WireCharset> ReadCharset(std::string_view name);

// --- Settings by key ----------------------------------------------------

enum class LinkKey : std::uint8_t { kPort, kBaud, kConnectCode, kCharset, kTokenFile, kCaFile };

// "port", "baud", "connect-code", "charset", "token-file", "ca-file".
std::string_view LinkKeyName(LinkKey key);
// The key of that exact name; nullopt for any other name.
std::optional<LinkKey> LinkKeyNamed(std::string_view name);

// What reading one setting gave: nothing when taken, else why not.
struct LinkSettingRead {
  // Follows the key's name in a message and never repeats a connect code:
  //   port          "needs a port name", or what is malformed in the address
  //                 ("the port number is missing: tcp://HOST:PORT")
  //   baud          "must be 2400, 4800, 9600 or 19200"
  //   connect-code  "must be 5 ASCII characters"
  //   charset       "must be windows-1252 or rds"
  //   token-file, ca-file  "needs a file name"
  std::string reason;
  // The reason is about the form of a port address: a message puts the value
  // (or, where none of a file's values is shown, a colon) between the key's
  // name and the reason.
  bool address_fault = false;
  bool taken() const { return reason.empty(); }
};

// Sets the one setting of `link` that `key` names from `value`; `link` is
// unchanged when the value is refused. The port is stored as read, and
// LinkSettingText gives it back as given.
LinkSettingRead ReadLinkSetting(LinkKey key, std::string_view value, LinkSettings& link);

// The one-line message of a refusal: `label` (the option, e.g. "--baud", or
// the file's key) and the reason, "--baud must be 2400, 4800, 9600 or 19200";
// for a malformed address "--port tcp://x: the port number is missing after
// the colon", or "port: the port number ..." when `show_value` is false.
std::string LinkRefusalText(std::string_view label, std::string_view value,
                            const LinkSettingRead& read, bool show_value = true);

// The value of `key` in `link` as ReadLinkSetting takes it back.
std::string LinkSettingText(LinkKey key, const LinkSettings& link);

}  // namespace corvex
