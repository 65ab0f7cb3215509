#pragma once
// A log line that a client can cause as often as it likes (a refused token,
// a full listener or budget) is written at most once a window (a minute)
// per key (the client's address, the budget): the first at once, then one
// line with the count of the ones held back, when the window ends (for a
// program that wakes up for it), when the key's next event comes after it,
// or when the program stops. The keys held are bounded: beyond them the rest share one key, so
// that many addresses neither grow the map nor the log.
// No Qt and no clock of its own: the caller says what time it is.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvex {

class LogLimit {
 public:
  using Time = std::chrono::steady_clock::time_point;

  // A line to write: for `key`, standing for `count` events. `first`: the
  // key's first event after a quiet window, written as it happens (count 1);
  // otherwise the events held back since the key's last line.
  struct Line {
    std::string key;
    std::uint64_t count = 0;
    bool first = false;
    bool operator==(const Line&) const = default;
  };

  LogLimit(std::size_t max_keys, std::chrono::seconds window, std::string other_key)
      : max_keys_(max_keys), window_(window), other_key_(std::move(other_key)) {}

  // An event for `key` at `now`: the line to write now, if any.
  [[nodiscard]] std::optional<Line> Note(const std::string& key, Time now) {
    auto at = entries_.find(key);
    const bool full = entries_.size() - entries_.count(other_key_) >= max_keys_;
    if (at == entries_.end() && full) at = entries_.find(other_key_);
    if (at == entries_.end()) {
      const std::string& held = full ? other_key_ : key;
      entries_.emplace(held, Entry{now, 0});
      return Line{held, 1, true};
    }
    Entry& entry = at->second;
    ++entry.held;
    // A window that ended before its wake-up came is over all the same.
    if (now - entry.since >= window_) return Written(at->first, entry, now);
    return std::nullopt;
  }

  // The lines of the windows that have ended by `now`; a key whose window
  // held nothing back is forgotten, and its next event is a first again.
  [[nodiscard]] std::vector<Line> Due(Time now) {
    std::vector<Line> lines;
    for (auto at = entries_.begin(); at != entries_.end();) {
      Entry& entry = at->second;
      if (now - entry.since < window_) {
        ++at;
      } else if (entry.held == 0) {
        at = entries_.erase(at);
      } else {
        lines.push_back(Written(at->first, entry, now));
        ++at;
      }
    }
    return lines;
  }

  // Every count not yet written, for the feed's end; the keys are forgotten.
  [[nodiscard]] std::vector<Line> Rest() {
    std::vector<Line> lines;
    for (auto& [key, entry] : entries_) {
      if (entry.held > 0) lines.push_back(Line{key, entry.held, false});
    }
    entries_.clear();
    return lines;
  }

  // When the next window ends (for a wake-up), if any key is held.
  [[nodiscard]] std::optional<Time> NextDue() const {
    std::optional<Time> next;
    for (const auto& [key, entry] : entries_) {
      if (!next || entry.since + window_ < *next) next = entry.since + window_;
    }
    return next;
  }

 private:
  struct Entry {
    Time since;              // the key's last line
    std::uint64_t held = 0;  // events since then, not yet written
  };

  static Line Written(const std::string& key, Entry& entry, Time now) {
    Line line{key, entry.held, false};
    entry.since = now;
    entry.held = 0;
    return line;
  }

  std::size_t max_keys_;
  std::chrono::seconds window_;
  std::string other_key_;
  std::map<std::string, Entry> entries_;  // at most max_keys_ keys, and the other key
};

// "TEXT" for a key's first line, "TEXT (37 times in the last minute)" for
// the events held back since.
inline std::string CountedLine(const std::string& text, const LogLimit::Line& line) {
  if (line.first) return text;
  return text + " (" + std::to_string(line.count) + (line.count == 1 ? " time" : " times") +
         " in the last minute)";
}

}  // namespace corvex
