#pragma once
// Command-line options of corvex-encoder-sim.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::sim {

enum class FaultKind : std::uint8_t {
  kSilent,  // no answer to frame N and to every later frame
  kNak,     // NAK instead of the answer; the frame is not applied
  kBadSum,  // a read's reply carries a wrong checksum
  kStray,   // one stray byte 0x55 before the answer
  kShort,   // only the first half of the answer
  kExit,    // the process ends with status 3 on receiving frame N
  kDrop,    // no answer to frame N alone
  kCut,     // the first half of the answer, then the connection ends (TCP)
};

// Where --tcp-listen listens: a host name or address (an IPv6 address
// without its brackets) and a port, 0 for one the system picks.
struct ListenAddress {
  std::string host;
  int port = 0;
};

struct Fault {
  FaultKind kind = FaultKind::kDrop;
  std::uint64_t frame = 0;  // 1-based count of received frames, link checks included
};

struct Options {
  std::string connect_code = "%%%%%";
  int baud = 9600;
  bool log = false;
  int delay_ms = 0;
  bool throttle = false;
  // Answer only while the client has the line at --baud, as a real
  // encoder's serial port hears only its own rate (pseudo-terminal only).
  bool strict_baud = false;
  std::string state_path;
  std::string link_path;
  std::optional<ListenAddress> tcp_listen;  // serve over TCP instead of a pseudo-terminal
  bool quiet = false;
  bool help = false;
  bool version = false;
  std::vector<Fault> faults;

  [[nodiscard]] bool HasFault(FaultKind kind, std::uint64_t frame) const;
  // True when a silent fault covers `frame`.
  [[nodiscard]] bool SilentFrom(std::uint64_t frame) const;
};

struct ParsedOptions {
  std::optional<Options> options;  // nullopt: bad command line, see error
  std::string error;
};

// `args` excludes the program name.
[[nodiscard]] ParsedOptions ParseOptions(std::span<const std::string_view> args);

[[nodiscard]] std::string UsageText();

}  // namespace corvex::sim
