/*
 * Parses the bytes of a frame the program sends into a SentFrame by checking them against the
 * command table's entry for the code. The remaining functions answer questions about the parsed
 * frame: whether it is a live switch, which way it sets TA, and what to call it in a log. They
 * only read fields that ReadSentFrame filled, so a hand-built SentFrame must set role and code the
 * same way.
 */
#include "core/link/frame_rules.h"

#include "core/link/command_table.h"

namespace corvex {

std::optional<SentFrame> ReadSentFrame(std::span<const std::uint8_t> bytes) {
  // The lone ENQ is the default SentFrame: kEnquiry, with a 1-byte answer.
  if (bytes.size() == 1 && bytes[0] == kEnq) return SentFrame{};
  if (bytes.size() < 5 || bytes[0] != kStx || bytes[bytes.size() - 2] != kEtx) return std::nullopt;
  // The last byte must equal the XOR of every byte before it, STX through ETX.
  if (CalcChecksum(bytes.first(bytes.size() - 1)) != bytes.back()) return std::nullopt;
  const CommandInfo* rule = CommandInfoOf(bytes[1]);
  if (rule == nullptr || bytes[2] > rule->max_index) return std::nullopt;
  // Every byte beyond the five fixed ones is payload.
  const int payload_length = static_cast<int>(bytes.size()) - 5;
  SentFrame frame;
  frame.code = bytes[1];
  frame.index = bytes[2];
  frame.payload.assign(bytes.begin() + 3, bytes.end() - 2);
  // A read and a write are told apart by their payload's length.
  if (payload_length == rule->read_request) {
    frame.role = FrameRole::kRead;
    // ACK, then a frame of read_answer payload characters plus STX, code, index, ETX and checksum:
    // a 2-character answer expects 8 bytes.
    frame.answer_length = 1 + static_cast<std::size_t>(rule->read_answer) + 5;
  } else if (payload_length == rule->write_request) {
    // The connect command has a write's length but gets its own role, so IsLiveSwitch and
    // SentFrameName treat it apart.
    frame.role = frame.code == static_cast<std::uint8_t>(Command::kConnect) ? FrameRole::kConnect
                                                                            : FrameRole::kWrite;
    frame.answer_length = 1;
  } else {
    // A payload length that matches neither the command's read nor its write is refused.
    return std::nullopt;
  }
  return frame;
}

bool IsLiveSwitch(const SentFrame& frame) {
  if (frame.role != FrameRole::kWrite) return false;
  if (frame.code == static_cast<std::uint8_t>(Command::kTa)) return true;
  // The enable-flag write counts only for flags 2 and 4; other indexes are ordinary writes.
  return frame.code == static_cast<std::uint8_t>(Command::kEnableFlag) &&
         (frame.index == 2 || frame.index == 4);
}

bool SwitchesTaOff(const SentFrame& frame) {
  return frame.role == FrameRole::kWrite && frame.code == static_cast<std::uint8_t>(Command::kTa) &&
         frame.payload == "0";
}

bool SwitchesTaOn(const SentFrame& frame) {
  // Any TA payload other than "0" counts as switching TA on.
  return frame.role == FrameRole::kWrite && frame.code == static_cast<std::uint8_t>(Command::kTa) &&
         frame.payload != "0";
}

std::string SentFrameName(const SentFrame& frame) {
  switch (frame.role) {
    case FrameRole::kEnquiry:
      return "link check";
    case FrameRole::kConnect:
      return "connect";
    case FrameRole::kRead:
    case FrameRole::kWrite:
      break;
  }
  // Reads and writes are named from the command table, with the index added only for commands that
  // take more than index 0; an unknown code is named "?".
  const CommandInfo* rule = CommandInfoOf(frame.code);
  std::string name = rule != nullptr ? rule->log_name : "?";
  if (rule != nullptr && rule->max_index > 0) name += " " + std::to_string(frame.index);
  return name + (frame.role == FrameRole::kRead ? " read" : " write");
}

}  // namespace corvex
