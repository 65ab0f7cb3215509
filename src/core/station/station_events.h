#pragma once
// The events the station service hands to an operator's command
// (corvexd --on-event COMMAND), without Qt: which of the arbiter's rows are
// events and of what kind, the rule that runs the command at most once a
// minute for each kind, and how the command's text is split into its words
// (it is run without a shell). The service's side starts the command
// (station/event_command.h); the rules are here, with the clock given, so
// that they run as tables in a test.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/station/journal_sink.h"

namespace corvex {

enum class StationEvent : std::uint8_t {
  kLineLost,
  kLineBack,
  kDriftFound,
  kDriftRepaired,
  kMemoryReset,
  kVerifyFailed,
  kJournalError,
};
inline constexpr std::size_t kStationEventKinds = 7;

// The kind as CORVEX_EVENT names it: "line-lost", "line-back", ...
const char* StationEventName(StationEvent event);

// One event for the command: its kind, its detail (CORVEX_DETAIL) and when
// it happened (CORVEX_TIME, ISO 8601, as the service's side wrote it).
struct StationEventRun {
  StationEvent kind = StationEvent::kLineLost;
  std::string detail;
  std::string time;
  // Events of the same kind that came since the command last ran for it
  // and had no run of their own (CORVEX_SUPPRESSED).
  std::uint64_t suppressed = 0;
  friend bool operator==(const StationEventRun&, const StationEventRun&) = default;
};

// Which rows are events: "line lost" (line-lost); "line open" once a
// "line lost" came before it (line-back: the first open at start is none);
// and the read-back verification's rows "drift found", "drift repaired",
// "memory reset" and "verify failed" (the kinds of the same name).
// Transactions and writes are never events, whatever they are called.
class StationEventWatch {
 public:
  std::optional<StationEventRun> Note(const JournalRow& row);

 private:
  bool lost_ = false;
};

// At most one run a window (a minute) for each kind. An event whose kind
// ran less than a window ago is held: the latest held stands for all of
// them, and runs once the window has passed since that kind's last run,
// with the count of the events held (so that the last word the command
// heard is never older than a minute: a line lost again a few seconds
// after it came back is told, a minute late, not dropped). No clock of its
// own: the caller says what time it is, and wakes up at NextDue().
class StationEventLimit {
 public:
  using Time = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::seconds kWindow{60};

  // An event at `now`: the run to start now, if any (else it is held).
  [[nodiscard]] std::optional<StationEventRun> Note(StationEventRun event, Time now);
  // The held events whose window has ended by `now`, to run now.
  [[nodiscard]] std::vector<StationEventRun> Due(Time now);
  // When the next held event is due, if any is held.
  [[nodiscard]] std::optional<Time> NextDue() const;

 private:
  struct Kind {
    std::optional<Time> last_run;
    std::optional<StationEventRun> held;
    std::uint64_t held_count = 0;
  };
  std::array<Kind, kStationEventKinds> kinds_{};
};

// The words of an --on-event command: separated by blanks (spaces and
// tabs); a part in double quotes keeps its blanks, and the quotes go
// ("/usr/bin/mail -s \"corvexd alert\" ops@example.org" is four words, the
// third `corvexd alert`); no other character is special (no $, no
// backslash, no globbing: there is no shell). Nothing, with `error` set,
// when a quote is not closed or there is no word at all.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view command,
                                                          std::string& error);

}  // namespace corvex
