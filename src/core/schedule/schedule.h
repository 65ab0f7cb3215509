#pragma once
// The weekly schedule: its editing rules, Clear, and the schedule entry
// command 0x1F (slot day x 24 + hour, twenty characters of entry mark, time,
// fill, seven weekday flags, fill and page).

#include <optional>
#include <string>
#include <string_view>

#include "core/config.h"
#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

inline constexpr std::size_t kSlotPayload = 20;

// Minutes since midnight as hh:mm; pads only to five characters (6000 gives
// "100:00").
std::string MinToTime(int minutes);

// The double-click rule of an Enabled cell: "No" becomes "Yes", anything
// else "No".
std::string ToggleEnabledText(const std::string& text);

// Resets Page to "1" and Enabled to "No" in all 24 rows of `day`.
void ClearSchedule(WeekSchedule& schedule, int day);

// Why a day cannot be sent (a Page that is not 1..10 or a Time that is not
// hh:mm, which only a settings file can bring), naming day and hour; nothing
// when every row fits the frame.
std::optional<std::string> CheckScheduleDay(const WeekSchedule& schedule, int day);

// A Page cell's number 1..10 in plain decimal digits, or nothing.
std::optional<int> SchedulePageNumber(std::string_view text);

// Entry mark "1", the time's four digits, six "0", the weekday flags with "1"
// for this day only when `enabled`, "0", and the page minus 1. Nothing when
// the row does not fit the frame (time not hh:mm, page not 1..10).
std::optional<MessageBuffer> EncodeScheduleEntry(int day, int hour, std::string_view time,
                                                 std::string_view page, bool enabled);
// A slot from 168 to 199, which belongs to no day, always goes out blank.
std::optional<MessageBuffer> EncodeBlankScheduleSlot(int slot);
// What a read gives for `day`: the page number 1..10 and whether this day's
// flag is set. Nothing when the page character is not a decimal digit.
struct ScheduleReply {
  int page = 1;
  bool enabled = false;
  friend bool operator==(const ScheduleReply&, const ScheduleReply&) = default;
};
std::optional<ScheduleReply> DecodeScheduleEntry(std::string_view payload, int day);

[[nodiscard]] bool ReadScheduleEntry(Ports& ports, WeekSchedule& schedule, int entry, int day);
[[nodiscard]] bool SendScheduleEntry(Ports& ports, const WeekSchedule& schedule, int entry,
                                     int day);
[[nodiscard]] bool SendBlankScheduleSlot(Ports& ports, int slot);

}  // namespace corvex
