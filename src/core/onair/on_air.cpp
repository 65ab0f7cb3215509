/*
 * Works out what a receiver would show for an encoder configuration and a local time, and lists
 * what may go wrong on air. PageOnAirAt picks the page for an hour of the week: the schedule
 * first, then the active page, then page 0. NowAndNext, ReceiverFrameAt and OnAirWarnings all
 * build on it. Cycle turns the in-use PS segments or RadioText entries and their seconds into the
 * item showing at an elapsed time. LintFindings joins the charset findings with the on-air
 * warnings. Pages, segments, entries, days and hours are 0-based inside and 1-based in text.
 */
#include "core/onair/on_air.h"

#include <array>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {

constexpr int kHoursPerWeek = kScheduleDays * kScheduleHours;
constexpr int kPageCol = Col(ScheduleColumn::kPage);
constexpr int kEnabledCol = Col(ScheduleColumn::kEnabled);
constexpr int kTimeCol = Col(RadioTextColumn::kTime);
constexpr int kTextCol = Col(RadioTextColumn::kText);

// Wraps around the week. Example: day 6, hour 23 plus 1 hour gives index 168 % 168 = 0, which is
// day 0, hour 0.
WeekSlot SlotAfter(WeekSlot slot, int hours) {
  const int index = (slot.day * kScheduleHours + slot.hour + hours) % kHoursPerWeek;
  return {index / kScheduleHours, index % kScheduleHours};
}

// Pages are shown 1-based: page 0 is "page 1".
std::string PageText(int page) { return "page " + std::to_string(page + 1); }

