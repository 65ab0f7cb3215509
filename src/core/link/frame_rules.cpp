#include "core/link/frame_rules.h"

#include <array>

namespace corvex {

namespace {

// The command table: each code's request payload length for a read and for
// a write (-1: no such request), the read's answer payload length and the
// highest index.
struct CommandRule {
  std::uint8_t code;
  const char* name;
  int read_request;  // payload characters of the read request
  int read_answer;   // payload characters of the read's reply frame
  int write_request;
  int max_index;
};

constexpr std::array<CommandRule, 14> kRules{{
    {0x01, "PI", 0, 4, 4, 0},
    {0x02, "TP", 0, 1, 1, 0},
    {0x04, "DI", 0, 1, 1, 0},
    {0x05, "AF", 0, 52, 52, 0},
    {0x07, "Radiotext entry", 0, 66, 66, 49},
    {0x08, "connect", -1, 0, 5, 0},
    {0x09, "enable flag", 0, 4, 4, 31},
    {0x0D, "PTY", 0, 2, 2, 0},
    {0x0E, "TA", 0, 1, 1, 0},
    {0x0F, "M/S", 0, 1, 1, 0},
    {0x10, "clock", 0, 17, 17, 0},
    {0x1C, "PS segment", 1, 11, 11, 49},
    {0x1D, "active page", -1, 0, 1, 0},
    {0x1F, "schedule entry", 0, 20, 20, 199},
}};

const CommandRule* RuleOf(std::uint8_t code) {
  for (const CommandRule& rule : kRules) {
    if (rule.code == code) return &rule;
  }
  return nullptr;
}

}  // namespace

std::optional<SentFrame> ReadSentFrame(std::span<const std::uint8_t> bytes) {
  if (bytes.size() == 1 && bytes[0] == kEnq) return SentFrame{};
  if (bytes.size() < 5 || bytes[0] != kStx || bytes[bytes.size() - 2] != kEtx) return std::nullopt;
  if (CalcChecksum(bytes.first(bytes.size() - 1)) != bytes.back()) return std::nullopt;
  const CommandRule* rule = RuleOf(bytes[1]);
  if (rule == nullptr || bytes[2] > rule->max_index) return std::nullopt;
  const int payload_length = static_cast<int>(bytes.size()) - 5;
  SentFrame frame;
  frame.code = bytes[1];
  frame.index = bytes[2];
  frame.payload.assign(bytes.begin() + 3, bytes.end() - 2);
  // The PS segment's read (1 character, the page digit) and write (11) are
  // told apart by their length like every other command's.
  if (payload_length == rule->read_request) {
    frame.role = FrameRole::kRead;
    frame.answer_length = 1 + static_cast<std::size_t>(rule->read_answer) + 5;
  } else if (payload_length == rule->write_request) {
    frame.role = frame.code == static_cast<std::uint8_t>(Command::kConnect) ? FrameRole::kConnect
                                                                            : FrameRole::kWrite;
    frame.answer_length = 1;
  } else {
    return std::nullopt;
  }
  return frame;
}

bool IsLiveSwitch(const SentFrame& frame) {
  if (frame.role != FrameRole::kWrite) return false;
  if (frame.code == static_cast<std::uint8_t>(Command::kTa)) return true;
  return frame.code == static_cast<std::uint8_t>(Command::kEnableFlag) &&
         (frame.index == 2 || frame.index == 4);
}

bool SwitchesTaOff(const SentFrame& frame) {
  return frame.role == FrameRole::kWrite && frame.code == static_cast<std::uint8_t>(Command::kTa) &&
         frame.payload == "0";
}

bool SwitchesTaOn(const SentFrame& frame) {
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
  const CommandRule* rule = RuleOf(frame.code);
  std::string name = rule != nullptr ? rule->name : "?";
  if (rule != nullptr && rule->max_index > 0) name += " " + std::to_string(frame.index);
  return name + (frame.role == FrameRole::kRead ? " read" : " write");
}

}  // namespace corvex
