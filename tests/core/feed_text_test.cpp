// The feed's text step (message -> fields -> template -> entry text) and its
// send rules, with time given by the test.

#include "cli/feed/feed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/feed/feed_schedule.h"

namespace corvex::feed {
namespace {

TEST(FeedText, MessagesThroughTheTemplate) {
  struct Case {
    std::string raw;
    std::string tmpl;
    std::string expected;  // Windows-1252
  };
  const std::vector<Case> cases = {
      {"Artist - Title", "{line}", "Artist - Title"},
      {"Artist - Title", "{title} by {artist}", "Title by Artist"},
      {"  \tTrimmed \r\n", "{line}", "Trimmed"},
      {"\n\nfirst\nsecond", "{line}", "first"},
      {"artist=Queen;title=Bohemian Rhapsody", "{title} ({artist})", "Bohemian Rhapsody (Queen)"},
      {"artist=A\ntitle=B\nalbum=C", "{album}: {line}", "C: A - B"},
      {R"({"Artist":"Nena","title":"99 Luftballons","year":1983})", "{title} {year} {artist}",
       "99 Luftballons 1983 Nena"},
      {R"({"title":"T\u00e9l\u00e9","x":{"nested":[1,2,{"a":"b"}]}})", "{title}", "T\xE9l\xE9"},
      // A field the message lacks, or leaves empty, gives {line}.
      {"Artist - Title", "{album}", "Artist - Title"},
      {"artist=;title=T", "{artist}", "T"},
      {"just a line", "{title}", "just a line"},
      {"a=b", "{{x}} {a}", "{x} b"},
      // Control characters dropped, UTF-8 carried to Windows-1252, what it
      // lacks as "?", invalid bytes as "?".
      {"Caf\xC3\xA9\x01 \xE2\x86\x92 \xFF end", "{line}", "Caf\xE9 ? ? end"},
      {"x\x7F\xC2\x85y", "{line}", "xy"},
      // A line with "=" that is no key=value pair is a plain line.
      {"1 + 1 = 2", "{line}", "1 + 1 = 2"},
      // Invalid JSON is no text at all.
      {"{\"title\": \"unterminated", "{line}", ""},
      {"{\"a\":1,}", "{line}", ""},
      {std::string(100, '['), "{line}", std::string(64, '[')},
      {"{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", "{line}", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryTextOf(c.raw, c.tmpl, WireCharset::kWindows1252), c.expected)
        << c.raw << " | " << c.tmpl;
  }
}

TEST(FeedText, CutAtAWordBoundaryToWhatTheEntryCarries) {
  const std::string words =
      "Wolfgang Amadeus Mozart - Eine kleine Nachtmusik, Serenade G major KV 525";
  const std::string cut = ToEntryText(words, WireCharset::kWindows1252);
  EXPECT_EQ(cut, "Wolfgang Amadeus Mozart - Eine kleine Nachtmusik, Serenade G");
  EXPECT_LE(cut.size(), 64u);
  // One word longer than the entry is cut hard.
  EXPECT_EQ(ToEntryText(std::string(80, 'x'), WireCharset::kWindows1252), std::string(64, 'x'));
  // Exactly 64 stays whole; a cut right before a blank keeps the word.
  EXPECT_EQ(ToEntryText(std::string(64, 'y'), WireCharset::kWindows1252), std::string(64, 'y'));
  EXPECT_EQ(ToEntryText(std::string(64, 'y') + " z", WireCharset::kWindows1252),
            std::string(64, 'y'));
  // Under the receivers' set an ellipsis travels as three bytes: the cut
  // counts what travels.
  const std::string dots = std::string(61, 'a') + " \xE2\x80\xA6 b";
  EXPECT_EQ(ToEntryText(dots, WireCharset::kRds), std::string(61, 'a'));
  EXPECT_EQ(ToEntryText(dots, WireCharset::kWindows1252), std::string(61, 'a') + " \x85");
}

TEST(FeedText, LongLinesAreCutAndTheBufferStaysBounded) {
  LineSplitter lines;
  std::vector<std::string> got;
  const auto keep = [&](std::string_view line) { got.emplace_back(line); };
  const std::string huge(3 * kMaxMessageBytes, 'g');
  lines.Feed("one\r\ntw", keep);
  lines.Feed("o\n" + huge, keep);
  EXPECT_LE(lines.buffered(), kMaxMessageBytes);
  lines.Feed("tail\nlast", keep);
  lines.Finish(keep);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], "one");
  EXPECT_EQ(got[1], "two");
  EXPECT_EQ(got[2], std::string(kMaxMessageBytes, 'g'));
  EXPECT_EQ(got[3], "last");
}

