#include "core/link/network_names.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace corvex {

namespace {

constexpr std::string_view kScheme = "tcp://";
// The longest host name DNS can carry (253 characters without the final
// dot) and the longest label within it.
constexpr std::size_t kMaxHostLength = 253;
constexpr std::size_t kMaxLabelLength = 63;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A dotted IPv4 address of four numbers 0..255 without leading zeros.
bool IsIpv4(std::string_view text) {
  int parts = 0;
  std::size_t pos = 0;
  while (true) {
    const std::size_t dot = std::min(text.find('.', pos), text.size());
    const std::string_view part = text.substr(pos, dot - pos);
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsDigit)) {
      return false;
    }
    if (part.size() > 1 && part[0] == '0') return false;
    if (std::stoi(std::string(part)) > 255) return false;
    ++parts;
    if (dot == text.size()) break;
    pos = dot + 1;
  }
  return parts == 4;
}

// An IPv6 address as RFC 4291 writes it: eight groups of 1..4 hex digits,
// "::" once for a run of zero groups, the last two groups optionally as a
// dotted IPv4 address. Zone indices ("%eth0") are not taken.
bool IsIpv6(std::string_view text) {
  if (text.size() < 2 || text.size() > 45) return false;
  const std::size_t gap = text.find("::");
  if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos) {
    return false;
  }
  int groups = 0;
  // The groups of one side of the gap (or of the whole address).
  auto count = [&groups](std::string_view side, bool may_end_in_ipv4) {
    if (side.empty()) return true;
    std::size_t pos = 0;
    while (true) {
      const std::size_t colon = std::min(side.find(':', pos), side.size());
      const std::string_view group = side.substr(pos, colon - pos);
      const bool last = colon == side.size();
      if (last && may_end_in_ipv4 && group.find('.') != std::string_view::npos) {
        if (!IsIpv4(group)) return false;
        groups += 2;
        return true;
      }
      if (group.empty() || group.size() > 4 ||
          !std::all_of(group.begin(), group.end(), IsHexDigit)) {
        return false;
      }
      ++groups;
      if (last) return true;
      pos = colon + 1;
    }
  };
  if (gap == std::string_view::npos) return count(text, true) && groups == 8;
  return count(text.substr(0, gap), false) && count(text.substr(gap + 2), true) && groups < 8;
}

// A host name of letters, digits and hyphens in dot-separated labels, or an
// IPv4 address (which is such a name too).
bool IsHostName(std::string_view text) {
  if (text.empty() || text.size() > kMaxHostLength) return false;
  std::size_t pos = 0;
  while (true) {
    const std::size_t dot = std::min(text.find('.', pos), text.size());
    const std::string_view label = text.substr(pos, dot - pos);
    if (label.empty() || label.size() > kMaxLabelLength || label.front() == '-' ||
        label.back() == '-') {
      return false;
    }
    for (const char c : label) {
      if (!IsLetter(c) && !IsDigit(c) && c != '-') return false;
    }
    if (dot == text.size()) return true;
    pos = dot + 1;
  }
}

PortAddressResult Refuse(std::string reason) {
  PortAddressResult result;
  result.error = std::move(reason);
  return result;
}

}  // namespace

bool IsNetworkPortName(std::string_view name) {
  if (name.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kScheme[i]) return false;
  }
  return true;
}

PortAddressResult ParsePortAddress(std::string_view name) {
  if (!IsNetworkPortName(name)) return {};
  return ParseSchemeAddress(kScheme, name);
}

namespace {

// What a port number may be where the name is used: a name a client connects
// to needs a real port; a listener may ask for 0, a free port of the
// system's choice.
enum class PortUse : std::uint8_t { kConnect, kListen };

PortAddressResult ParseAddress(std::string_view scheme_text, std::string_view name, PortUse use) {
  const std::string scheme(scheme_text);
  const std::string_view rest = name.substr(std::min(scheme.size(), name.size()));
  if (rest.empty())
    return Refuse("a network port needs a host and a port: " + scheme + "HOST:PORT");
  std::string_view host;
  std::string_view after_host;
  bool bracketed = false;
  if (rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return Refuse("the IPv6 address lacks its closing ]");
    host = rest.substr(1, close - 1);
    after_host = rest.substr(close + 1);
    bracketed = true;
    if (!IsIpv6(host)) return Refuse("not an IPv6 address between [ and ]");
  } else {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
      return Refuse("the port number is missing: " + scheme + "HOST:PORT");
    host = rest.substr(0, colon);
    after_host = rest.substr(colon);
    if (after_host.find(':', 1) != std::string_view::npos) {
      return Refuse("an IPv6 address goes in brackets: " + scheme + "[::1]:4001");
    }
    if (host.empty()) return Refuse("the host is missing: " + scheme + "HOST:PORT");
    if (!IsHostName(host)) {
      return Refuse("not a host name or address (letters, digits, - and . only)");
    }
  }
  if (after_host.empty() || after_host.front() != ':') {
    return Refuse(bracketed ? "the port number is missing: " + scheme + "[ADDRESS]:PORT"
                            : "the port number is missing: " + scheme + "HOST:PORT");
  }
  const std::string_view digits = after_host.substr(1);
  if (digits.empty()) return Refuse("the port number is missing after the colon");
  const std::string range = use == PortUse::kListen
                                ? "the port must be a number from 0 to 65535 (0: a free port)"
                                : "the port must be a number from 1 to 65535";
  if (!std::all_of(digits.begin(), digits.end(), IsDigit)) {
    return Refuse(range + ", and nothing may follow it");
  }
  // Leading zeros are taken ("04001"); the number itself is bounded.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  const std::string_view significant = digits.substr(first);
  const bool zero = significant.empty();
  if ((zero && use == PortUse::kConnect) || significant.size() > 5 ||
      (!zero && std::stol(std::string(significant)) > 65535)) {
    return Refuse(range);
  }
  PortAddressResult result;
  result.network =
      NetworkAddress{std::string(host),
                     static_cast<std::uint16_t>(zero ? 0 : std::stol(std::string(significant)))};
  return result;
}

}  // namespace

PortAddressResult ParseSchemeAddress(std::string_view scheme, std::string_view name) {
  return ParseAddress(scheme, name, PortUse::kConnect);
}

PortAddressResult ParseListenAddress(std::string_view scheme, std::string_view name) {
  return ParseAddress(scheme, name, PortUse::kListen);
}

std::string HostAndPort(const NetworkAddress& address) {
  const bool ipv6 = address.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

std::string NetworkPortName(const NetworkAddress& address) {
  return std::string(kScheme) + HostAndPort(address);
}

}  // namespace corvex
