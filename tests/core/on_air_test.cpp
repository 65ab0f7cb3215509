// What goes on air, from a fixed clock: the page on air (schedule, page last
// made active, page 1), now and next at the edges of slots and of the week,
// the play-out of PS segments and RadioText entries, the receiver's frame,
// and the findings that `lint` lists.

#include "core/onair/on_air.h"

#include <gtest/gtest.h>

#include <string>

namespace corvex {
namespace {

std::string W(std::string_view utf8) { return Utf8ToWindows1252(utf8).value(); }

LocalDateTime At(int weekday, int hour, int minute) {
  LocalDateTime t;
  t.weekday = weekday;
  t.hour = hour;
  t.minute = minute;
  return t;
}

constexpr int kMonday = 1, kTuesday = 2, kSunday = 7;

void Schedule(EncoderConfig& config, int day, int hour, const char* page, const char* enabled) {
  config.schedule.days[day].At(hour + 1, Col(ScheduleColumn::kPage)) = page;
  config.schedule.days[day].At(hour + 1, Col(ScheduleColumn::kEnabled)) = enabled;
}

// Monday 08:00 and 09:00 play page 3, Monday 10:00 page 4; Sunday 23:00
// page 5 (day 6, hour 23); Tuesday 12:00 has a Page that is no page number.
EncoderConfig WeekFixture() {
  EncoderConfig config;
  Schedule(config, 0, 8, "3", "Yes");
  Schedule(config, 0, 9, "3", "Yes");
  Schedule(config, 0, 10, "4", "Yes");
  Schedule(config, 0, 11, "7", "No");
  Schedule(config, 1, 12, "11", "Yes");
  Schedule(config, 6, 23, "5", "Yes");
  return config;
}

TEST(PageOnAir, ScheduleThenActivePageThenPageOne) {
  const EncoderConfig config = WeekFixture();
  struct Case {
    const char* name;
    WeekSlot slot;
    std::optional<int> active;
    PageOnAir expected;
  };
  const Case cases[] = {
      {"enabled slot", {0, 8}, std::nullopt, {2, OnAirSource::kSchedule}},
      {"enabled slot wins over the active page", {0, 10}, 6, {3, OnAirSource::kSchedule}},
      {"slot not enabled: the active page", {0, 11}, 6, {6, OnAirSource::kActivePage}},
      {"slot not enabled, none made active: page 1",
       {0, 11},
       std::nullopt,
       {0, OnAirSource::kFirstPage}},
      {"a Page that is no page number plays nothing of the schedule",
       {1, 12},
       std::nullopt,
       {0, OnAirSource::kFirstPage}},
      {"last hour of the week", {6, 23}, 1, {4, OnAirSource::kSchedule}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageOnAirAt(config, c.active, c.slot), c.expected) << c.name;
  }
}

TEST(NowNext, AtTheEdgesOfSlotsAndOfTheWeek) {
  const EncoderConfig config = WeekFixture();
  struct Case {
    LocalDateTime now;
    std::optional<int> active;
    std::string text;
    WeekSlot slot;
  };
  const Case cases[] = {
      {At(kMonday, 7, 59), std::nullopt, "On air now: page 1 until 08:00, then page 3", {0, 7}},
      {At(kMonday, 8, 0), std::nullopt, "On air now: page 3 until 10:00, then page 4", {0, 8}},
      {At(kMonday, 9, 59), std::nullopt, "On air now: page 3 until 10:00, then page 4", {0, 9}},
      {At(kMonday, 10, 30), std::nullopt, "On air now: page 4 until 11:00, then page 1", {0, 10}},
      {At(kMonday, 10, 30), 3, "On air now: page 4 until Sunday 23:00, then page 5", {0, 10}},
      {At(kTuesday, 0, 0),
       std::nullopt,
       "On air now: page 1 until Sunday 23:00, then page 5",
       {1, 0}},
      {At(kSunday, 23, 59),
       std::nullopt,
       "On air now: page 5 until Monday 00:00, then page 1",
       {6, 23}},
  };
  for (const Case& c : cases) {
    const NowNext now_next = NowAndNext(config, c.active, c.now);
    EXPECT_EQ(NowNextText(now_next), c.text);
    EXPECT_EQ(now_next.slot, c.slot) << c.text;
  }
  const NowNext last = NowAndNext(config, std::nullopt, At(kSunday, 23, 59));
  EXPECT_TRUE(last.slot_enabled);
  ASSERT_TRUE(last.next.has_value());
  EXPECT_EQ(last.next->at, (WeekSlot{0, 0}));

  // Nothing enabled: one page all week, no change to wait for.
  const NowNext quiet = NowAndNext(EncoderConfig{}, 2, At(kMonday, 12, 0));
  EXPECT_EQ(NowNextText(quiet), "On air now: page 3 all week");
  EXPECT_FALSE(quiet.next.has_value());
  EXPECT_FALSE(quiet.slot_enabled);
}

TEST(Playout, PsSegmentsInTurnForTheLoopDelay) {
  EncoderConfig config;
  config.ps.Segment(4, 0) = "ONE";
  config.ps.Segment(4, 2) = "THREE";
  config.ps.Segment(4, 15) = "        ";  // blanks: in use
  config.ps.loop_delay[4] = 3;
  struct Case {
    std::int64_t elapsed_ms;
    PlayoutStep step;
  };
  const Case cases[] = {
      {0, {0, 3000}},
      {2999, {0, 1}},
      {3000, {2, 3000}},
      {8999, {15, 1}},
      {9000, {0, 3000}},  // the page starts again
      {9000 * 100 + 4500, {2, 1500}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PsStepAt(config, 4, c.elapsed_ms), c.step) << c.elapsed_ms;
  }
  EXPECT_EQ(SegmentsInUse(config, 4), (std::vector<int>{0, 2, 15}));

  // One segment never changes; a page without one shows nothing.
  config.ps.Segment(5, 7) = "ALONE";
  EXPECT_EQ(PsStepAt(config, 5, 123'456), (PlayoutStep{7, 0}));
  EXPECT_EQ(PsStepAt(config, 6, 0), (PlayoutStep{}));
  // A delay the list cannot show plays as 1 s, as it is sent.
  config.ps.loop_delay[4] = 0;
  EXPECT_EQ(PsStepAt(config, 4, 1500), (PlayoutStep{2, 500}));
}

TEST(Playout, RadioTextEntriesEachForItsTime) {
  EncoderConfig config;
  auto& grid = config.radiotext.grid;
  const auto set = [&](int entry, const char* time, const char* text) {
    grid.At(entry + 1, Col(RadioTextColumn::kTime)) = time;
    grid.At(entry + 1, Col(RadioTextColumn::kText)) = text;
  };
  set(0, "5", "first");
  set(1, "00", "not in use");
  set(2, "x7", "no number");
  set(3, "07", "second");
  set(4, "20", "");  // no text: not in use
  EXPECT_EQ(EntriesInUse(config), (std::vector<int>{0, 3}));
  struct Case {
    std::int64_t elapsed_ms;
    PlayoutStep step;
  };
  const Case cases[] = {
      {0, {0, 5000}}, {4999, {0, 1}}, {5000, {3, 7000}}, {11999, {3, 1}}, {12000, {0, 5000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RadioTextStepAt(config, c.elapsed_ms), c.step) << c.elapsed_ms;
  }
}

TEST(ReceiverClock, TimeWithOffsetAcrossDayMonthAndYear) {
  struct Case {
    const char* time;
    const char* date;
    int offset_index;
    std::int64_t elapsed_s;
    std::optional<std::string> shown;
  };
  const Case cases[] = {
      {"09:07", "05/03/26", 24, 0, "09:07 05/03/26"},
      {"09:07", "05/03/26", 26, 0, "10:07 05/03/26"},  // +1 h
      {"09:07", "05/03/26", 23, 0, "08:37 05/03/26"},  // -0.5 h
      {"23:30", "31/12/26", 26, 0, "00:30 01/01/27"},
      {"00:10", "01/03/24", 22, 0, "23:10 29/02/24"},   // leap year
      {"23:59", "28/02/25", 24, 61, "00:00 01/03/25"},  // the clock runs on
      {"24:00", "05/03/26", 24, 0, std::nullopt},
      {"09:07", "30/02/26", 24, 0, std::nullopt},
      {"9:07", "05/03/26", 24, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    ClockSettings clock;
    clock.rds_time = c.time;
    clock.rds_date = c.date;
    clock.ct_offset_index = c.offset_index;
    EXPECT_EQ(ReceiverClock(clock, c.elapsed_s), c.shown) << c.time << " " << c.date;
  }
}

TEST(ReceiverFrame, WhatARadioDisplays) {
  EncoderConfig config = WeekFixture();
  config.ps.Segment(2, 0) = W("Café");
  config.ps.Segment(2, 1) = "RADIO";
  config.ps.loop_delay[2] = 4;
  config.radiotext.grid.At(1, Col(RadioTextColumn::kTime)) = "10";
  config.radiotext.grid.At(1, Col(RadioTextColumn::kText)) = W("Grüße – €5");
  config.radiotext_enable = true;
  config.basic.program_type = 10;
  config.basic.traffic_program = CheckState::kChecked;
  config.basic.music_speech = 1;
  config.clock_enable = true;
  config.clock.rds_time = "08:15";
  config.clock.rds_date = "09/03/26";

  const ReceiverFrame plain =
      ReceiverFrameAt(config, std::nullopt, At(kMonday, 8, 15), 1000, PreviewSettings{});
  EXPECT_EQ(plain.page, (PageOnAir{2, OnAirSource::kSchedule}));
  EXPECT_EQ(plain.segment, 0);
  EXPECT_EQ(plain.ps, "CafŊ    ");
  EXPECT_EQ(plain.entry, 0);
  EXPECT_EQ(plain.radiotext, "Grśŀe ô á5");
  EXPECT_EQ(plain.program_type, "Pop Music");
  EXPECT_TRUE(plain.traffic_program);
  EXPECT_FALSE(plain.traffic_announcement);
  EXPECT_FALSE(plain.music);
  EXPECT_EQ(plain.clock, "08:15 09/03/26");
  EXPECT_EQ(plain.until_next_ms, 3000);

  const ReceiverFrame rds = ReceiverFrameAt(config, std::nullopt, At(kMonday, 8, 15), 4000,
                                            {WireCharset::kRds, PtyNames::kRbds});
  EXPECT_EQ(rds.segment, 1);
  EXPECT_EQ(rds.ps, "RADIO   ");
  EXPECT_EQ(rds.radiotext, "Grüße - €5");
  EXPECT_EQ(rds.program_type, "Country");

  // With the RadioText switch and the clock off, neither is shown; a page
  // without segments shows eight blanks.
  config.radiotext_enable = false;
  config.clock_enable = false;
  const ReceiverFrame off =
      ReceiverFrameAt(config, std::nullopt, At(kTuesday, 8, 0), 0, PreviewSettings{});
  EXPECT_EQ(off.page, (PageOnAir{0, OnAirSource::kFirstPage}));
  EXPECT_EQ(off.segment, std::nullopt);
  EXPECT_EQ(off.ps, "        ");
  EXPECT_EQ(off.entry, std::nullopt);
  EXPECT_EQ(off.radiotext, "");
  EXPECT_EQ(off.clock, std::nullopt);
  EXPECT_EQ(off.until_next_ms, 0);
}

TEST(ProgramTypeNames, RdsAndRbdsLists) {
  struct Case {
    int code;
    const char* rds;
    const char* rbds;
  };
  const Case cases[] = {{0, "None", "None"},
                        {1, "News", "News"},
                        {2, "Current Affairs", "Information"},
                        {4, "Sport", "Talk"},
                        {14, "Serious Classical", "Jazz"},
                        {29, "Documentary", "Weather"},
                        {30, "Alarm Test", "Emergency Test"},
                        {31, "Alarm", "Emergency"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(ProgramTypeName(c.code, PtyNames::kRds), c.rds) << c.code;
    EXPECT_STREQ(ProgramTypeName(c.code, PtyNames::kRbds), c.rbds) << c.code;
  }
  EXPECT_STREQ(ProgramTypeName(32, PtyNames::kRds), "");
}

// One of each finding, in the order lint lists them.
TEST(Findings, TextsShownOtherwiseThenOnAirWarnings) {
  EncoderConfig config;
  config.ps.Segment(0, 2) = W("Café");
  config.ps.Segment(0, 3) = "PLAIN";
  config.ps.loop_delay[0] = 1;          // two segments every second: too fast
  config.ps.Segment(1, 0) = W("It’s");  // page 2: one segment, delay 1 is fine
  config.ps.loop_delay[1] = 1;
  auto& rt = config.radiotext.grid;
  rt.At(5, Col(RadioTextColumn::kTime)) = "00";
  rt.At(5, Col(RadioTextColumn::kText)) = "Hello";
  rt.At(6, Col(RadioTextColumn::kTime)) = "ab";
  rt.At(6, Col(RadioTextColumn::kText)) = W("Grüße");
  rt.At(7, Col(RadioTextColumn::kTime)) = "";  // no text: nothing to say
  Schedule(config, 2, 6, "9", "Yes");          // Wednesday 06:00: page 9 is empty
  Schedule(config, 2, 7, "1", "Yes");

  std::vector<std::string> lines;
  for (const Finding& f :
       LintFindings(config, WireCharset::kWindows1252, std::nullopt, At(kTuesday, 9, 0))) {
    lines.push_back(f.Line());
  }
  const std::vector<std::string> want{
      "PSN page 1 segment 3: \"Café\" shows as \"CafŊ\"",
      "PSN page 2 segment 1: \"It’s\" shows as \"Itês\"",
      "Radiotext entry 6: \"Grüße\" shows as \"Grśŀe\"",
      "PSN page 1: 2 segments change every 1 s; a loop delay of 2 s or more is easier to read on a "
      "radio",
      "Schedule Wednesday 06:00: page 9 has no segment in use",
      "Radiotext entry 5: \"Hello\" has time \"00\", not broadcast",
      "Radiotext entry 6: \"Grüße\" has time that is not a number: \"ab\", not broadcast",
  };
  EXPECT_EQ(lines, want);

  // Under rds only the characters without a code remain; at a time the
  // empty page 9 is on air, that is named too.
  lines.clear();
  for (const Finding& f : LintFindings(config, WireCharset::kRds, std::nullopt, At(3, 6, 30))) {
    if (f.kind == Finding::Kind::kShownDifferently || f.kind == Finding::Kind::kEmptyPageOnAir) {
      lines.push_back(f.Line());
    }
  }
  const std::vector<std::string> want_rds{
      "PSN page 2 segment 1: \"It’s\" shows as \"It's\"",
      "PSN page 9: on air now (Wednesday 06:00) with an empty PS",
  };
  EXPECT_EQ(lines, want_rds);

  // A settings file of the start-up state has nothing to report but the
  // empty page 1 on air.
  const std::vector<Finding> fresh =
      LintFindings(EncoderConfig{}, WireCharset::kWindows1252, std::nullopt, At(kMonday, 0, 0));
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].Line(), "PSN page 1: on air now (Monday 00:00) with an empty PS");
}

// A file read from an encoder holds each RadioText padded with blanks to 64
// characters: the findings quote the message, not the padding, and an entry
// of blanks alone is no message left off the air.
TEST(Findings, QuoteRadioTextWithoutItsPadding) {
  EncoderConfig config;
  config.ps.Segment(0, 0) = "RADIO";
  auto& rt = config.radiotext.grid;
  const auto pad = [](std::string text) {
    text.resize(kRadioTextWidth, ' ');
    return text;
  };
  rt.At(1, Col(RadioTextColumn::kTime)) = "00";
  rt.At(1, Col(RadioTextColumn::kText)) = pad("Hello there");
  rt.At(2, Col(RadioTextColumn::kTime)) = "05";
  rt.At(2, Col(RadioTextColumn::kText)) = pad(W("Grüße  aus"));  // inner blanks stay
  rt.At(3, Col(RadioTextColumn::kTime)) = "00";
  rt.At(3, Col(RadioTextColumn::kText)) = pad("");
  rt.At(4, Col(RadioTextColumn::kTime)) = "00";
  rt.At(4, Col(RadioTextColumn::kText)) = "  Indented";  // leading blanks are the text's

  std::vector<std::string> lines;
  for (const Finding& f :
       LintFindings(config, WireCharset::kWindows1252, std::nullopt, At(kMonday, 9, 0))) {
    lines.push_back(f.Line());
  }
  const std::vector<std::string> want{
      "Radiotext entry 2: \"Grüße  aus\" shows as \"Grśŀe  aus\"",
      "Radiotext entry 1: \"Hello there\" has time \"00\", not broadcast",
      "Radiotext entry 4: \"  Indented\" has time \"00\", not broadcast",
  };
  EXPECT_EQ(lines, want);
}

}  // namespace
}  // namespace corvex