// Meant for 0 to 99: 7 gives "07".
std::string TwoDigit(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string PsWhere(int page, int segment) {
  return "PSN page " + std::to_string(page + 1) + " segment " + std::to_string(segment + 1);
}
std::string EntryWhere(int entry) { return "Radiotext entry " + std::to_string(entry + 1); }

// Nothing inside the text is escaped.
std::string Quoted(std::string_view utf8) { return "\"" + std::string(utf8) + "\""; }

// A RadioText entry as it is quoted: the blanks an encoder pads it with to
// 64 characters (kept in a file read from one) are no part of the message.
std::string_view EntryText(std::string_view text) {
  // The text is cut to the RadioText width, then trailing blanks are dropped: "Hello   " gives
  // "Hello", and all blanks give an empty view.
  text = text.substr(0, kRadioTextWidth);
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// A cycle of items, each standing for its own time; where `elapsed_ms` falls.
template <typename Duration>
PlayoutStep Cycle(const std::vector<int>& items, Duration seconds_of, std::int64_t elapsed_ms) {
  // No items gives a default step with no item.
  if (items.empty()) return {};
  std::int64_t cycle_ms = 0;
  for (int item : items) cycle_ms += std::int64_t{seconds_of(item)} * 1000;
  // A single item, or a cycle adding up to no time, stays on its first item with 0 ms to the next,
  // meaning nothing changes.
  if (items.size() == 1 || cycle_ms <= 0) return {items.front(), 0};
  // A negative elapsed time counts as the cycle's start.
  std::int64_t at = elapsed_ms < 0 ? 0 : elapsed_ms % cycle_ms;
  for (int item : items) {
    const std::int64_t length = std::int64_t{seconds_of(item)} * 1000;
    // Returns the time left until the next item; items of 0 seconds are passed over. Example:
    // items of 5, 3 and 5 s make a 13000 ms cycle, and elapsed 14500 gives at 1500, so the first
    // item shows with 3500 ms left.
    if (at < length) return {item, length - at};
    at -= length;
  }
  return {items.front(), 0};  // not reached: `at` is below the cycle's length
}

// Gregorian month lengths, for the clock that runs past midnight.
int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Years here are 2000 + yy, so 2000 is a leap year by the 400 rule.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Exactly two ASCII digits starting at `at`, else nullopt: "07" gives 7, "7a" gives nothing.
std::optional<int> Digits2(std::string_view text, std::size_t at) {
  if (at + 2 > text.size()) return std::nullopt;
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

WeekSlot SlotOf(const LocalDateTime& time) {
  // Weekday 1 to kScheduleDays becomes day 0 onward. Out-of-range weekdays or hours fall back to
  // 0, so a bad time still names a slot.
  const int day = time.weekday >= 1 && time.weekday <= kScheduleDays ? time.weekday - 1 : 0;
  const int hour = time.hour >= 0 && time.hour < kScheduleHours ? time.hour : 0;
  return {day, hour};
}

std::string SlotText(WeekSlot slot) {
  return std::string(kDayNames[static_cast<std::size_t>(slot.day)]) + " " + TwoDigit(slot.hour) +
         ":00";
}

std::optional<int> ScheduledPage(const WeekSchedule& schedule, WeekSlot slot) {
  if (!IsValidDay(slot.day) || slot.hour < 0 || slot.hour >= kScheduleHours) return std::nullopt;
  const ScheduleGrid& grid = schedule.days[static_cast<std::size_t>(slot.day)];
  // The grid's rows are offset by one, so hour 0 is row 1. The hour counts only when its enabled
  // cell is exactly "Yes".
  if (grid.At(slot.hour + 1, kEnabledCol) != "Yes") return std::nullopt;
  const std::optional<int> number = SchedulePageNumber(grid.At(slot.hour + 1, kPageCol));
  if (!number) return std::nullopt;
  // The 1-based page number from the grid becomes 0-based: 3 gives 2.
  return *number - 1;
}

PageOnAir PageOnAirAt(const EncoderConfig& config, std::optional<int> active_page, WeekSlot slot) {
  if (const std::optional<int> page = ScheduledPage(config.schedule, slot)) {
    return {*page, OnAirSource::kSchedule};
  }
  // An active page outside the valid range is ignored, leaving page 0.
  if (active_page && IsValidPage(*active_page)) return {*active_page, OnAirSource::kActivePage};
  return {0, OnAirSource::kFirstPage};
}

NowNext NowAndNext(const EncoderConfig& config, std::optional<int> active_page,
                   const LocalDateTime& now) {
  NowNext result;
  result.slot = SlotOf(now);
  result.slot_enabled = ScheduledPage(config.schedule, result.slot).has_value();
  result.now = PageOnAirAt(config, active_page, result.slot);
  // Looks up to one hour short of a full week ahead for the first slot whose page differs. A
  // change of source with the same page is not a change. If none is found, next stays empty.
  for (int hours = 1; hours < kHoursPerWeek; ++hours) {
    const WeekSlot at = SlotAfter(result.slot, hours);
    const PageOnAir page = PageOnAirAt(config, active_page, at);
    if (page.page != result.now.page) {
      result.next = NowNext::Change{at, page};
      break;
    }
  }
  return result;
}

std::string NowNextText(const NowNext& now_next) {
  std::string text = "On air now: " + PageText(now_next.now.page);
  // An empty next means the same page holds for every hour of the week.
  if (!now_next.next) return text + " all week";
  const WeekSlot at = now_next.next->at;
  text += " until ";
  // The day name appears only when the change falls on another day, e.g. "On air now: page 1 until
  // 18:00, then page 3".
  if (at.day != now_next.slot.day)
    text += std::string(kDayNames[static_cast<std::size_t>(at.day)]) + " ";
  text += TwoDigit(at.hour) + ":00, then " + PageText(now_next.next->page.page);
  return text;
}

std::vector<int> SegmentsInUse(const EncoderConfig& config, int page) {
  std::vector<int> segments;
  if (!IsValidPage(page)) return segments;
  for (int s = 0; s < kPsSegments; ++s) {
    // A segment is in use when it is not empty. An invalid page gives no segments.
    if (!config.ps.Segment(page, s).empty()) segments.push_back(s);
  }
  return segments;
}

int EntrySeconds(const EncoderConfig& config, int entry) {
  if (entry < 0 || entry >= kRadioTextEntries) return 0;
  const RadioTextGrid& grid = config.radiotext.grid;
  const std::string& time = grid.At(entry + 1, kTimeCol);
  // An entry out of range or not in use plays for 0 seconds, which leaves it out of EntriesInUse
  // and the cycle.
  if (EntryNotInUse(time, grid.At(entry + 1, kTextCol))) return 0;
  const std::string digits = TimeDigits(time);
  // The first two characters of TimeDigits are read as tens and units of seconds.
  return (digits[0] - '0') * 10 + (digits[1] - '0');
}

std::vector<int> EntriesInUse(const EncoderConfig& config) {
  std::vector<int> entries;
  for (int e = 0; e < kRadioTextEntries; ++e) {
    if (EntrySeconds(config, e) > 0) entries.push_back(e);
  }
  return entries;
}

PlayoutStep PsStepAt(const EncoderConfig& config, int page, std::int64_t elapsed_ms) {
  // Every segment of a page shows for the same loop delay.
  const int delay = ShownLoopDelay(config, page);
  return Cycle(
      SegmentsInUse(config, page), [delay](int) { return delay; }, elapsed_ms);
}

PlayoutStep RadioTextStepAt(const EncoderConfig& config, std::int64_t elapsed_ms) {
  return Cycle(
      EntriesInUse(config), [&config](int e) { return EntrySeconds(config, e); }, elapsed_ms);
}

const char* ProgramTypeName(int code, PtyNames names) {
  static constexpr std::array<const char*, kProgramTypes> kRdsNames{
      "None",          "News",           "Current Affairs", "Information",      "Sport",
      "Education",     "Drama",          "Culture",         "Science",          "Varied",
      "Pop Music",     "Rock Music",     "Easy Listening",  "Light Classical",  "Serious Classical",
      "Other Music",   "Weather",        "Finance",         "Children's Progs", "Social Affairs",
      "Religion",      "Phone In",       "Travel",          "Leisure",          "Jazz Music",
      "Country Music", "National Music", "Oldies Music",    "Folk Music",       "Documentary",
      "Alarm Test",    "Alarm"};
  static constexpr std::array<const char*, kProgramTypes> kRbdsNames{"None",
                                                                     "News",
                                                                     "Information",
                                                                     "Sports",
                                                                     "Talk",
                                                                     "Rock",
                                                                     "Classic Rock",
                                                                     "Adult Hits",
                                                                     "Soft Rock",
                                                                     "Top 40",
                                                                     "Country",
                                                                     "Oldies",
                                                                     "Soft",
                                                                     "Nostalgia",
                                                                     "Jazz",
                                                                     "Classical",
                                                                     "Rhythm and Blues",
                                                                     "Soft Rhythm and Blues",
                                                                     "Language",
                                                                     "Religious Music",
                                                                     "Religious Talk",
                                                                     "Personality",
                                                                     "Public",
                                                                     "College",
                                                                     "Spanish Talk",
                                                                     "Spanish Music",
                                                                     "Hip Hop",
                                                                     "Unassigned",
                                                                     "Unassigned",
                                                                     "Weather",
                                                                     "Emergency Test",
                                                                     "Emergency"};
  // A code outside 0 to kProgramTypes - 1 gives an empty name, not a table read.
  if (code < 0 || code >= kProgramTypes) return "";
  const auto index = static_cast<std::size_t>(code);
  return names == PtyNames::kRbds ? kRbdsNames[index] : kRdsNames[index];
}

std::optional<std::string> ReceiverClock(const ClockSettings& clock, std::int64_t elapsed_seconds) {
  const std::string_view time = clock.rds_time, date = clock.rds_date;
  // Only "hh:mm" and "DD/MM/YY" shapes are accepted; anything else gives no clock.
  if (time.size() != 5 || time[2] != ':' || date.size() != 8 || date[2] != '/' || date[5] != '/') {
    return std::nullopt;
  }
  const auto hh = Digits2(time, 0), mm = Digits2(time, 3);
  const auto dd = Digits2(date, 0), mo = Digits2(date, 3), yy = Digits2(date, 6);
  if (!hh || !mm || !dd || !mo || !yy || *hh > 23 || *mm > 59 || *mo < 1 || *mo > 12 || *dd < 1 ||
      *dd > DaysInMonth(2000 + *yy, *mo)) {
    return std::nullopt;
  }
  // Offset in half hours; the receiver adds it to the time sent.
  const std::int64_t offset_minutes = std::int64_t{clock.ct_offset_index - 24} * 30;
  // Index 24 is no offset, and each step is 30 minutes: index 26 adds 60 minutes. Elapsed time is
  // added in whole minutes.
  std::int64_t minutes = *hh * 60 + *mm + offset_minutes + elapsed_seconds / 60;
  int year = 2000 + *yy, month = *mo, day = *dd;
  // A negative offset can move before midnight, so whole days are taken back, rolling the month
  // and year down as needed.
  while (minutes < 0) {
    minutes += 24 * 60;
    if (--day < 1) {
      if (--month < 1) month = 12, --year;
      day = DaysInMonth(year, month);
    }
  }
  // Example: 23:50 on 31/12/24, offset index 24, 900 s elapsed gives 1445 minutes, so the result
  // is "00:05 01/01/25".
  while (minutes >= 24 * 60) {
    minutes -= 24 * 60;
    if (++day > DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) month = 1, ++year;
    }
  }
  // The year is printed as two digits, kept non-negative even if year % 100 comes out negative.
  return TwoDigit(static_cast<int>(minutes / 60)) + ":" + TwoDigit(static_cast<int>(minutes % 60)) +
         " " + TwoDigit(day) + "/" + TwoDigit(month) + "/" + TwoDigit(((year % 100) + 100) % 100);
}

ReceiverFrame ReceiverFrameAt(const EncoderConfig& config, std::optional<int> active_page,
                              const LocalDateTime& now, std::int64_t elapsed_ms,
                              const PreviewSettings& settings) {
  ReceiverFrame frame;
  // The page follows the current hour of the week; the PS and RadioText cycles run from
  // elapsed_ms.
  frame.page = PageOnAirAt(config, active_page, SlotOf(now));

  const PlayoutStep ps = PsStepAt(config, frame.page.page, elapsed_ms);
  frame.segment = ps.item;
  std::string ps_bytes;
  if (ps.item) {
    const std::string_view cell = config.ps.Segment(frame.page.page, *ps.item);
    ps_bytes = ToWire(cell.substr(0, kPsSegmentWidth), settings.charset);
  }
  // Pads, or cuts, to the segment width with blanks, so an empty page or missing segment still
  // renders a full row of blanks.
  ps_bytes.resize(kPsSegmentWidth, ' ');
  frame.ps = RenderRds(ps_bytes);

  PlayoutStep rt;
  // With RadioText off, rt stays default: no entry, and no effect on until_next_ms.
  if (config.radiotext_enable) {
    rt = RadioTextStepAt(config, elapsed_ms);
    frame.entry = rt.item;
    if (rt.item) {
      const std::string_view text =
          config.radiotext.grid.At(*rt.item + 1, Col(RadioTextColumn::kText));
      frame.radiotext = RenderRds(ToWire(text.substr(0, kRadioTextWidth), settings.charset));
    }
  }

  const BasicSettings& basic = config.basic;
  frame.program_type = ProgramTypeName(basic.program_type, settings.pty_names);
  frame.traffic_program = IsChecked(basic.traffic_program);
  frame.traffic_announcement = basic.traffic_announce;
  frame.music = basic.music_speech == 0;
  // The clock is shown only when enabled, advanced by the whole seconds elapsed.
  if (config.clock_enable) frame.clock = ReceiverClock(config.clock, elapsed_ms / 1000);

  frame.until_next_ms = ps.until_next_ms;
  // The time to the next change is the smaller non-zero of the two cycles' times: PS 2000 and RT
  // 500 gives 500, and PS 0 and RT 3000 gives 3000.
  if (rt.until_next_ms > 0 &&
      (frame.until_next_ms == 0 || rt.until_next_ms < frame.until_next_ms)) {
    frame.until_next_ms = rt.until_next_ms;
  }
  return frame;
}

std::vector<Finding> CharsetFindings(const EncoderConfig& config, WireCharset charset) {
  std::vector<Finding> findings;
  const auto check = [&](std::string where, std::string_view text, std::size_t width) {
    // An empty segment or entry has nothing to show differently and is skipped.
    if (text.empty()) return;
    const RadioView view = ViewOnRadio(text, charset, width);
    if (view.Same()) return;
    // The stored text is converted from Windows-1252 to UTF-8 for the message, next to how the
    // radio would show it.
    findings.push_back({Finding::Kind::kShownDifferently, std::move(where),
                        Quoted(Windows1252ToUtf8(text)) + " shows as " + Quoted(view.shown)});
  };
  for (int page = 0; page < kPsPages; ++page) {
    for (int s = 0; s < kPsSegments; ++s) {
      const std::string_view cell = config.ps.Segment(page, s);
      // PS segments are compared cut to their width; RadioText entries are compared without their
      // trailing padding.
      check(PsWhere(page, s), cell.substr(0, kPsSegmentWidth), kPsSegmentWidth);
    }
  }
  for (int e = 0; e < kRadioTextEntries; ++e) {
    const std::string_view text = config.radiotext.grid.At(e + 1, kTextCol);
    check(EntryWhere(e), EntryText(text), kRadioTextWidth);
  }
  return findings;
}

std::vector<Finding> OnAirWarnings(const EncoderConfig& config, std::optional<int> active_page,
                                   const LocalDateTime& now) {
  std::vector<Finding> findings;
  for (int page = 0; page < kPsPages; ++page) {
    const std::size_t in_use = SegmentsInUse(config, page).size();
    const int delay = ShownLoopDelay(config, page);
    // A page with a single segment never changes, so only pages with two or more segments are
    // checked against the readable delay.
    if (in_use >= 2 && delay < kMinReadableSeconds) {
      Finding finding{Finding::Kind::kTooFast, "PSN page " + std::to_string(page + 1),
                      std::to_string(in_use) + " segments change every " + std::to_string(delay) +
                          " s; a loop delay of " + std::to_string(kMinReadableSeconds) +
                          " s or more is easier to read on a radio"};
      finding.page = page;
      finding.segments = static_cast<int>(in_use);
      finding.seconds = delay;
      findings.push_back(std::move(finding));
    }
  }
  for (int day = 0; day < kScheduleDays; ++day) {
    for (int hour = 0; hour < kScheduleHours; ++hour) {
      const WeekSlot slot{day, hour};
      const std::optional<int> page = ScheduledPage(config.schedule, slot);
      // One finding for each enabled hour whose page has no segment in use, so a page scheduled
      // for many hours appears many times.
      if (page && SegmentsInUse(config, *page).empty()) {
        Finding finding{Finding::Kind::kScheduledPageEmpty, "Schedule " + SlotText(slot),
                        PageText(*page) + " has no segment in use"};
        finding.page = *page;
        finding.slot = slot;
        findings.push_back(std::move(finding));
      }
    }
  }
  for (int e = 0; e < kRadioTextEntries; ++e) {
    const RadioTextGrid& grid = config.radiotext.grid;
    const std::string& text = grid.At(e + 1, kTextCol);
    const std::string& time = grid.At(e + 1, kTimeCol);
    // Blanks alone are no message that could be missed.
    if (EntryText(text).empty() || !EntryNotInUse(time, text)) continue;
    // A time of "0" or "00" is worded as a zero time; any other unused time is worded as not a
    // number.
    const bool number = time == "0" || time == "00";
    Finding finding{Finding::Kind::kRadioTextNotBroadcast, EntryWhere(e),
                    Quoted(Windows1252ToUtf8(EntryText(text))) +
                        (number ? " has time " : " has time that is not a number: ") +
                        Quoted(Windows1252ToUtf8(time)) + ", not broadcast"};
    finding.entry = e;
    finding.text = Windows1252ToUtf8(EntryText(text));
    finding.time = Windows1252ToUtf8(time);
    findings.push_back(std::move(finding));
  }
  // The current page is checked whatever chose it: the schedule, the active page or the page-0
  // fallback.
  const PageOnAir on_air = PageOnAirAt(config, active_page, SlotOf(now));
  if (SegmentsInUse(config, on_air.page).empty()) {
    Finding finding{Finding::Kind::kEmptyPageOnAir, "PSN " + PageText(on_air.page),
                    "on air now (" + SlotText(SlotOf(now)) + ") with an empty PS"};
    finding.page = on_air.page;
    finding.slot = SlotOf(now);
    findings.push_back(std::move(finding));
  }
  return findings;
}

std::vector<Finding> LintFindings(const EncoderConfig& config, WireCharset charset,
                                  std::optional<int> active_page, const LocalDateTime& now) {
  // Charset findings come first, then the on-air warnings, whose elements are moved rather than
  // copied.
  std::vector<Finding> findings = CharsetFindings(config, charset);
  std::vector<Finding> warnings = OnAirWarnings(config, active_page, now);
  findings.insert(findings.end(), std::make_move_iterator(warnings.begin()),
                  std::make_move_iterator(warnings.end()));
  return findings;
}

}  // namespace corvex
