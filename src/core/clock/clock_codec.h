#pragma once
// The clock command 0x10 as pure functions: 17 decimal characters, year,
// month, day, weekday, hours, minutes, the fixed 5051 and the offset index.

#include <optional>
#include <string>
#include <string_view>

#include "core/config.h"
#include "core/link/frame.h"

namespace corvex {

inline constexpr std::size_t kCtPayload = 17;
inline constexpr int kMaxOffsetIndex = 48;

// True when the clock can travel in the frame: "hh:mm" and "DD/MM/YY" in
// digits, an offset index 0..48 and a weekday 1..7. Values are not
// range-checked: the clock goes as the operator or encoder left it.
bool ClockFitsFrame(const ClockSettings& clock, int weekday);

// Nothing when the clock does not fit the frame.
std::optional<MessageBuffer> EncodeCT(const ClockSettings& clock, int weekday);

// What a read gives: RDSDate, RDSTime and the offset index. Nothing when
// date, time or offset are not decimal digits or the offset index is above
// 48; the weekday and the four fixed characters are not looked at.
struct EncoderClock {
  std::string rds_date;  // DD/MM/YY
  std::string rds_time;  // hh:mm
  int ct_offset_index = 24;
  friend bool operator==(const EncoderClock&, const EncoderClock&) = default;
};
std::optional<EncoderClock> DecodeCT(std::string_view payload);

}  // namespace corvex
