#pragma once
// What a frame that the program sends asks of the encoder, read back from its
// bytes: the station service takes its clients' frames this way, to know how
// many bytes the answer will have, which frames are live switches, and to
// refuse anything the program never sends.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/link/frame.h"

namespace corvex {

enum class FrameRole : std::uint8_t {
  kEnquiry,  // the lone ENQ: the link check
  kConnect,  // the connect command with its code
  kRead,     // a read request, answered by ACK and a frame
  kWrite,    // a write, answered by ACK alone
};

struct SentFrame {
  FrameRole role = FrameRole::kEnquiry;
  std::uint8_t code = 0;
  std::uint8_t index = 0;
  std::string payload;
  // How many bytes the encoder's answer has: 1 for ENQ and writes, ACK and a
  // whole frame for reads.
  std::size_t answer_length = 1;
};

// The frame in `bytes` as the command table allows it (STX, a known code, the
// payload length of its read or write, ETX, a checksum that matches, an index
// in range); nothing for any other bytes.
std::optional<SentFrame> ReadSentFrame(std::span<const std::uint8_t> bytes);

// A live switch: the TA write, or the enable-flag write of the clock (flag 4)
// or of RadioText (flag 2).
bool IsLiveSwitch(const SentFrame& frame);

// The TA write that switches TA off ("0").
bool SwitchesTaOff(const SentFrame& frame);
bool SwitchesTaOn(const SentFrame& frame);

// "link check", "connect", "TA write", "Radiotext entry 12 read", ...: what a
// frame is, for the service's log.
std::string SentFrameName(const SentFrame& frame);

}  // namespace corvex
