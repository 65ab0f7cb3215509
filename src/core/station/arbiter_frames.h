#pragma once
// The frames the line arbiter puts on the line of its own accord (its link
// check and connect, the verification's reads), shared by its parts.

#include <cstdint>
#include <string>

#include "core/link/frame.h"
#include "core/link/frame_rules.h"
#include "core/ports.h"

namespace corvex::arbiter {

inline Bytes BytesOf(const MessageBuffer& built) {
  return Bytes(built.view().begin(), built.view().end());
}

inline SentFrame LinkCheck() { return SentFrame{}; }

inline SentFrame ConnectFrame(const std::string& code) {
  SentFrame frame;
  frame.role = FrameRole::kConnect;
  frame.code = static_cast<std::uint8_t>(Command::kConnect);
  frame.payload = code;
  return frame;
}

}  // namespace corvex::arbiter
