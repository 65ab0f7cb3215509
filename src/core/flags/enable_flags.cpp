/*
 * Builds, sends and reads the encoder's enable-flag frames. EncodeFlag packs bank, value and flag
 * code into a four-character payload for BuildFrame. SendEnableFlags walks flags 0 to 31 in order
 * through SendFlag, taking the RadioText and clock states from the session config. The read side
 * asks the link for one flag, decodes its value, stores it in the session config and tells the Ui
 * that the toggles section changed.
 */
#include "core/flags/enable_flags.h"

#include <string>

namespace corvex {

namespace {

constexpr std::uint8_t kBankBFirstFlag = 16;

std::optional<bool> ReadFlag(Ports& ports, std::uint8_t flag) {
  // A failed read leaves the session untouched, because the caller returns before writing
  // anything.
  const auto payload =
      ports.link.ReadCommand(BuildReadRequest(Command::kEnableFlag, flag), kEnableFlagPayload);
  if (!payload) return std::nullopt;
  return DecodeFlagValue(*payload);
}

}  // namespace

MessageBuffer EncodeFlag(std::uint8_t flag, FlagBank bank, bool value, std::uint8_t flag_code) {
  std::string payload;
  payload += bank == FlagBank::kA ? '0' : '1';
  payload += value ? '1' : '0';
  // Clock on in bank A gives "0", "1" and the code 0x01 as two hex digits, so "0101".
  payload += HexByte(flag_code);
  return BuildFrame(Command::kEnableFlag, flag, payload);
}

// Index 1 is the value character after the bank character, so the payload must hold at least two
// characters. Any character other than '0' counts as on.
bool DecodeFlagValue(std::string_view payload) { return payload[1] != '0'; }

bool SendFlag(Ports& ports, std::uint8_t flag, FlagBank bank, bool value,
              std::uint8_t flag_code) {
  return ports.link.SendCommand(EncodeFlag(flag, bank, value, flag_code));
}

// The whole bank: flag 0 always on with code 04, flag 2 the RadioText switch
// (02), flag 4 the clock switch (01), every other flag off with code 00;
// flags 16 to 31 in bank B.
bool SendEnableFlags(Ports& ports, Session& session) {
  for (std::uint8_t flag = 0; flag < kFlagCount; ++flag) {
    bool value = false;
    std::uint8_t code = 0x00;
    if (flag == 0) {
      value = true;
      code = 0x04;
    } else if (flag == kRadioTextFlag) {
      value = session.config.radiotext_enable;
      code = kRadioTextFlagCode;
    } else if (flag == kClockFlag) {
      value = session.config.clock_enable;
      code = kClockFlagCode;
    }
    // Flag 15 goes to bank A and flag 16 to bank B.
    const FlagBank bank = flag < kBankBFirstFlag ? FlagBank::kA : FlagBank::kB;
    // The first failed send ends the walk, and later flags are not sent.
    if (!SendFlag(ports, flag, bank, value, code)) return false;
  }
  return true;
}

bool ReadClockEnable(Ports& ports, Session& session) {
  const std::optional<bool> on = ReadFlag(ports, kClockFlag);
  if (!on) return false;
  session.config.clock_enable = *on;
  ports.ui.Changed(Section::kToggles);
  return true;
}

bool ReadRadioTextEnable(Ports& ports, Session& session) {
  const std::optional<bool> on = ReadFlag(ports, kRadioTextFlag);
  if (!on) return false;
  session.config.radiotext_enable = *on;
  ports.ui.Changed(Section::kToggles);
  return true;
}

bool ReadEnableFlags(Ports& ports, Session& session) {
  // && stops at the first failure: if the clock read fails, RadioText is never read, and a failed
  // RadioText read leaves the clock value already stored.
  return ReadClockEnable(ports, session) && ReadRadioTextEnable(ports, session);
}

}  // namespace corvex
