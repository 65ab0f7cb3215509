#pragma once
// Commands of the Basic tab: PI 0x01, TP 0x02, DI 0x04, TA 0x0E, M/S 0x0F,
// AF 0x05 and PTY 0x0D. Each exchanges one frame and returns true when the
// encoder acknowledged and, for a read, the checksum passed and the value was
// stored. A read changes the model only after both checks passed, and then
// reports the change through link.ui().Changed().

#include <cstdint>
#include <string_view>

#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

bool ReadPI(EncoderLink& link, Session& session);
bool SendPI(EncoderLink& link, Session& session);
bool ReadTP(EncoderLink& link, Session& session);
bool SendTP(EncoderLink& link, Session& session);
bool ReadTA(EncoderLink& link, Session& session);
bool SendTA(EncoderLink& link, Session& session);
bool ReadMS(EncoderLink& link, Session& session);
bool SendMS(EncoderLink& link, Session& session);
bool ReadDI(EncoderLink& link, Session& session);
bool SendDI(EncoderLink& link, Session& session);
bool ReadPTY(EncoderLink& link, Session& session);
bool SendPTY(EncoderLink& link, Session& session);
// SendAF first range-checks the seven fields: a field whose value is below
// 87.6 or above 107.9, or that is not a number, becomes "0" (and stays so).
bool ReadAF(EncoderLink& link, Session& session);
bool SendAF(EncoderLink& link, Session& session);

// "0".."9" give 0..9; any other character its code minus 55 ("A".."F" give
// 10..15). Does not fold lower case.
std::uint8_t HexDigitValue(char ch);

// True when `pi` is exactly four hexadecimal digits (either case).
bool IsValidPi(std::string_view pi);

}  // namespace corvex
