#pragma once
// Why a port did not open, as a value and as the one line of text that
// SerialPort::Open leaves in its `error` (and a transaction result carries as
// its reason). The adapter writes the text with FormatOpenFailure; whoever
// explains the failure reads it back with ParseOpenFailure, so the two sides
// never compare free texts of their own.

#include <cstdint>
#include <optional>
#include <string>

namespace corvex {

enum class OpenFailureKind : std::uint8_t {
  kOther,       // any other reason the system gave, in its own words
  kNoDevice,    // "No such file or directory"
  kPermission,  // "Permission denied"
  kBusy,        // "Device or resource busy": the device is open in exclusive mode
  kLocked,      // "Locked by process 1234 (minicom)": a live lock file names another process
  // A network port (tcp://HOST:PORT):
  kRefused,         // "Connection refused": nothing listens there
  kHostNotFound,    // "Host not found": the name resolves to no address
  kConnectTimeout,  // "No connection within 2 s": no answer from that address
};

// The process that holds a port, where the system tells.
struct PortHolder {
  long pid = 0;
  std::string program;  // empty when unknown
  friend bool operator==(const PortHolder&, const PortHolder&) = default;
};

struct OpenFailure {
  OpenFailureKind kind = OpenFailureKind::kOther;
  std::string text;                  // kOther: the system's words
  std::optional<PortHolder> holder;  // kBusy (where known), kLocked
  std::string lock_file;             // kLocked: the lock file's path
  friend bool operator==(const OpenFailure&, const OpenFailure&) = default;
};

// "No such file or directory", "Permission denied", "Device or resource busy"
// (", held by process 1234 (minicom)" where known), "Locked by process 1234
// (minicom), lock file /run/lock/LCK..ttyS0", "Connection refused", "Host not
// found", "No connection within 2 s", or kOther's text.
std::string FormatOpenFailure(const OpenFailure& failure);
// The inverse of FormatOpenFailure; any other text is kOther with that text.
OpenFailure ParseOpenFailure(const std::string& text);

// "process 1234 (minicom)", or "process 1234" when the program is unknown.
std::string HolderText(const PortHolder& holder);

}  // namespace corvex
