#pragma once
// Looking for the encoder on one port: the port is opened at one baud rate
// after another, and at each the two exchanges that open every transaction
// are made, the link check (ENQ, ACK) and the connect with the code, and
// nothing else is written. The first rate at which both are acknowledged is
// the encoder's. Options > Find Encoder... and `corvex-cli find` search with
// it (serial/encoder_search.h walks the ports).
//
// An encoder hears a line at another rate than its own as noise and answers
// nothing, so a rate that is not its own costs one reply wait (kReplyTimeout)
// and the next is tried; a port costs at most one wait per rate, and one more
// for a connect.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/port_address.h"

namespace corvex {

// The rates in the order they are tried when none was chosen before: the
// common rate first, then the fast one, then the slow ones.
inline constexpr std::array<int, 4> kSearchBauds{9600, 19200, 4800, 2400};

// The rates a search tries, in order: `first` (the rate last chosen, where
// it is one the encoder offers), then kSearchBauds, each rate once.
std::vector<int> SearchBauds(std::optional<int> first);

enum class ProbeVerdict : std::uint8_t {
  kAnswered,     // link check and connect acknowledged at `baud`
  kCodeRefused,  // the link check acknowledged at `baud`, the connect code not
  kNoAnswer,     // no rate got the link check acknowledged
  kNotOpened,    // the port did not open (`open_error`); nothing was written
  kCancelled,    // the link's cancel flag stopped the probe
};

struct ProbeResult {
  ProbeVerdict verdict = ProbeVerdict::kNoAnswer;
  std::optional<int> baud;  // kAnswered and kCodeRefused: the rate that answered
  std::string open_error;   // kNotOpened: the port's reason (SerialPort::Open)
};

// Called as each rate is tried, before the port is opened at it.
using ProbeProgress = std::function<void(int baud)>;

// Probes `port` at each of `bauds` in turn and stops at the first rate
// whose link check is acknowledged: with the connect acknowledged too that
// is kAnswered, else kCodeRefused (the encoder is there, at that rate, but
// takes another code; no other rate is tried then). A port that does not
// open is kNotOpened at once. The port is closed again after each rate.
ProbeResult ProbePort(EncoderLink& link, const PortAddress& port, std::span<const int> bauds,
                      std::string_view connect_code, const ProbeProgress& progress = {});

}  // namespace corvex
