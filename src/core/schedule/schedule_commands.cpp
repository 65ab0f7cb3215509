// The schedule entry command 0x1F: slot day x 24 + hour, twenty characters of
// entry mark, time, fill, seven weekday flags, fill and page.

#include <optional>
#include <string>
#include <string_view>

#include "core/link/frame.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {

constexpr std::size_t kSlotPayload = 20;
constexpr std::size_t kFlagsOffset = 11;
constexpr std::size_t kPageOffset = 19;
constexpr int kSlotCount = 200;
constexpr int kTimeCol = 0;
constexpr int kPageCol = 1;
constexpr int kEnabledCol = 2;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool ValidEntry(int entry, int day) {
  return entry >= 0 && entry < kScheduleHours && day >= 0 && day < kScheduleDays;
}
std::uint8_t Slot(int entry, int day) { return static_cast<std::uint8_t>(day * 24 + entry); }

// The Page cell's number 1..10, written as plain decimal digits.
std::optional<int> PageNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char ch : text) {
    if (!IsDigit(ch)) return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (value < 1 || value > 10) return std::nullopt;
  return value;
}

// hh:mm with digits where the frame carries them.
bool IsSlotTime(std::string_view time) {
  return time.size() == 5 && IsDigit(time[0]) && IsDigit(time[1]) && time[2] == ':' &&
         IsDigit(time[3]) && IsDigit(time[4]);
}

}  // namespace

// Only the page and the flag of the requested day are taken; the row keeps
// its time. A page character that is not a decimal digit is no answer of a
// working encoder: the read fails and the row is left as it was.
bool ReadScheduleEntry(EncoderLink& link, Session& session, int entry, int day) {
  if (!ValidEntry(entry, day)) return false;
  const auto payload =
      link.ReadCommand(BuildReadRequest(Command::kScheduleEntry, Slot(entry, day)), kSlotPayload);
  if (!payload) return false;
  const char page = (*payload)[kPageOffset];
  if (!IsDigit(page)) return false;

  ScheduleGrid& grid = session.config.schedule.days[day];
  grid.At(entry + 1, kPageCol) = std::to_string(page - '0' + 1);
  grid.At(entry + 1, kEnabledCol) = (*payload)[kFlagsOffset + day] == '1' ? "Yes" : "No";
  link.ui().Changed(Section::kSchedule, day);
  return true;
}

// Entry mark "1", the time's four digits, six "0", the weekday flags with "1"
// for this day only when Enabled is exactly "Yes", "0", and the page minus 1.
// A row that does not fit the frame (only a settings file can bring one) sends
// nothing; SendSchedule refuses such a day with a message before the port is
// opened.
bool SendScheduleEntry(EncoderLink& link, Session& session, int entry, int day) {
  if (!ValidEntry(entry, day)) return false;
  const ScheduleGrid& grid = session.config.schedule.days[day];
  const std::string& time = grid.At(entry + 1, kTimeCol);
  const std::optional<int> page = PageNumber(grid.At(entry + 1, kPageCol));
  if (!IsSlotTime(time) || !page) return false;

  std::string payload(kSlotPayload, '0');
  payload[0] = '1';
  payload[1] = time[0];
  payload[2] = time[1];
  payload[3] = time[3];
  payload[4] = time[4];
  if (grid.At(entry + 1, kEnabledCol) == "Yes") payload[kFlagsOffset + day] = '1';
  payload[kPageOffset] = static_cast<char>('0' + *page - 1);
  return link.SendCommand(BuildFrame(Command::kScheduleEntry, Slot(entry, day), payload));
}

// Slots 168 to 199 belong to no day; they only ever go out blank.
bool SendBlankScheduleSlot(EncoderLink& link, int slot) {
  if (slot < 0 || slot >= kSlotCount) return false;
  return link.SendCommand(BuildFrame(Command::kScheduleEntry, static_cast<std::uint8_t>(slot),
                                     std::string(kSlotPayload, '0')));
}

}  // namespace corvex
