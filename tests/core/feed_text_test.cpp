// The feed's text step (message -> fields -> template -> entry text) and its
// send rules, with time given by the test.

#include "cli/feed/feed_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/feed/feed_schedule.h"
#include "core/charset/charset.h"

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
      // Every field the template names missing or empty: {line}.
      {"Artist - Title", "{album}", "Artist - Title"},
      {"artist=;title=T", "{artist}", "T"},
      {"just a line", "{title}", "just a line"},
      {"just a line", "Now: {artist} - {title}", "just a line"},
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
      // Nothing but open brackets: a cut that keeps none open keeps nothing.
      {std::string(100, '['), "{line}", ""},
      {"{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", "{line}", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryTextOf(c.raw, c.tmpl, WireCharset::kWindows1252), c.expected)
        << c.raw << " | " << c.tmpl;
  }
}

// key=value: a ";" splits only before a key and "=", and a value may be
// quoted; anything that is not pairs throughout is a plain line.
TEST(FeedText, KeyValuePairs) {
  struct Case {
    std::string raw;
    std::map<std::string, std::string> expected;  // fields besides {line}
    std::string line;
  };
  const std::vector<Case> cases = {
      {"artist=AC/DC;title=Rock; Roll",
       {{"artist", "AC/DC"}, {"title", "Rock; Roll"}},
       "AC/DC - Rock; Roll"},
      {"title=a;b;artist=c", {{"title", "a;b"}, {"artist", "c"}}, "c - a;b"},
      {" artist = A ; title = B ;; ", {{"artist", "A"}, {"title", "B"}}, "A - B"},
      {R"(title="a;b=c";artist=X)", {{"title", "a;b=c"}, {"artist", "X"}}, "X - a;b=c"},
      {R"(title="say \"hi\" \\o/" ; type=song)",
       {{"title", R"(say "hi" \o/)"}, {"type", "song"}},
       R"(say "hi" \o/)"},
      // Not closed, or text after the closing quote: the quote is text.
      {R"(title="open;artist=B)", {{"title", "\"open"}, {"artist", "B"}}, "B - \"open"},
      {R"(title="Hello" World)", {{"title", "\"Hello\" World"}}, "\"Hello\" World"},
      {"title=x=y;a.b-c_d=1", {{"title", "x=y"}, {"a.b-c_d", "1"}}, "x=y"},
      {"Title=T\nARTIST=A;year=1999", {{"title", "T"}, {"artist", "A"}, {"year", "1999"}}, "A - T"},
      // Plain lines: no key first, or a line of no pairs.
      {"Rock; Roll=fun", {}, "Rock; Roll=fun"},
      {"artist=A\nsome text", {}, "artist=A"},
      {"bad key=1", {}, "bad key=1"},
  };
  for (const Case& c : cases) {
    Message message = ParseMessage(c.raw);
    EXPECT_EQ(message.fields["line"], c.line) << c.raw;
    message.fields.erase("line");
    if (c.expected.empty()) {
      message.fields.erase("artist");
      message.fields.erase("title");
    }
    EXPECT_EQ(message.fields, (Fields(c.expected.begin(), c.expected.end()))) << c.raw;
  }
}

// An empty part takes its separator with it; when every part is empty the
// message's line stands in.
TEST(FeedText, EmptyTemplatePartsDropTheirSeparators) {
  struct Case {
    std::string tmpl;
    Fields fields;
    std::string expected;
  };
  const Fields all = {{"line", "L"}, {"artist", "A"}, {"title", "T"}, {"album", "B"}};
  const Fields title_only = {{"line", "L"}, {"artist", ""}, {"title", "T"}};
  const Fields artist_only = {{"line", "L"}, {"artist", "A"}};
  const std::vector<Case> cases = {
      {"{artist} - {title}", all, "A - T"},
      {"{artist} - {title}", title_only, "T"},
      {"{artist} - {title}", artist_only, "A"},
      {"Now: {title} - {artist}", artist_only, "A"},
      {"Now: {title} - {artist}", title_only, "Now: T"},
      {"{title} by {artist}, {album}", {{"title", "T"}, {"album", "B"}}, "T, B"},
      {"{artist} - {title} ({album})", all, "A - T (B)"},
      {"{artist} - {title} ({album})", title_only, "T"},
      {"{artist} - {title} ({album})", {{"artist", "A"}, {"album", "B"}}, "A (B)"},
      {"<{artist}|{album}>", {{"album", " \x01 "}, {"line", "L"}}, "L"},
      {"{{{artist}}}", artist_only, "{A}"},
      {"no fields", all, "no fields"},
      {"{artist", all, "L"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RenderTemplate(c.tmpl, c.fields), c.expected) << c.tmpl;
  }
}

