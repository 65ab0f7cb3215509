#pragma once
// The encoder's bank of 32 flags (command 0x09). Flag 4 is clock time on/off,
// flag 2 RadioText on/off; the others are written with fixed values.

#include <cstdint>
#include <string_view>

#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

// One flag frame: index = flag number, bank "0" for A ("A"/"a") else "1",
// value "0"/"1", flag code as two hex digits.
bool SendFlag(EncoderLink& link, std::uint8_t flag, std::string_view bank, bool value,
              std::uint8_t flag_code);
// The whole bank, flags 0..31; the first failure stops the walk.
bool SendEnableFlags(EncoderLink& link, Session& session);
bool ReadClockEnable(EncoderLink& link, Session& session);
bool ReadRadioTextEnable(EncoderLink& link, Session& session);
// ReadClockEnable, then ReadRadioTextEnable.
bool ReadEnableFlags(EncoderLink& link, Session& session);

}  // namespace corvex
