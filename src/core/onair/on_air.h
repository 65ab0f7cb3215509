#pragma once
// What listeners get from the settings: which PS page the encoder plays at a
// given time, what changes next, the order in which a radio shows the page's
// segments and the RadioText entries, what a radio displays at a moment, and
// the settings that will not go on air as the operator may think. Pure
// functions over EncoderConfig and a LocalDateTime, so that a window can
// play them on timers and the command line can list them.
//
// Days are 0 Monday .. 6 Sunday as in the schedule; pages, segments and
// entries are 0-based here and numbered from 1 in every text for the
// operator.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/charset/charset.h"
#include "core/config.h"
#include "core/ports.h"
#include "core/session.h"

namespace corvex {

// A warning threshold: radios need a PS to stand this long to be read.
inline constexpr int kMinReadableSeconds = 2;

// An hour of the week.
struct WeekSlot {
  int day = 0;   // 0 Monday .. 6 Sunday
  int hour = 0;  // 0..23
  friend bool operator==(const WeekSlot&, const WeekSlot&) = default;
};
// The slot a local time falls in (LocalDateTime::weekday 1..7).
WeekSlot SlotOf(const LocalDateTime& time);
// "Monday 08:00".
std::string SlotText(WeekSlot slot);

// The page an enabled schedule slot plays, or nothing when the slot is not
// enabled ("Yes") or its Page is no page number.
std::optional<int> ScheduledPage(const WeekSchedule& schedule, WeekSlot slot);

// Why a page is on air.
enum class OnAirSource : std::uint8_t {
  kSchedule,    // an enabled slot of the schedule
  kActivePage,  // the page last made active (Session::active_page)
  kFirstPage,   // neither: the encoder's page 1
};

struct PageOnAir {
  int page = 0;
  OnAirSource source = OnAirSource::kFirstPage;
  friend bool operator==(const PageOnAir&, const PageOnAir&) = default;
};

// The schedule's page for the slot when that slot is enabled, else the page
// last made active, else page 1.
PageOnAir PageOnAirAt(const EncoderConfig& config, std::optional<int> active_page, WeekSlot slot);

// Now and next, for the week view: the slot and page of `now`, and the first
// hour after it at which another page goes on air (wrapping from Sunday 23:00
// to Monday 00:00); nothing when the same page plays all week.
struct NowNext {
  WeekSlot slot;
  bool slot_enabled = false;  // the slot plays a page of the schedule
  PageOnAir now;
  struct Change {
    WeekSlot at;
    PageOnAir page;
    friend bool operator==(const Change&, const Change&) = default;
  };
  std::optional<Change> next;
};
NowNext NowAndNext(const EncoderConfig& config, std::optional<int> active_page,
                   const LocalDateTime& now);
// "On air now: page 3 until 09:00, then page 4"; the day is named when the
// change is on another day ("until Monday 00:00"); "On air now: page 3 all
// week" when nothing changes.
std::string NowNextText(const NowNext& now_next);

// The segments of a page in use (a non-empty cell), in the order the encoder
// plays them.
std::vector<int> SegmentsInUse(const EncoderConfig& config, int page);
// The RadioText entries in use (a Text, and a Time of 1..99 s), in order.
std::vector<int> EntriesInUse(const EncoderConfig& config);
// The seconds an entry stands (its Time as the frame carries it), 0 when not
// in use.
int EntrySeconds(const EncoderConfig& config, int entry);

// Where a play-out stands `elapsed_ms` after it started: the item shown
// (a segment or entry index, nothing when none is in use) and the
// milliseconds until the next item, for the caller's timer.
struct PlayoutStep {
  std::optional<int> item;
  std::int64_t until_next_ms = 0;  // 0 when nothing changes
  friend bool operator==(const PlayoutStep&, const PlayoutStep&) = default;
};
// The page's in-use segments in turn, each for the page's loop delay.
PlayoutStep PsStepAt(const EncoderConfig& config, int page, std::int64_t elapsed_ms);
// The in-use RadioText entries in turn, each for its own time.
PlayoutStep RadioTextStepAt(const EncoderConfig& config, std::int64_t elapsed_ms);

// The programme type name a receiver shows: the RDS list of Europe or the
// RBDS list of North America.
enum class PtyNames : std::uint8_t { kRds, kRbds };
const char* ProgramTypeName(int code, PtyNames names);

// The clock a receiver shows when the encoder sends RDSTime/RDSDate with its
// offset, `elapsed_seconds` after the clock was set: "10:07 05/03/26"
// (local time = the time sent + the offset). Nothing when the time or date
// is not hh:mm / DD/MM/YY.
std::optional<std::string> ReceiverClock(const ClockSettings& clock, std::int64_t elapsed_seconds);

// What a radio displays at a moment. `elapsed_ms` counts from when the
// preview started or the page on air last changed: the caller restarts it
// when `page` differs from the previous frame's, as the encoder starts a new
// page at its first segment. Texts are UTF-8, through the receiver's table.
struct ReceiverFrame {
  PageOnAir page;
  std::optional<int> segment;
  std::string ps;            // eight characters; blanks when no segment is in use
  std::optional<int> entry;  // nothing too while the RadioText switch is off
  std::string radiotext;
  std::string program_type;
  bool traffic_program = false;
  bool traffic_announcement = false;
  bool music = true;                 // false: speech
  std::optional<std::string> clock;  // while the clock switch is on
  std::int64_t until_next_ms = 0;    // the sooner of the PS and RadioText changes
};
struct PreviewSettings {
  WireCharset charset = WireCharset::kWindows1252;
  PtyNames pty_names = PtyNames::kRds;
};
ReceiverFrame ReceiverFrameAt(const EncoderConfig& config, std::optional<int> active_page,
                              const LocalDateTime& now, std::int64_t elapsed_ms,
                              const PreviewSettings& settings);

// One finding of the checks, as the command line prints it:
// "PSN page 1 segment 3: \"Café\" shows as \"CafŊ\"".
struct Finding {
  enum class Kind : std::uint8_t {
    kShownDifferently,       // a text a radio shows otherwise
    kTooFast,                // a page's segments change faster than every 2 s
    kScheduledPageEmpty,     // an enabled slot plays a page with no segment in use
    kRadioTextNotBroadcast,  // an entry with text whose Time is 00 or no number
    kEmptyPageOnAir,         // the page on air has no segment in use
  };
  Kind kind = Kind::kShownDifferently;
  std::string where;   // "PSN page 1 segment 3", "Radiotext entry 5", "Schedule Monday 08:00"
  std::string detail;  // UTF-8
  // What the on-air warnings are made of, for a window that words them in
  // its own language: the page (0-based; too fast, scheduled empty, empty on
  // air), the entry (0-based; not broadcast) and the hour (scheduled empty;
  // empty on air: now), the segments in use and their delay (too fast), the
  // entry's text and Time (UTF-8).
  int page = -1;
  int entry = -1;
  WeekSlot slot{};
  int segments = 0;
  int seconds = 0;
  std::string text{};
  std::string time{};
  std::string Line() const { return where + ": " + detail; }
};

// Every PS cell and RadioText text a radio shows differently under
// `charset` (the characters that go out, the first 8 or 64), pages in order,
// then the entries.
std::vector<Finding> CharsetFindings(const EncoderConfig& config, WireCharset charset);
// The on-air warnings: too fast pages, scheduled empty pages, RadioText
// entries that are not broadcast, an empty PS on the page on air at `now`.
std::vector<Finding> OnAirWarnings(const EncoderConfig& config, std::optional<int> active_page,
                                   const LocalDateTime& now);
// Both, in that order: what `corvex-cli lint` lists.
std::vector<Finding> LintFindings(const EncoderConfig& config, WireCharset charset,
                                  std::optional<int> active_page, const LocalDateTime& now);

}  // namespace corvex
