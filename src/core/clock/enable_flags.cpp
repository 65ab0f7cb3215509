#include "core/clock/enable_flags.h"

#include <string>

#include "core/link/frame.h"

namespace corvex {

namespace {

constexpr std::uint8_t kClockFlag = 4;
constexpr std::uint8_t kRadioTextFlag = 2;
constexpr std::uint8_t kBankBFirstFlag = 16;
constexpr std::uint8_t kFlagCount = 32;
// Bank, value and the two-digit flag code.
constexpr std::size_t kFlagPayload = 4;

// One flag of the bank as the encoder answers it; only the value character
// is looked at, and only "0" means off.
std::optional<bool> ReadFlag(EncoderLink& link, std::uint8_t flag) {
  const auto payload = link.ReadCommand(BuildReadRequest(Command::kEnableFlag, flag), kFlagPayload);
  if (!payload) return std::nullopt;
  return (*payload)[1] != '0';
}

}  // namespace

bool SendFlag(EncoderLink& link, std::uint8_t flag, std::string_view bank, bool value,
              std::uint8_t flag_code) {
  const bool bank_a = bank == "A" || bank == "a";
  std::string payload;
  payload += bank_a ? '0' : '1';
  payload += value ? '1' : '0';
  payload += HexByte(flag_code);
  return link.SendCommand(BuildFrame(Command::kEnableFlag, flag, payload));
}

// The whole bank: flag 0 always on with code 04, flag 2 the RadioText switch
// (02), flag 4 the clock switch (01), every other flag off with code 00;
// flags 16 to 31 in bank B.
bool SendEnableFlags(EncoderLink& link, Session& session) {
  for (std::uint8_t flag = 0; flag < kFlagCount; ++flag) {
    bool value = false;
    std::uint8_t code = 0x00;
    if (flag == 0) {
      value = true;
      code = 0x04;
    } else if (flag == kRadioTextFlag) {
      value = session.config.radiotext_enable;
      code = 0x02;
    } else if (flag == kClockFlag) {
      value = session.config.clock_enable;
      code = 0x01;
    }
    if (!SendFlag(link, flag, flag < kBankBFirstFlag ? "A" : "B", value, code)) return false;
  }
  return true;
}

bool ReadClockEnable(EncoderLink& link, Session& session) {
  const std::optional<bool> on = ReadFlag(link, kClockFlag);
  if (!on) return false;
  session.config.clock_enable = *on;
  link.ui().Changed(Section::kToggles);
  return true;
}

bool ReadRadioTextEnable(EncoderLink& link, Session& session) {
  const std::optional<bool> on = ReadFlag(link, kRadioTextFlag);
  if (!on) return false;
  session.config.radiotext_enable = *on;
  link.ui().Changed(Section::kToggles);
  return true;
}

bool ReadEnableFlags(EncoderLink& link, Session& session) {
  return ReadClockEnable(link, session) && ReadRadioTextEnable(link, session);
}

}  // namespace corvex
