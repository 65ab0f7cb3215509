#include "core/basic/basic_commands.h"

#include <array>
#include <optional>
#include <string>

namespace corvex {

namespace {

std::optional<std::string> ReadValue(Ports& ports, Command code, std::size_t length) {
  return ports.link.ReadCommand(BuildReadRequest(code, 0x00), length);
}

}  // namespace

// PI: the four characters as they come (a lower-case reply stays lower case).
bool ReadPI(Ports& ports, Session& session) {
  const auto payload = ReadValue(ports, Command::kPi, kPiPayload);
  if (!payload) return false;
  session.config.basic.pi = DecodePI(*payload);
  ports.ui.Changed(Section::kBasic);
  return true;
}

// A text that is not four hex digits has no frame; SendBasic refuses it with
// a message before the port is opened, and a direct call sends nothing.
bool SendPI(Ports& ports, Session& session) {
  const auto frame = EncodePI(session.config.basic.pi);
  return frame && ports.link.SendCommand(*frame);
}

bool ReadTP(Ports& ports, Session& session) {
  const auto payload = ReadValue(ports, Command::kTp, kFlagPayload);
  if (!payload) return false;
  session.config.basic.traffic_program = Check(DecodeFlag(*payload));
  ports.ui.Changed(Section::kBasic);
  return true;
}

// Only a checked box (1) is set; a grayed one (2) goes out as "0".
bool SendTP(Ports& ports, Session& session) {
  return ports.link.SendCommand(EncodeTP(IsChecked(session.config.basic.traffic_program)));
}

bool ReadTA(Ports& ports, Session& session) {
  const auto payload = ReadValue(ports, Command::kTa, kFlagPayload);
  if (!payload) return false;
  session.config.basic.traffic_announce = DecodeFlag(*payload);
  ports.ui.Changed(Section::kToggles);
  return true;
}

bool SendTA(Ports& ports, Session& session) {
  return ports.link.SendCommand(EncodeTA(session.config.basic.traffic_announce));
}

// M/S: "0" is Speech (list position 1), anything else Music (position 0).
bool ReadMS(Ports& ports, Session& session) {
  const auto payload = ReadValue(ports, Command::kMs, kFlagPayload);
  if (!payload) return false;
  session.config.basic.music_speech = DecodeFlag(*payload) ? 0 : 1;
  ports.ui.Changed(Section::kBasic);
  return true;
}

bool SendMS(Ports& ports, Session& session) {
  return ports.link.SendCommand(EncodeMS(session.config.basic.music_speech == 0));
}

// Any character other than an upper-case hex digit leaves the four boxes as
// they are and still counts as success.
bool ReadDI(Ports& ports, Session& session) {
  const auto payload = ReadValue(ports, Command::kDi, kFlagPayload);
  if (!payload) return false;
  const std::optional<DiFlags> flags = DecodeDI(*payload);
  if (!flags) return true;
  BasicSettings& basic = session.config.basic;
  basic.stereo = Check(flags->stereo);
  basic.artificial = Check(flags->artificial);
  basic.compressed = Check(flags->compressed);
  basic.dynamic = Check(flags->dynamic);
  ports.ui.Changed(Section::kBasic);
  return true;
}

bool SendDI(Ports& ports, Session& session) {
  const BasicSettings& basic = session.config.basic;
  return ports.link.SendCommand(EncodeDI({IsChecked(basic.stereo), IsChecked(basic.artificial),
                                          IsChecked(basic.compressed), IsChecked(basic.dynamic)}));
}

// A code above 31 or another character is no answer of a working encoder:
// the read fails and the list keeps its entry.
bool ReadPTY(Ports& ports, Session& session) {
  const auto payload = ReadValue(ports, Command::kPty, kPtyPayload);
  if (!payload) return false;
  const std::optional<int> code = DecodePTY(*payload);
  if (!code) return ports.link.RefuseValue();
  session.config.basic.program_type = *code;
  ports.ui.Changed(Section::kBasic);
  return true;
}

// Without an entry 0..31 there is no code to send: nothing goes out (SendBasic
// refuses such a value with a message before the port is opened).
bool SendPTY(Ports& ports, Session& session) {
  const auto frame = EncodePTY(session.config.basic.program_type);
  return frame && ports.link.SendCommand(*frame);
}

// Characters that are not upper-case hex, or a count code below E0, are no
// answer of a working encoder: the read fails and the fields keep their texts.
bool ReadAF(Ports& ports, Session& session) {
  const auto payload = ReadValue(ports, Command::kAf, kAfPayload);
  if (!payload) return false;
  auto texts = DecodeAF(*payload);
  if (!texts) return ports.link.RefuseValue();
  session.config.basic.af = std::move(*texts);
  ports.ui.Changed(Section::kBasic);
  return true;
}

// Every field that is not a frequency from 87.6 to 107.9 MHz (a number
// outside the range, or no number at all) becomes "0" and stays so whatever
// the send's outcome; the real frequencies go out first, in field order, each
// as the code of its nearest 0.1 MHz step, the rest of the 25 slots filler.
bool SendAF(Ports& ports, Session& session) {
  BasicSettings& basic = session.config.basic;
  std::array<int, kAfFields> codes{};
  std::size_t count = 0;
  bool replaced = false;
  for (std::string& field : basic.af) {
    const std::optional<int> code = AfCode(field);
    if (code) {
      codes[count++] = *code;
    } else if (field != "0") {
      field.assign(1, '0');  // not = "0": gcc 12 warns falsely (-Wrestrict) on that
      replaced = true;
    }
  }
  if (replaced) ports.ui.Changed(Section::kBasic);
  return ports.link.SendCommand(EncodeAF(codes, count));
}

}  // namespace corvex
