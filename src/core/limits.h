#pragma once
// One home for the sizes the encoder, the grids and the settings file share:
// how wide a PS segment or a RadioText is, how many pages, days and entries
// there are, the loop delay's range, the grids' columns, and which bytes a
// settings file can carry in a text. The file writer, the cell editor, the
// generators and every text box decide with these, so none can drift.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvex {

// PS: ten pages of 50 segments, eight characters each, with a loop delay of
// 1..99 seconds per page.
inline constexpr int kPsPages = 10;
inline constexpr int kPsSegments = 50;
inline constexpr int kPsSegmentWidth = 8;
inline constexpr int kMinLoopDelay = 1;
inline constexpr int kMaxLoopDelay = 99;
// The generators take at most this many characters.
inline constexpr int kPsTextMaxLength = 400;

// RadioText: 50 entries of up to 64 characters, shown for a time of 1..99 s
// ("00" or no number: the entry is not in use).
inline constexpr int kRadioTextEntries = 50;
inline constexpr int kRadioTextWidth = 64;
inline constexpr int kRadioTextTimeWidth = 2;
inline constexpr int kMinRadioTextTime = 1;
inline constexpr int kMaxRadioTextTime = 99;

// Schedule: seven days of 24 hours; the encoder holds 200 slots, of which
// those from day x 24 + hour = 168 on belong to no day.
inline constexpr int kScheduleDays = 7;
inline constexpr int kScheduleHours = 24;
inline constexpr int kScheduleSlots = 200;

// The Basic tab's seven AF fields, and the PTY codes 0..31.
inline constexpr int kAfFields = 7;
inline constexpr int kProgramTypes = 32;

// Columns of the grids, as the window and the settings file number them.
enum class PsColumn : int {
  kSegments1To10,
  kSegments11To20,
  kSegments21To30,
  kSegments31To40,
  kSegments41To50,
  kColumnCount
};
enum class RadioTextColumn : int { kNum, kTime, kText, kColumnCount };
enum class ScheduleColumn : int { kTime, kPage, kEnabled, kColumnCount };

constexpr int Col(PsColumn c) { return static_cast<int>(c); }
constexpr int Col(RadioTextColumn c) { return static_cast<int>(c); }
constexpr int Col(ScheduleColumn c) { return static_cast<int>(c); }

constexpr bool IsValidPage(int page) { return page >= 0 && page < kPsPages; }
constexpr bool IsValidDay(int day) { return day >= 0 && day < kScheduleDays; }
constexpr bool IsLoopDelay(int seconds) {
  return seconds >= kMinLoopDelay && seconds <= kMaxLoopDelay;
}

// A settings file keeps a text between double quotes on one CR LF line, so a
// text can hold every Windows-1252 byte but the double quote and the two
// line-break characters.
constexpr bool SettingsFileCanHold(char ch) { return ch != '"' && ch != '\r' && ch != '\n'; }
// The first byte of `text` a settings file cannot hold, or npos.
constexpr std::size_t FirstUnstorable(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!SettingsFileCanHold(text[i])) return i;
  }
  return std::string_view::npos;
}

}  // namespace corvex