// The cut: at a word, never inside brackets, marked with "…" counted as it
// travels, a suffix kept whole after the mark.
TEST(FeedText, CutAtAWordWithBracketsClosedAndAMark) {
  struct Case {
    std::string text;  // UTF-8
    WireCharset charset;
    std::string suffix;
    std::string expected;  // Windows-1252
  };
  constexpr auto k1252 = WireCharset::kWindows1252;
  constexpr auto kRds = WireCharset::kRds;
  const std::string a61(61, 'a');
  const std::string words =
      "Wolfgang Amadeus Mozart - Eine kleine Nachtmusik, Serenade G major KV 525";
  const std::vector<Case> cases = {
      {words, k1252, "", "Wolfgang Amadeus Mozart - Eine kleine Nachtmusik, Serenade G\x85"},
      // Under the receivers' set the mark is "...": two bytes more.
      {std::string(60, 'a') + " bb cc", k1252, "", std::string(60, 'a') + " bb\x85"},
      {std::string(60, 'a') + " bb cc", kRds, "", std::string(60, 'a') + "\x85"},
      // One word longer than the entry is cut hard.
      {std::string(80, 'x'), k1252, "", std::string(63, 'x') + "\x85"},
      {std::string(80, 'x'), kRds, "", std::string(61, 'x') + "\x85"},
      // Exactly 64 is whole.
      {std::string(64, 'y'), k1252, "", std::string(64, 'y')},
      {std::string(64, 'y'), kRds, "", std::string(64, 'y')},
      // No room left for the mark before the blank: the word is cut hard.
      {std::string(64, 'y') + " z", k1252, "", std::string(63, 'y') + "\x85"},
      {"Short", k1252, " | Velmora FM", "Short | Velmora FM"},
      // An open bracket at the cut: the cut goes before it.
      {"Artist - Title of the Song (feat. Somebody With A Very Long Name Indeed)", k1252, "",
       "Artist - Title of the Song\x85"},
      {"A [b (c) d] e (f {g h i j k l m n o p q r s t u v w x y z 1 2 3 4 5 6 7 8 9})", k1252, "",
       "A [b (c) d] e\x85"},
      // A text that opens with the bracket keeps its words, not the bracket.
      {"(Live at the Very Long Named Concert Hall of the City of Somewhere Far)", k1252, "",
       "Live at the Very Long Named Concert Hall of the City of\x85"},
      // A separator left hanging goes too.
      {a61 + " - bbbbbbbbbb", k1252, "", a61 + "\x85"},
      // An ellipsis in the text itself counts as it travels too.
      {a61 + " \xE2\x80\xA6 b", kRds, "", a61 + "\x85"},
      {a61 + " \xE2\x80\xA6 b", k1252, "", a61 + " \x85\x85"},
      // The suffix stays whole after the mark; one that leaves no room is text.
      {words, k1252, " | Velmora FM",
       "Wolfgang Amadeus Mozart - Eine kleine Nachtmusik\x85 | Velmora FM"},
      {words + "!", kRds, " | Velmora FM ~",
       "Wolfgang Amadeus Mozart - Eine kleine\x85 | Velmora FM ~"},
      {"Song", k1252, std::string(70, 's'), "Song" + std::string(59, 's') + "\x85"},
  };
  for (const Case& c : cases) {
    const std::string text = ToEntryText(c.text, c.charset, c.suffix);
    EXPECT_EQ(text, c.expected) << c.text << " | " << c.suffix;
    EXPECT_LE(ToWire(text, c.charset).size(), 64u) << c.text;
  }
}

TEST(FeedText, CutWordsCountsCharactersAndTheGivenMark) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string mark;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Ünïcödé wörds göne", 14, "\xE2\x80\xA6", "Ünïcödé wörds…"},
      {"Ünïcödé wörds göne", 13, "\xE2\x80\xA6", "Ünïcödé…"},
      {"Ünïcödé wörds göne", 18, "...", "Ünïcödé wörds göne"},
      {"Title (Extended Mix)", 15, " [..]", "Title [..]"},
      {"abc def", 3, "...", "abc"},  // no room for the mark: cut without it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutWords(c.text, c.max, c.mark), c.expected) << c.text << " / " << c.max;
  }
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
  EXPECT_TRUE(schedule.fallback_due());
  schedule.Sent("Slogan", 60);
  EXPECT_EQ(schedule.Due(500), std::nullopt) << "sent once";
  schedule.Offer("Song", 600);
  ASSERT_EQ(schedule.Due(600), std::optional<std::string>("Song"));
  EXPECT_FALSE(schedule.fallback_due());
  schedule.Sent("Song", 600);
  EXPECT_EQ(schedule.Due(659), std::nullopt);
  ASSERT_EQ(schedule.Due(660), std::optional<std::string>("Slogan"));
}

}  // namespace
}  // namespace corvex::feed
