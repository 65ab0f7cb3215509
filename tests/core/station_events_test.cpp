// The events corvexd hands to its --on-event command: which rows are
// events, at most one run a minute for each kind (the clock given by the
// test), and how the command's text is split into words without a shell.

#include "core/station/station_events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace corvex {
namespace {

using std::chrono::seconds;

TEST(StationEvents, RowsThatAreEvents) {
  JournalRow transaction;
  transaction.kind = JournalKind::kTransaction;
  transaction.what = "line lost";  // a transaction never is one, whatever its name
  JournalRow write;
  write.kind = JournalKind::kWrite;
  write.what = "drift found";
  struct Step {
    JournalRow row;
    std::optional<StationEvent> event;
  };
  const Step steps[] = {
      {EventRow("service start", "corvexd 1.0.8"), std::nullopt},
      // The first open is the start, not the line coming back.
      {EventRow("line open", "/dev/ttyUSB0 at 9600 baud"), std::nullopt},
      {EventRow("line lost", "the device went away"), StationEvent::kLineLost},
      {transaction, std::nullopt},
      {write, std::nullopt},
      {EventRow("line open", "/dev/ttyUSB0 at 9600 baud"), StationEvent::kLineBack},
      {EventRow("line open", "/dev/ttyUSB0 at 9600 baud"), std::nullopt},
      {EventRow("drift found", "3 items"), StationEvent::kDriftFound},
      {EventRow("drift repaired", "3 items"), StationEvent::kDriftRepaired},
      {EventRow("memory reset", "factory values"), StationEvent::kMemoryReset},
      {EventRow("verify failed", "no answer"), StationEvent::kVerifyFailed},
      {EventRow("Drift found", "case matters"), std::nullopt},
      {EventRow("service stop", "SIGTERM or SIGINT"), std::nullopt},
  };
  StationEventWatch watch;
  for (const Step& step : steps) {
    const std::optional<StationEventRun> run = watch.Note(step.row);
    ASSERT_EQ(run.has_value(), step.event.has_value()) << step.row.what;
    if (!run) continue;
    EXPECT_EQ(run->kind, *step.event) << step.row.what;
    EXPECT_EQ(run->detail, step.row.result) << step.row.what;
  }
}

TEST(StationEvents, NamesAreThoseOfTheEnvironment) {
  const std::vector<std::string> names = {
      StationEventName(StationEvent::kLineLost),    StationEventName(StationEvent::kLineBack),
      StationEventName(StationEvent::kDriftFound),  StationEventName(StationEvent::kDriftRepaired),
      StationEventName(StationEvent::kMemoryReset), StationEventName(StationEvent::kVerifyFailed),
      StationEventName(StationEvent::kJournalError)};
  EXPECT_EQ(names,
            (std::vector<std::string>{"line-lost", "line-back", "drift-found", "drift-repaired",
                                      "memory-reset", "verify-failed", "journal-error"}));
}

// At most one run a minute for each kind: the events in between are held,
// and the last of them runs with their count once the minute is over.
TEST(StationEvents, OneRunAMinuteForEachKind) {
  const StationEventLimit::Time t0{};
  struct Step {
    int at;  // seconds from t0
    StationEvent kind;
    const char* detail;
    bool runs_now;
    std::uint64_t suppressed;  // of the run, when it runs now
  };
  const Step steps[] = {
      {0, StationEvent::kLineLost, "lost 1", true, 0},
      {1, StationEvent::kLineBack, "back 1", true, 0},  // another kind has its own minute
      {20, StationEvent::kLineLost, "lost 2", false, 0},
      {40, StationEvent::kLineLost, "lost 3", false, 0},
  };
  StationEventLimit limit;
  for (const Step& step : steps) {
    const std::optional<StationEventRun> run =
        limit.Note({step.kind, step.detail, "T", 0}, t0 + seconds(step.at));
    ASSERT_EQ(run.has_value(), step.runs_now) << step.detail;
    if (run) {
      EXPECT_EQ(run->detail, step.detail);
      EXPECT_EQ(run->suppressed, step.suppressed) << step.detail;
    }
  }
  ASSERT_EQ(limit.NextDue(), t0 + seconds(60));
  EXPECT_TRUE(limit.Due(t0 + seconds(59)).empty());
  // The minute since "lost 1" is over: the last held one runs, counting both.
  EXPECT_EQ(limit.Due(t0 + seconds(60)),
            (std::vector<StationEventRun>{{StationEvent::kLineLost, "lost 3", "T", 2}}));
  EXPECT_EQ(limit.NextDue(), std::nullopt);
  // That run starts a minute of its own.
  EXPECT_EQ(limit.Note({StationEvent::kLineLost, "lost 4", "T", 0}, t0 + seconds(90)),
            std::nullopt);
  EXPECT_EQ(limit.NextDue(), t0 + seconds(120));
  // A wake-up that came late: the next event is told with the held one counted.
  EXPECT_EQ(limit.Note({StationEvent::kLineLost, "lost 5", "T", 0}, t0 + seconds(200)),
            (StationEventRun{StationEvent::kLineLost, "lost 5", "T", 1}));
  EXPECT_TRUE(limit.Due(t0 + seconds(300)).empty());
  // A quiet minute: the next one runs at once, nothing suppressed.
  EXPECT_EQ(limit.Note({StationEvent::kLineLost, "lost 6", "T", 0}, t0 + seconds(400)),
            (StationEventRun{StationEvent::kLineLost, "lost 6", "T", 0}));
}

TEST(StationEvents, CommandWordsWithoutAShell) {
  struct Case {
    const char* command;
    std::optional<std::vector<std::string>> words;
  };
  using Words = std::vector<std::string>;
  const Case cases[] = {
      {"/usr/local/bin/alert", Words{"/usr/local/bin/alert"}},
      {"  mail\t-s  alert   ops@example.org ", Words{"mail", "-s", "alert", "ops@example.org"}},
      {"mail -s \"corvexd alert\" ops", Words{"mail", "-s", "corvexd alert", "ops"}},
      {"a\"b c\"d", Words{"ab cd"}},
      {"notify \"\" end", Words{"notify", "", "end"}},
      {"echo $HOME `id` *.txt 'a b' \\x",
       Words{"echo", "$HOME", "`id`", "*.txt", "'a", "b'", "\\x"}},
      {"mail \"unclosed", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"\"\" arg", std::nullopt},  // an empty program
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<std::vector<std::string>> words = SplitCommandWords(c.command, error);
    EXPECT_EQ(words, c.words) << c.command;
    EXPECT_EQ(error.empty(), words.has_value()) << c.command;
  }
}

}  // namespace
}  // namespace corvex
