/*
 * Turns link settings to and from text: port names through a table of schemes that each have their
 * own reader, plus baud rates, connect codes, character sets and file names, all selected by
 * LinkKey. ReadLinkSetting sends a key to its reader and writes into LinkSettings only when the
 * value is taken. LinkSettingText prints each setting back in a form the same reader takes. A
 * refusal carries a reason, which LinkRefusalText joins with the option or file key.
 */
#include "core/link/link_settings_text.h"

#include <algorithm>
#include <charconv>

namespace corvex {

namespace {

// --- Port address kinds -------------------------------------------------
//
// One reader per kind that is named by a scheme. The reader gets the whole
// name, scheme included, and either fills `address` or gives a reason.
using PortReader = PortAddressRead (*)(std::string_view name);

// ParsePortAddress does the reading; a result without a network address passes its error on as the
// reason.
PortAddressRead ReadTcpAddress(std::string_view name) {
  PortAddressRead read;
  PortAddressResult result = ParsePortAddress(name);
  if (result.network) {
    read.address = PortAddress::Tcp(std::move(*result.network));
  } else {
    read.reason = std::move(result.error);
  }
  return read;
}

constexpr std::string_view kStationScheme = "unix:";

PortAddressRead ReadStationAddress(std::string_view name) {
  PortAddressRead read;
  // The prefix is cut by length alone, since IsStationPortName has already matched it in any
  // letter case.
  const std::string_view path = name.substr(kStationScheme.size());
  if (path.empty()) {
    read.reason = "the socket path is missing: unix:PATH";
  } else if (path.find('\0') != std::string_view::npos) {
    read.reason = "the socket path holds a NUL character";
  } else {
    read.address = PortAddress::Station(std::string(path));
  }
  return read;
}

constexpr std::string_view kRemoteStationScheme = "corvex://";

PortAddressRead ReadRemoteStationAddress(std::string_view name) {
  PortAddressRead read;
  PortAddressResult result = ParseSchemeAddress(kRemoteStationScheme, name);
  if (result.network) {
    read.address = PortAddress::RemoteStation(std::move(*result.network));
  } else {
    read.reason = std::move(result.error);
  }
  return read;
}

struct PortScheme {
  bool (*names)(std::string_view name);  // the name is meant as this kind
  PortReader read;
};

// The kinds a scheme names, tried in order; a name none of them claims is a
// serial port name.
constexpr std::array<PortScheme, 3> kPortSchemes{{
    {IsNetworkPortName, ReadTcpAddress},
    {IsStationPortName, ReadStationAddress},
    {IsRemoteStationPortName, ReadRemoteStationAddress},
}};

constexpr std::string_view kAsciiBlanks = " \t\n\v\f\r";

// Gives an empty view for text that is all blanks; otherwise cuts blanks at both ends, so "
// 9600\t" gives "9600".
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kAsciiBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kAsciiBlanks) - first + 1);
}

// Only A to Z are folded, whatever the locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first, so std::equal never reads past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// Indexed by LinkKey's value, so this order must follow the enum's.
constexpr std::array<std::string_view, 6> kLinkKeyNames{"port",    "baud",       "connect-code",
                                                        "charset", "token-file", "ca-file"};

}  // namespace

PortAddressRead ReadPortAddress(std::string_view name) {
  PortAddressRead read;
  // The empty flag lets ReadLinkSetting tell a missing name from a malformed address.
  if (name.empty()) {
    read.empty = true;
    read.reason = "needs a port name";
    return read;
  }
  for (const PortScheme& scheme : kPortSchemes) {
    // The first scheme that claims the name decides even when its reader refuses it; neither a
    // later scheme nor the serial fallback is tried.
    if (!scheme.names(name)) continue;
    read = scheme.read(name);
    // "TCP://host:04001" is the same line as tcp://host:4001, and is
    // echoed as it was given.
    if (read.address && PortAddressText(*read.address) != name) {
      // Set only when the standard form differs from the name, so a name already in the standard
      // form leaves written empty.
      read.address->written = std::string(name);
    }
    return read;
  }
  // A name no scheme claims becomes a serial port with no further checks.
  read.address = PortAddress::Serial(std::string(name));
  return read;
}

std::string PortAddressText(const PortAddress& address) {
  // A spelling kept by ReadPortAddress comes before the standard form, so the name reads back as
  // it was given.
  if (!address.written.empty()) return address.written;
  switch (address.kind) {
    case PortKind::kTcp:
      return NetworkPortName(address.network);
    case PortKind::kStation:
      return std::string(kStationScheme) + address.socket;
    case PortKind::kRemoteStation:
      return std::string(kRemoteStationScheme) + HostAndPort(address.network);
    case PortKind::kSerial:
      break;
  }
  return address.serial;
}

bool IsStationPortName(std::string_view name) {
  return name.size() >= kStationScheme.size() &&
         EqualsIgnoringCase(name.substr(0, kStationScheme.size()), kStationScheme);
}

bool IsRemoteStationPortName(std::string_view name) {
  return name.size() >= kRemoteStationScheme.size() &&
         EqualsIgnoringCase(name.substr(0, kRemoteStationScheme.size()), kRemoteStationScheme);
}

