#include "core/log_limit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace corvex {
namespace {

// The log limit on a clock the test sets (the minute would be long to
// wait for): a first line at once, the rest in one line when the window
// ends or sooner when the next one comes late, a quiet window forgets
// the key, and keys beyond the bound share one.
TEST(LogLimit, OneLineAWindowPerKey) {
  using Line = LogLimit::Line;
  const auto at = [](int seconds) { return LogLimit::Time{} + std::chrono::seconds(seconds); };
  LogLimit limit(2, std::chrono::seconds(60), "other");
  struct Step {
    int seconds;
    const char* key;  // nullptr: the lines due then
    std::vector<Line> lines;
  };
  const Step steps[] = {
      {0, "a", {{"a", 1, true}}},
      {1, "a", {}},
      {10, "b", {{"b", 1, true}}},
      {20, "c", {{"other", 1, true}}},  // beyond two keys
      {21, "d", {}},                    // counted with c
      {59, "a", {}},
      {59, nullptr, {}},
      {60, nullptr, {{"a", 2, false}}},
      {80, nullptr, {{"other", 1, false}}},  // b held nothing back: forgotten
      {81, "b", {{"b", 1, true}}},
      {100, "a", {}},
      {125, "a", {{"a", 2, false}}},  // a window that ended with no wake-up yet
      {126, "e", {}},                 // the other key again
  };
  for (const Step& step : steps) {
    std::vector<Line> lines;
    if (step.key == nullptr) {
      lines = limit.Due(at(step.seconds));
    } else if (const std::optional<Line> line = limit.Note(step.key, at(step.seconds))) {
      lines.push_back(*line);
    }
    EXPECT_EQ(lines, step.lines) << step.seconds << " " << (step.key ? step.key : "due");
  }
  EXPECT_EQ(limit.NextDue(), at(140));  // the other key's window, from 80
  EXPECT_EQ(limit.Rest(), (std::vector<Line>{{"other", 1, false}}));
  EXPECT_EQ(limit.NextDue(), std::nullopt);
}

}  // namespace
}  // namespace corvex
