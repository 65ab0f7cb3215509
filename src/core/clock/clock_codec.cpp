/*
 * Turns the clock settings into the 17-character payload of command 0x10 and reads one back.
 * EncodeCT builds only what ClockFitsFrame accepts, while DecodeCT checks the digit fields of its
 * own slices.
 */
#include "core/clock/clock_codec.h"

namespace corvex {

namespace {

// True for an empty view, so callers that need a length check it themselves.
bool AllDigits(std::string_view text) {
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

bool IsClockTime(std::string_view time) {
  return time.size() == 5 && time[2] == ':' && AllDigits(time.substr(0, 2)) &&
         AllDigits(time.substr(3, 2));
}
bool IsClockDate(std::string_view date) {
  return date.size() == 8 && date[2] == '/' && date[5] == '/' && AllDigits(date.substr(0, 2)) &&
         AllDigits(date.substr(3, 2)) && AllDigits(date.substr(6, 2));
}

}  // namespace

bool ClockFitsFrame(const ClockSettings& clock, int weekday) {
  return IsClockTime(clock.rds_time) && IsClockDate(clock.rds_date) && clock.ct_offset_index >= 0 &&
         clock.ct_offset_index <= kMaxOffsetIndex && weekday >= 1 && weekday <= 7;
}

std::optional<MessageBuffer> EncodeCT(const ClockSettings& clock, int weekday) {
  if (!ClockFitsFrame(clock, weekday)) return std::nullopt;
  const std::string& date = clock.rds_date;
  const std::string& time = clock.rds_time;
  // Reorders DD/MM/YY as YYMMDD: "05/03/26", weekday 4 and "09:07" give "260305" "4" "0907", then
  // "5051" and the offset index.
  std::string payload = date.substr(6, 2) + date.substr(3, 2) + date.substr(0, 2);
  payload += static_cast<char>('0' + weekday);
  payload += time.substr(0, 2) + time.substr(3, 2);
  payload += "5051";
  payload += TwoDigits(clock.ct_offset_index);
  return BuildFrame(Command::kClockTime, 0x00, payload);
}

std::optional<EncoderClock> DecodeCT(std::string_view p) {
  const std::string_view year = p.substr(0, 2), month = p.substr(2, 2), day = p.substr(4, 2);
  // Position 6 (weekday) and 11-14 (the fixed "5051") are skipped.
  const std::string_view hours = p.substr(7, 2), minutes = p.substr(9, 2);
  const std::string_view offset = p.substr(15, 2);
  if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day) || !AllDigits(hours) ||
      !AllDigits(minutes) || !AllDigits(offset) || offset.size() != 2) {
    return std::nullopt;
  }
  const int offset_index = (offset[0] - '0') * 10 + (offset[1] - '0');
  if (offset_index > kMaxOffsetIndex) return std::nullopt;
  return EncoderClock{std::string(day) + "/" + std::string(month) + "/" + std::string(year),
                      std::string(hours) + ":" + std::string(minutes), offset_index};
}

}  // namespace corvex