std::string StationAddressOf(const PortAddress& port) {
  switch (port.kind) {
    case PortKind::kStation:
      return port.socket;
    case PortKind::kRemoteStation:
      // A remote station is reached by its whole text, with any kept spelling.
      return PortAddressText(port);
    case PortKind::kSerial:
    case PortKind::kTcp:
      break;
  }
  // Serial and TCP ports have no station service and give an empty string.
  return {};
}

bool IsSupportedBaud(int baud) {
  return std::find(kBaudRates.begin(), kBaudRates.end(), baud) != kBaudRates.end();
}

std::optional<int> ReadBaud(std::string_view text) {
  text = TrimBlanks(text);
  // One leading '+' is allowed, so "+9600" reads as 9600, while "++9600" fails the digit test.
  if (text.starts_with('+')) text.remove_prefix(1);
  // Digits only: from_chars alone would take a '-'.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int baud = 0;
  // from_chars can still fail on a long run of digits that overflows int, and that is refused too.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), baud);
  // Only the rates of kBaudRates pass, so "1200" is refused.
  if (ec != std::errc() || end != text.data() + text.size() || !IsSupportedBaud(baud)) {
    return std::nullopt;
  }
  return baud;
}

std::string BaudText(int baud) { return std::to_string(baud); }

bool IsConnectCode(std::string_view code) {
  // The length is counted in bytes, so a multi-byte UTF-8 character cannot pass, and the ASCII
  // test refuses it as well.
  return code.size() == kConnectCodeLength && std::all_of(code.begin(), code.end(), [](char c) {
           return static_cast<unsigned char>(c) < 0x80;
         });
}

std::string_view CharsetName(WireCharset charset) {
  // Any charset other than kRds is named windows-1252.
  return charset == WireCharset::kRds ? "rds" : "windows-1252";
}

std::optional<WireCharset> ReadCharset(std::string_view name) {
  // Matched against the printed names in any letter case, so "RDS" gives kRds.
  for (const WireCharset charset : {WireCharset::kWindows1252, WireCharset::kRds}) {
    if (EqualsIgnoringCase(name, CharsetName(charset))) return charset;
  }
  return std::nullopt;
}

// No bounds check: key must be one of the LinkKey enumerators.
std::string_view LinkKeyName(LinkKey key) { return kLinkKeyNames[static_cast<std::size_t>(key)]; }

std::optional<LinkKey> LinkKeyNamed(std::string_view name) {
  for (std::size_t i = 0; i < kLinkKeyNames.size(); ++i) {
    // An exact, case-sensitive match, so "Port" gives nullopt.
    if (kLinkKeyNames[i] == name) return static_cast<LinkKey>(i);
  }
  return std::nullopt;
}

LinkSettingRead ReadLinkSetting(LinkKey key, std::string_view value, LinkSettings& link) {
  LinkSettingRead read;
  switch (key) {
    case LinkKey::kPort: {
      PortAddressRead address = ReadPortAddress(value);
      if (address.address) {
        link.port = std::move(*address.address);
      } else {
        read.reason = std::move(address.reason);
        // An empty port name is not an address fault, so its message gets neither value nor colon.
        read.address_fault = !address.empty;
      }
      break;
    }
    case LinkKey::kBaud:
      if (const std::optional<int> baud = ReadBaud(value)) {
        link.baud = *baud;
      } else {
        read.reason = "must be 2400, 4800, 9600 or 19200";
      }
      break;
    case LinkKey::kConnectCode:
      if (IsConnectCode(value)) {
        link.connect_code = std::string(value);
      } else {
        read.reason = "must be 5 ASCII characters";
      }
      break;
    case LinkKey::kCharset:
      if (const std::optional<WireCharset> charset = ReadCharset(value)) {
        link.charset = *charset;
      } else {
        read.reason = "must be windows-1252 or rds";
      }
      break;
    case LinkKey::kTokenFile:
    case LinkKey::kCaFile:
      // Any non-empty name without a NUL is taken; the file is not opened or checked here.
      if (value.empty() || value.find('\0') != std::string_view::npos) {
        read.reason = "needs a file name";
      } else {
        (key == LinkKey::kTokenFile ? link.token_file : link.ca_file) = std::string(value);
      }
      break;
  }
  return read;
}

std::string LinkRefusalText(std::string_view label, std::string_view value,
                            const LinkSettingRead& read, bool show_value) {
  std::string text(label);
  // Without show_value the colon follows the label directly, giving "port: reason".
  if (read.address_fault) {
    if (show_value) {
      text += ' ';
      text += value;
    }
    text += ": ";
  } else {
    text += ' ';
  }
  return text + read.reason;
}

std::string LinkSettingText(LinkKey key, const LinkSettings& link) {
  switch (key) {
    case LinkKey::kPort:
      return PortAddressText(link.port);
    case LinkKey::kBaud:
      return BaudText(link.baud);
    case LinkKey::kConnectCode:
      return link.connect_code;
    case LinkKey::kCharset:
      return std::string(CharsetName(link.charset));
    case LinkKey::kTokenFile:
      return link.token_file;
    case LinkKey::kCaFile:
      return link.ca_file;
  }
  // Reached only for a value outside the enumerators.
  return {};
}

}  // namespace corvex
