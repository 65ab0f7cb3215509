#pragma once
// The line a link opens, as a typed value: a serial device, a serial device
// server in raw TCP mode, or the station service (corvexd) on this computer
// or across the network. A port name is read into one at the edge where it
// comes in (an option, a menu or dialog, a fleet file, the remembered
// settings, the service's own settings), by ReadPortAddress of
// core/link/link_settings_text.h, and named back as text by PortAddressText
// of the same header; everything between asks the value, never the text.

#include <cstdint>
#include <string>
#include <utility>

namespace corvex {

enum class PortKind : std::uint8_t {
  kSerial,         // Com1..Com4 or a device path, as given
  kTcp,            // tcp://HOST:PORT: a serial device server in raw TCP mode
  kStation,        // unix:PATH: the station service (corvexd) that owns the line
  kRemoteStation,  // corvex://HOST:PORT: a station service across the network, over TLS
};

struct NetworkAddress {
  std::string host;  // without brackets
  std::uint16_t port = 0;
  friend bool operator==(const NetworkAddress&, const NetworkAddress&) = default;
};

struct PortAddress {
  PortKind kind = PortKind::kSerial;
  std::string serial;      // kSerial: the name
  NetworkAddress network;  // kTcp, kRemoteStation: host and port
  std::string socket;      // kStation: the service's socket path
  // The name as it was written, kept only where it is not the form
  // PortAddressText builds from the parts ("TCP://host:04001" for
  // tcp://host:4001): a name the operator gave is echoed in messages, files
  // and the service's welcome exactly as given, and two spellings stay two
  // choices, as they always were. Empty for an address made from its parts.
  std::string written;

  static PortAddress Serial(std::string name) {
    PortAddress address;
    address.serial = std::move(name);
    return address;
  }
  static PortAddress Tcp(NetworkAddress at) {
    PortAddress address;
    address.kind = PortKind::kTcp;
    address.network = std::move(at);
    return address;
  }
  static PortAddress Station(std::string socket_path) {
    PortAddress address;
    address.kind = PortKind::kStation;
    address.socket = std::move(socket_path);
    return address;
  }
  static PortAddress RemoteStation(NetworkAddress at) {
    PortAddress address;
    address.kind = PortKind::kRemoteStation;
    address.network = std::move(at);
    return address;
  }

  // Either kind of station service: the line is the service's, reached as
  // one of its clients.
  bool IsStation() const { return kind == PortKind::kStation || kind == PortKind::kRemoteStation; }
  // The same line named the way the window writes every name it keeps.
  PortAddress Canonical() const {
    PortAddress address = *this;
    address.written.clear();
    return address;
  }

  friend bool operator==(const PortAddress&, const PortAddress&) = default;
};

}  // namespace corvex