ScheduleSettings Timing(double min_interval) {
  ScheduleSettings settings;
  settings.min_interval = min_interval;
  return settings;
}

TEST(FeedSchedule, SameTextTwiceSendsOnce) {
  FeedSchedule schedule(Timing(2), 0);
  EXPECT_EQ(schedule.Offer("A", 0), Offered::kNew);
  ASSERT_EQ(schedule.Due(0), std::optional<std::string>("A"));
  schedule.Sent("A", 0.1);
  EXPECT_EQ(schedule.Offer("A", 5), Offered::kUnchanged);
  EXPECT_EQ(schedule.Due(5), std::nullopt);
  EXPECT_EQ(schedule.NextWake(), std::nullopt);
}

TEST(FeedSchedule, MinIntervalCoalescesToTheLatestText) {
  FeedSchedule schedule(Timing(2), 0);
  schedule.Offer("A", 0);
  ASSERT_EQ(schedule.Due(0), std::optional<std::string>("A"));
  schedule.Sent("A", 0.1);
  schedule.Offer("B", 0.5);
  schedule.Offer("C", 1.0);
  EXPECT_EQ(schedule.Due(1.0), std::nullopt);
  EXPECT_EQ(schedule.NextWake(), std::optional<double>(2.0));
  EXPECT_EQ(schedule.Due(1.99), std::nullopt);
  ASSERT_EQ(schedule.Due(2.0), std::optional<std::string>("C"));
  schedule.Sent("C", 2.1);
  // Back to what the encoder holds: nothing to send.
  schedule.Offer("B", 2.5);
  schedule.Offer("C", 2.6);
  EXPECT_EQ(schedule.Due(10), std::nullopt);
}

TEST(FeedSchedule, FailuresBackOffDoublingToThirtySecondsWithTheLatestText) {
  FeedSchedule schedule(Timing(0), 0);
  schedule.Offer("A", 0);
  double now = 0;
  const std::vector<double> waits = {1, 2, 4, 8, 16, 30, 30};
  for (double wait : waits) {
    ASSERT_TRUE(schedule.Due(now).has_value());
    EXPECT_EQ(schedule.Failed(now), wait);
    EXPECT_EQ(schedule.Due(now + wait - 0.01), std::nullopt);
    now += wait;
  }
  schedule.Offer("B", now - 1);  // arrives during the back-off
  ASSERT_EQ(schedule.Due(now), std::optional<std::string>("B"));
  schedule.Sent("B", now);
  schedule.Offer("C", now + 1);
  ASSERT_TRUE(schedule.Due(now + 1).has_value());
  EXPECT_EQ(schedule.Failed(now + 1), 1) << "a success starts the back-off anew";
}

TEST(FeedSchedule, FallbackOnceAfterTheStaleTime) {
  ScheduleSettings settings = Timing(0);
  settings.fallback = "Slogan";
  settings.stale_after = 60;
  FeedSchedule schedule(settings, 0);
  // Counted from the start while no message has come.
  EXPECT_EQ(schedule.NextWake(), std::optional<double>(60));
  EXPECT_EQ(schedule.Due(59), std::nullopt);
  ASSERT_EQ(schedule.Due(60), std::optional<std::string>("Slogan"));
  schedule.Sent("Slogan", 60);
  EXPECT_EQ(schedule.Due(500), std::nullopt) << "sent once";
  schedule.Offer("Song", 600);
  ASSERT_EQ(schedule.Due(600), std::optional<std::string>("Song"));
  schedule.Sent("Song", 600);
  EXPECT_EQ(schedule.Due(659), std::nullopt);
  ASSERT_EQ(schedule.Due(660), std::optional<std::string>("Slogan"));
}

}  // namespace
}  // namespace corvex::feed
