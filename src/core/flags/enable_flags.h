#pragma once
// The encoder's bank of 32 flags (command 0x09), which both the clock and the
// RadioText switch live in. Flag 4 is clock time on/off, flag 2 RadioText
// on/off; the others are written with fixed values.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

// Flags 0..15 are bank A, 16..31 bank B.
enum class FlagBank : std::uint8_t { kA, kB };

inline constexpr std::uint8_t kClockFlag = 4;
inline constexpr std::uint8_t kRadioTextFlag = 2;
inline constexpr std::uint8_t kClockFlagCode = 0x01;
inline constexpr std::uint8_t kRadioTextFlagCode = 0x02;
inline constexpr std::uint8_t kFlagCount = 32;
// Bank, value and the two-digit flag code.
inline constexpr std::size_t kEnableFlagPayload = 4;

// One flag frame: index = flag number, bank "0" for A else "1", value
// "0"/"1", flag code as two hex digits.
MessageBuffer EncodeFlag(std::uint8_t flag, FlagBank bank, bool value, std::uint8_t flag_code);
// A read reply's value: only the value character is looked at, and only "0"
// means off.
bool DecodeFlagValue(std::string_view payload);

[[nodiscard]] bool SendFlag(Ports& ports, std::uint8_t flag, FlagBank bank, bool value,
                            std::uint8_t flag_code);
// The whole bank, flags 0..31; the first failure stops the walk.
[[nodiscard]] bool SendEnableFlags(Ports& ports, Session& session);
[[nodiscard]] bool ReadClockEnable(Ports& ports, Session& session);
[[nodiscard]] bool ReadRadioTextEnable(Ports& ports, Session& session);
// ReadClockEnable, then ReadRadioTextEnable.
[[nodiscard]] bool ReadEnableFlags(Ports& ports, Session& session);

}  // namespace corvex
