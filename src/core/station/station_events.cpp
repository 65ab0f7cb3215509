/*
 * Turns journal rows into events for the operator's command, limits how often each kind of event
 * runs, and splits the command's text into words. StationEventWatch::Note picks the rows that are
 * events and remembers whether the line was lost, so that a "line open" counts only after a loss.
 * Its events go to StationEventLimit::Note, which either passes each one on or holds it. The
 * caller later collects held events with Due, at the time NextDue gives.
 */
#include "core/station/station_events.h"

#include <utility>

namespace corvex {

const char* StationEventName(StationEvent event) {
  switch (event) {
    case StationEvent::kLineLost:
      return "line-lost";
    case StationEvent::kLineBack:
      return "line-back";
    case StationEvent::kDriftFound:
      return "drift-found";
    case StationEvent::kDriftRepaired:
      return "drift-repaired";
    case StationEvent::kMemoryReset:
      return "memory-reset";
    case StationEvent::kVerifyFailed:
      return "verify-failed";
    case StationEvent::kJournalError:
      return "journal-error";
  }
  // Reached only for a value outside the enum's cases, which falls back to the first name.
  return "line-lost";
}

std::optional<StationEventRun> StationEventWatch::Note(const JournalRow& row) {
  if (row.kind == JournalKind::kTransaction || row.kind == JournalKind::kWrite) return std::nullopt;
  const auto event = [&row](StationEvent kind) {
    // The row's result becomes the detail; the time is left empty and suppressed is 0.
    return std::optional<StationEventRun>(StationEventRun{kind, row.result, {}, 0});
  };
  if (row.what == "line lost") {
    lost_ = true;
    return event(StationEvent::kLineLost);
  }
  if (row.what == "line open") {
    // exchange reads and clears lost_ in one step, so a second "line open" with no new loss gives
    // nothing.
    if (!std::exchange(lost_, false)) return std::nullopt;
    return event(StationEvent::kLineBack);
  }
  if (row.what == "drift found") return event(StationEvent::kDriftFound);
  if (row.what == "drift repaired") return event(StationEvent::kDriftRepaired);
  if (row.what == "memory reset") return event(StationEvent::kMemoryReset);
  if (row.what == "verify failed") return event(StationEvent::kVerifyFailed);
  return std::nullopt;
}

std::optional<StationEventRun> StationEventLimit::Note(StationEventRun event, Time now) {
  // The event's enum value indexes kinds_, which has one slot for each of the seven kinds.
  Kind& kind = kinds_[static_cast<std::size_t>(event.kind)];
  // For example, if the kind last ran at 0 s, an event at 30 s is held, while one at 60 s runs.
  if (kind.last_run && now - *kind.last_run < kWindow) {
    kind.held = std::move(event);
    // Only the latest held event is kept, but the count covers every event held.
    ++kind.held_count;
    return std::nullopt;
  }
  // A held event whose wake-up did not come in time is told with this one.
  event.suppressed = std::exchange(kind.held_count, 0);
  kind.held.reset();
  kind.last_run = now;
  return event;
}

std::vector<StationEventRun> StationEventLimit::Due(Time now) {
  std::vector<StationEventRun> due;
  for (Kind& kind : kinds_) {
    // A kind is held only after a run has set last_run, so the dereference always finds a time.
    if (!kind.held || now - *kind.last_run < kWindow) continue;
    StationEventRun run = std::move(*kind.held);
    // For example, if three events were held during the window, one run goes out with suppressed
    // 3.
    run.suppressed = std::exchange(kind.held_count, 0);
    kind.held.reset();
    kind.last_run = now;
    due.push_back(std::move(run));
  }
  return due;
}

std::optional<StationEventLimit::Time> StationEventLimit::NextDue() const {
  std::optional<Time> next;
  for (const Kind& kind : kinds_) {
    if (!kind.held) continue;
    // Each held kind becomes due one window after its last run, and the earliest of these is
    // returned.
    const Time due = *kind.last_run + kWindow;
    if (!next || due < *next) next = due;
  }
  return next;
}

std::optional<std::vector<std::string>> SplitCommandWords(std::string_view command,
                                                          std::string& error) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  // Each quote toggles quoting without adding a character, so `a "b c"` gives `a` and `b c`.
  for (const char c : command) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;  // "" is an empty word of its own
    } else if (!quoted && (c == ' ' || c == '\t')) {
      // Several blanks in a row give no empty words, because in_word is already false.
      if (in_word) words.push_back(std::exchange(word, {}));
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (quoted) {
    error = "a double quote is not closed";
    return std::nullopt;
  }
  if (in_word) words.push_back(std::move(word));
  // `"" x` fails as well, because its first word is empty.
  if (words.empty() || words.front().empty()) {
    error = "names no program";
    return std::nullopt;
  }
  return words;
}

}  // namespace corvex
