/*
 * Pairs each client's switch write with the next answer the line shows for that client. A write
 * counts only when that answer is an acknowledgment. Sent events set or clear the client's pending
 * entry, and the next received event for that client always uses it up.
 */
#include "ui/window/line_switches.h"

#include "core/flags/enable_flags.h"
#include "core/link/frame.h"

namespace corvex {

namespace {

// The switch a write frame sets, and to what.
std::optional<SwitchWritten> WrittenBy(const SentFrame& frame) {
  if (!IsLiveSwitch(frame)) return std::nullopt;
  if (frame.code == static_cast<std::uint8_t>(Command::kTa)) {
    return SwitchWritten{LiveSwitch::kTrafficAnnounce, SwitchesTaOn(frame)};
  }
  // An enable-flag write: bank, value, flag code.
  if (frame.payload.size() != kEnableFlagPayload) return std::nullopt;
  // payload[1] is the value byte, and any character but '0' counts as on; any flag index other
  // than the clock's is taken as RadioText.
  return SwitchWritten{frame.index == kClockFlag ? LiveSwitch::kClock : LiveSwitch::kRadioText,
                       frame.payload[1] != '0'};
}

}  // namespace

std::optional<SwitchWritten> LineSwitches::Take(const StationLineEvent& event) {
  if (event.sent) {
    const std::optional<SentFrame> frame = ReadSentFrame(event.bytes);
    const std::optional<SwitchWritten> written = frame ? WrittenBy(*frame) : std::nullopt;
    if (written) {
      pending_[event.client] = *written;
    } else {
      // Another frame from the same client clears its pending write, so the answer to that frame
      // is not taken as the switch's acknowledgment.
      pending_.erase(event.client);
    }
    return std::nullopt;
  }
  const auto found = pending_.find(event.client);
  if (found == pending_.end()) return std::nullopt;
  const SwitchWritten written = found->second;
  // Erased before the answer is checked: a fault or negative answer drops the write instead of
  // waiting for a later reply.
  pending_.erase(found);
  if (event.fault != ReplyFault::kNone || event.bytes.empty() || event.bytes[0] != kAck) {
    return std::nullopt;
  }
  return written;
}

}  // namespace corvex
