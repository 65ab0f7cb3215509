#include <cstdlib>
#include <optional>
#include <string>

#include "core/config.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {

std::string TwoDigitMinutes(int m) {
  return {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Two digits, a colon, two digits: the frame carries characters 1, 2, 4, 5.
bool IsSlotTime(std::string_view text) {
  return text.size() == 5 && IsDigit(text[0]) && IsDigit(text[1]) && text[2] == ':' &&
         IsDigit(text[3]) && IsDigit(text[4]);
}

constexpr int kTimeCol = Col(ScheduleColumn::kTime);
constexpr int kPageCol = Col(ScheduleColumn::kPage);
constexpr int kEnabledCol = Col(ScheduleColumn::kEnabled);
constexpr std::size_t kFlagsOffset = 11;
constexpr std::size_t kPageOffset = 19;

std::uint8_t Slot(int entry, int day) {
  return static_cast<std::uint8_t>(day * kScheduleHours + entry);
}
bool ValidEntry(int entry, int day) {
  return entry >= 0 && entry < kScheduleHours && IsValidDay(day);
}

}  // namespace

std::string MinToTime(int minutes) {
  std::string text = std::to_string(minutes / 60) + ":" + TwoDigitMinutes(std::abs(minutes % 60));
  if (text.size() < 5) text.insert(0, "0");
  return text;
}

std::string ToggleEnabledText(const std::string& text) { return text == "No" ? "Yes" : "No"; }

void ClearSchedule(WeekSchedule& schedule, int day) {
  if (!IsValidDay(day)) return;
  ScheduleGrid& grid = schedule.days[day];
  // Times and headings stay: they belong to the row, not to the entry.
  for (int r = 1; r <= kScheduleHours; ++r) {
    grid.At(r, kPageCol) = "1";
    grid.At(r, kEnabledCol) = "No";
  }
}

std::optional<int> SchedulePageNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char ch : text) {
    if (!IsDigit(ch)) return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (value < 1 || value > kPsPages) return std::nullopt;
  return value;
}

std::optional<std::string> CheckScheduleDay(const WeekSchedule& schedule, int day) {
  if (!IsValidDay(day)) return "There is no schedule day " + std::to_string(day) + ".";
  const ScheduleGrid& grid = schedule.days[day];
  for (int h = 0; h < kScheduleHours; ++h) {
    const std::string where = std::string(kDayNames[day]) + " " + MinToTime(60 * h) + ": ";
    const std::string& time = grid.At(h + 1, kTimeCol);
    if (!IsSlotTime(time)) return where + "the Time \"" + time + "\" is not hh:mm.";
    const std::string& page = grid.At(h + 1, kPageCol);
    if (!SchedulePageNumber(page)) {
      return where + "the Page \"" + page + "\" is not a page number from 1 to 10.";
    }
  }
  return std::nullopt;
}

std::optional<MessageBuffer> EncodeScheduleEntry(int day, int hour, std::string_view time,
                                                 std::string_view page, bool enabled) {
  const std::optional<int> number = SchedulePageNumber(page);
  if (!ValidEntry(hour, day) || !IsSlotTime(time) || !number) return std::nullopt;
  std::string payload(kSlotPayload, '0');
  payload[0] = '1';
  payload[1] = time[0];
  payload[2] = time[1];
  payload[3] = time[3];
  payload[4] = time[4];
  if (enabled) payload[kFlagsOffset + static_cast<std::size_t>(day)] = '1';
  payload[kPageOffset] = static_cast<char>('0' + *number - 1);
  return BuildFrame(Command::kScheduleEntry, Slot(hour, day), payload);
}

std::optional<MessageBuffer> EncodeBlankScheduleSlot(int slot) {
  if (slot < 0 || slot >= kScheduleSlots) return std::nullopt;
  return BuildFrame(Command::kScheduleEntry, static_cast<std::uint8_t>(slot),
                    std::string(kSlotPayload, '0'));
}

// Only the page and the flag of the requested day are taken; the row keeps
// its time.
std::optional<ScheduleReply> DecodeScheduleEntry(std::string_view payload, int day) {
  const char page = payload[kPageOffset];
  if (!IsDigit(page) || !IsValidDay(day)) return std::nullopt;
  return ScheduleReply{page - '0' + 1, payload[kFlagsOffset + static_cast<std::size_t>(day)] == '1'};
}

// A page character that is not a decimal digit is no answer of a working
// encoder: the read fails and the row is left as it was.
bool ReadScheduleEntry(Ports& ports, WeekSchedule& schedule, int entry, int day) {
  if (!ValidEntry(entry, day)) return false;
  const auto payload = ports.link.ReadCommand(
      BuildReadRequest(Command::kScheduleEntry, Slot(entry, day)), kSlotPayload);
  if (!payload) return false;
  const std::optional<ScheduleReply> reply = DecodeScheduleEntry(*payload, day);
  if (!reply) return ports.link.RefuseValue();
  ScheduleGrid& grid = schedule.days[day];
  grid.At(entry + 1, kPageCol) = std::to_string(reply->page);
  grid.At(entry + 1, kEnabledCol) = reply->enabled ? "Yes" : "No";
  ports.ui.Changed(Section::kSchedule, day);
  return true;
}

// A row that does not fit the frame (only a settings file can bring one) sends
// nothing; SendSchedule refuses such a day with a message before the port is
// opened.
bool SendScheduleEntry(Ports& ports, const WeekSchedule& schedule, int entry, int day) {
  if (!ValidEntry(entry, day)) return false;
  const ScheduleGrid& grid = schedule.days[day];
  const auto frame = EncodeScheduleEntry(day, entry, grid.At(entry + 1, kTimeCol),
                                         grid.At(entry + 1, kPageCol),
                                         grid.At(entry + 1, kEnabledCol) == "Yes");
  return frame && ports.link.SendCommand(*frame);
}

bool SendBlankScheduleSlot(Ports& ports, int slot) {
  const auto frame = EncodeBlankScheduleSlot(slot);
  return frame && ports.link.SendCommand(*frame);
}

}  // namespace corvex
