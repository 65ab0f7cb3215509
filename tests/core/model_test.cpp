// The settings model in the window: start-up values against Clear, the clock
// values and the Modify dialog's rules, PS page Clear, the two text
// generators and the per-page loop delay, RadioText Clear and the schedule
// rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/basic/basic_settings.h"
#include "core/clock/clock.h"
#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"
#include "fakes.h"

namespace corvex {
namespace {

using testing::FakeUi;

// Thursday 5 March 2026, 09:07: the PC clock of every test here.
constexpr LocalDateTime kNow{2026, 3, 5, 9, 7, 0, 4};

// A session where every field of the Basic tab and the clock differs from
// both its start-up and its After-Clear value.
Session EditedSession() {
  // Each field set below differs from both its start-up and its After-Clear value, so an equality
  // check after a Clear passes only if the Clear wrote that field.
  Session s;
  BasicSettings& b = s.config.basic;
  b.pi = "C201";
  b.program_type = 10;
  b.music_speech = 1;
  b.traffic_program = CheckState::kChecked;
  b.traffic_announce = true;
  b.stereo = b.artificial = b.compressed = b.dynamic = CheckState::kChecked;
  // std::array::fill writes "101.5" into every slot of the list, so a Clear that missed any single
  // slot would still differ from the defaults.
  b.af.fill("101.5");
  // The fields are, in order: time, date, the combined text (time, two blanks, date), the offset
  // index and the check state. The offset index is 30 rather than 24, so resetting it to 24 can be
  // seen.
  s.config.clock = ClockSettings{"12:34", "24/12/25", "12:34  24/12/25", 30, CheckState::kChecked};
  s.config.clock_enable = true;
  s.config.radiotext_enable = true;
  // The year 2030 differs from the 2026 of kNow, so a Clear or an update that puts the PC's date
  // back into the pickers shows up as a change.
  s.view.clock_dialog = ClockDialogState{2030, 6, 1, 12, 34};
  // Each page gets its own first-segment text and a loop delay of 10 + p. Page 4 therefore holds
  // 14, the value the generator tests expect to be replaced by 1.
  for (int p = 0; p < kPsPages; ++p) {
    s.config.ps.Segment(p, 0) = "PAGE" + std::to_string(p);
    s.config.ps.loop_delay[p] = static_cast<std::int16_t>(10 + p);
  }
  return s;
}

TEST(BasicSettings, StartUpShows2005AndClearShows1980) {
  Session start;
  // InitRDSClock only sets the clock, so the Basic fields compared next are still the
  // default-constructed ones.
  InitRDSClock(start, kNow);
  EXPECT_EQ(start.config.clock.rds_text, "00:00  01/01/05");
  EXPECT_EQ(start.config.basic, BasicSettings{});
  // 24 is the entry "0" in CtOffsetEntries: no offset at start-up.
  EXPECT_EQ(start.config.clock.ct_offset_index, 24);

  Session s = EditedSession();
  // The whole config is copied before the Clear, so the PS, schedule and RadioText tabs can be
  // compared afterwards.
  const EncoderConfig before = s.config;
  // After the Clear, rds_time is "00:00", so the dialog takes hour 0 and minute 0 from it. Its
  // date comes from kNow, not from the 2030 left in the pickers.
  ClearBasicPage(s, kNow);
  BasicSettings cleared;  // the After-Clear values equal the start-up ones here
  EXPECT_EQ(s.config.basic, cleared);
  EXPECT_FALSE(s.config.basic.traffic_announce);
  EXPECT_EQ(s.config.clock,
            (ClockSettings{"00:00", "01/01/80", "00:00  01/01/80", 24, CheckState::kUnchecked}));
  EXPECT_FALSE(s.config.clock_enable);
  // The dialog follows: time from RDSTime, date back on the PC's date.
  EXPECT_EQ(s.view.clock_dialog, (ClockDialogState{2026, 3, 5, 0, 0}));
  // The RadioText switch and the other tabs are not the Basic page's.
  EXPECT_TRUE(s.config.radiotext_enable);
  EXPECT_EQ(s.config.ps, before.ps);
  EXPECT_EQ(s.config.schedule, before.schedule);
  EXPECT_EQ(s.config.radiotext, before.radiotext);
}

TEST(BasicSettings, ListsHoldTheirTextsInPositionOrder) {
  EXPECT_STREQ(kProgramTypeNames[0], "0 None");
  EXPECT_STREQ(kProgramTypeNames[21], "21 Phone In");
  EXPECT_STREQ(kProgramTypeNames[31], "31 Alarm");
  for (std::size_t i = 0; i < kProgramTypeNames.size(); ++i) {
    // Each name must begin with its own index and a blank. For i = 21 the first three characters
    // must be "21 "; for i = 0 the first two must be "0 ".
    EXPECT_EQ(std::string(kProgramTypeNames[i]).substr(0, std::to_string(i).size() + 1),
              std::to_string(i) + " ");
  }
  EXPECT_STREQ(kMusicSpeechNames[0], "Music");
  EXPECT_STREQ(kMusicSpeechNames[1], "Speech");
}

TEST(Clock, SyncTakesThePcClockAndResetsTheOffset) {
  Session s = EditedSession();
  // SyncCT zero-pads day, month, hour and minute to two digits and uses a two-digit year. It also
  // resets the offset to 24 (the 30 of EditedSession is overwritten), and it moves the pickers to
  // the PC clock.
  SyncCT(s, kNow);
  EXPECT_EQ(s.config.clock.rds_time, "09:07");
  EXPECT_EQ(s.config.clock.rds_date, "05/03/26");
  EXPECT_EQ(s.config.clock.rds_text, "09:07  05/03/26");
  EXPECT_EQ(s.config.clock.ct_offset_index, 24);
  EXPECT_EQ(s.view.clock_dialog, (ClockDialogState{2026, 3, 5, 9, 7}));
  // PcTimeText writes the day and month without zero padding and with one blank between time and
  // date: "5/3/26", where rds_date holds "05/03/26".
  EXPECT_EQ(PcTimeText(kNow), "09:07 5/3/26");
  EXPECT_EQ(PcTimeText(LocalDateTime{2009, 11, 28, 23, 0, 59, 6}), "23:00 28/11/09");
}

TEST(Clock, OffsetListRunsFromMinus12To12InHalfHours) {
  const auto entries = CtOffsetEntries();
  // Half-hour steps from -12 to +12 give 24 × 2 + 1 = 49 entries. Entry i stands for (i − 24) / 2
  // hours, so entry 35 is 11 / 2 = 5.5.
  ASSERT_EQ(entries.size(), 49u);
  const std::pair<int, const char*> expected[] = {{0, "-12"},   {1, "-11.5"}, {2, "-11"},
                                                  {23, "-0.5"}, {24, "0"},    {25, "0.5"},
                                                  {26, "1"},    {35, "5.5"},  {48, "12"}};
  for (const auto& [index, text] : expected) EXPECT_EQ(entries[index], text) << index;
}

TEST(Clock, DialogOkTakesThePickersAndCancelKeepsTheClock) {
  Session s = EditedSession();
  // The update takes hour and minute from rds_time "12:34" but the date from kNow (2026-03-05),
  // not from the 2030 left in the pickers.
  UpdateRDSClockControls(s, kNow);
  EXPECT_EQ(s.view.clock_dialog, (ClockDialogState{2026, 3, 5, 12, 34}));

  // 7 January 2026 (a Wednesday) at 8:05, offset 5.5 hours.
  s.view.clock_dialog = ClockDialogState{2026, 1, 7, 8, 5};
  s.config.clock.ct_offset_index = 35;
  // OK writes the pickers into the three clock texts and leaves the offset index as it was set,
  // 35.
  ClockDialogOk(s);
  EXPECT_EQ(s.config.clock.rds_time, "08:05");
  EXPECT_EQ(s.config.clock.rds_date, "07/01/26");
  EXPECT_EQ(s.config.clock.rds_text, "08:05  07/01/26");
  EXPECT_EQ(s.config.clock.ct_offset_index, 35);
  // PickedWeekday counts Monday as 1, so Wednesday gives 3 and Thursday 4. It gives 0 when the
  // date does not exist.
  EXPECT_EQ(PickedWeekday(s.view.clock_dialog), 3);  // the weekday SendCT sends follows the date

  s.view.clock_dialog = ClockDialogState{2024, 2, 29, 23, 59};  // a Thursday
  // Cancel changes nothing in the config and does not move the pickers back either; they keep the
  // date that was last picked.
  ClockDialogCancel(s);
  EXPECT_EQ(s.config.clock.rds_text, "08:05  07/01/26");
  EXPECT_EQ(s.config.clock.ct_offset_index, 35);
  EXPECT_EQ(s.view.clock_dialog, (ClockDialogState{2024, 2, 29, 23, 59}));
  EXPECT_EQ(PickedWeekday(s.view.clock_dialog), 4);
  // No calendar date, no weekday a frame could carry.
  EXPECT_EQ(PickedWeekday(ClockDialogState{2025, 2, 29, 0, 0}), 0);
}

TEST(Clock, TimeThatIsNoTimeShowsMidnightInThePicker) {
  // Each text fails the two-digit hh:mm form with an hour from 0 to 23 and a minute from 0 to 59:
  // "7:5" is too short, and "24:00" and "12:60" are out of range. The hour is preset to 5 so that
  // a picker left untouched would be seen.
  for (const char* time : {"ab:cd", "24:00", "12:60", "7:5", ""}) {
    Session s;
    s.config.clock.rds_time = time;
    s.view.clock_dialog.hour = 5;
    UpdateRDSClockControls(s, kNow);
    EXPECT_EQ(s.view.clock_dialog.hour, 0) << time;
    EXPECT_EQ(s.view.clock_dialog.minute, 0) << time;
    EXPECT_EQ(s.config.clock.rds_time, time);  // the text itself stays
  }
}

TEST(Schedule, MinToTime) {
  // MinToTime divides by 60 and pads both parts to two digits without capping the hours, so 6000
  // minutes gives "100:00".
  const std::pair<int, const char*> cases[] = {{0, "00:00"},   {90, "01:30"},   {540, "09:00"},
                                               {600, "10:00"}, {1380, "23:00"}, {6000, "100:00"}};
  for (const auto& [minutes, text] : cases) EXPECT_EQ(MinToTime(minutes), text) << minutes;
}

TEST(Schedule, DoubleClickTogglesNoToYesAndEverythingElseToNo) {
  // Only the exact text "No" turns into "Yes"; the check is case-sensitive, so "no" counts as
  // anything else and becomes "No".
  const std::pair<const char*, const char*> cases[] = {{"No", "Yes"}, {"Yes", "No"}, {"no", "No"},
                                                       {"YES", "No"}, {"", "No"},    {"1", "No"}};
  for (const auto& [text, toggled] : cases) EXPECT_EQ(ToggleEnabledText(text), toggled) << text;
}

TEST(Schedule, ClearResetsOnlyTheSelectedDayAndKeepsItsTimes) {
  Session s;
  // Rows start at 1 because row 0 holds the headings. Column 1 holds the page, column 2 the
  // Enabled text.
  for (int d = 0; d < kScheduleDays; ++d) {
    for (int r = 1; r <= kScheduleHours; ++r) {
      s.config.schedule.days[d].At(r, 1) = "7";
      s.config.schedule.days[d].At(r, 2) = "Yes";
    }
  }
  const WeekSchedule before = s.config.schedule;
  ClearSchedule(s.config.schedule, 2);  // Wednesday
  for (int d = 0; d < kScheduleDays; ++d) {
    if (d == 2) {
      EXPECT_EQ(s.config.schedule.days[d], MakeDefaultScheduleDay());
    } else {
      EXPECT_EQ(s.config.schedule.days[d], before.days[d]) << d;
    }
  }
  // Row r holds hour r − 1, so row 24 still showing "23:00" proves that the Clear kept the times.
  EXPECT_EQ(s.config.schedule.days[2].At(24, 0), "23:00");
}

TEST(Schedule, CheckNamesTheFirstRowThatDoesNotFitTheFrame) {
  struct Case {
    int hour, col;
    std::string text;
    std::string expected;  // empty: the day fits
  };
  // Pages 1 to 10 are accepted, with a leading zero allowed ("01"). The message names day 1 as
  // Tuesday and the hour as the slot's time.
  const Case cases[] = {
      {5, 1, "10", ""},
      {5, 1, "01", ""},
      {5, 1, "0", "Tuesday 05:00: the Page \"0\" is not a page number from 1 to 10."},
      {5, 1, "11", "Tuesday 05:00: the Page \"11\" is not a page number from 1 to 10."},
      {5, 1, "", "Tuesday 05:00: the Page \"\" is not a page number from 1 to 10."},
      {5, 1, "x", "Tuesday 05:00: the Page \"x\" is not a page number from 1 to 10."},
      {23, 0, "7:00", "Tuesday 23:00: the Time \"7:00\" is not hh:mm."},
      {0, 0, "00-00", "Tuesday 00:00: the Time \"00-00\" is not hh:mm."},
      {0, 2, "maybe", ""},  // Enabled: anything but "Yes" is sent as off
  };
  for (const Case& c : cases) {
    Session s;
    // Row c.hour + 1 holds hour c.hour, because row 0 holds the headings.
    s.config.schedule.days[1].At(c.hour + 1, c.col) = c.text;
    const auto problem = CheckScheduleDay(s.config.schedule, 1);
    EXPECT_EQ(problem.value_or(""), c.expected) << c.text;
    // An empty optional tests as false, so this asserts that Monday reports no problem.
    EXPECT_FALSE(CheckScheduleDay(s.config.schedule, 0));  // other days are not concerned
  }
}

TEST(RadioText, ClearRestoresNumbersTimesHeadingsAndSwitchesOff) {
  Session s;
  RadioTextGrid& grid = s.config.radiotext.grid;
  // Every cell, headings included, is overwritten, so the Clear must rewrite the headings as well.
  for (int cell = 0; cell < RadioTextGrid::kCells; ++cell) {
    grid.cells[cell] = "x";
    grid.filled[cell] = true;
  }
  s.config.radiotext_enable = true;
  ClearRadioText(s.config);
  EXPECT_FALSE(s.config.radiotext_enable);
  EXPECT_EQ(grid.At(0, 0), "Num");
  EXPECT_EQ(grid.At(0, 2), "Text");
  // Rows 1, 7 and 50 are sampled: the Num column holds the row's number, the Time column "00" and
  // the Text column nothing.
  for (int r : {1, 7, 50}) {
    EXPECT_EQ(grid.At(r, 0), std::to_string(r));
    EXPECT_EQ(grid.At(r, 1), "00");
    EXPECT_EQ(grid.At(r, 2), "");
  }
  for (bool filled : grid.filled) EXPECT_FALSE(filled);
}

TEST(PsPages, ClearOnePageLeavesTheOthersAndTheirDelays) {
  Session s = EditedSession();
  // Marking every cell of page 3 as filled makes the Clear prove that it also resets the filled
  // flags.
  s.config.ps.pages[3].filled.fill(true);
  const PsPageSet before = s.config.ps;
  ClearPsPage(s.config, 3);
  EXPECT_EQ(s.config.ps.pages[3], MakeEmptyPsPage());
  // The Clear sets page 3's delay to 1, while the other pages keep their 10 + p.
  EXPECT_EQ(s.config.ps.loop_delay[3], 1);
  EXPECT_EQ(ShownLoopDelay(s.config, 3), 1);
  for (int p = 0; p < kPsPages; ++p) {
    if (p == 3) continue;
    EXPECT_EQ(s.config.ps.pages[p], before.pages[p]) << p;
    EXPECT_EQ(s.config.ps.loop_delay[p], before.loop_delay[p]) << p;
  }
}

TEST(PsPages, EachPageKeepsItsOwnLoopDelay) {
  EncoderConfig c;
  StorePageLoopDelay(c, 0, 5);
  // Page 1 has never been stored, so it shows the default delay of 1.
  EXPECT_EQ(ShownLoopDelay(c, 1), 1);
  StorePageLoopDelay(c, 1, 99);
  EXPECT_EQ(ShownLoopDelay(c, 0), 5);
  EXPECT_EQ(ShownLoopDelay(c, 1), 99);
  // The list has no entry outside 1..99.
  StorePageLoopDelay(c, 0, 0);
  StorePageLoopDelay(c, 0, 100);
  EXPECT_EQ(c.ps.loop_delay[0], 5);
  c.ps.loop_delay[0] = 0;  // as an encoder read of an unused page can leave it
  // A stored 0 is shown as 1.
  EXPECT_EQ(ShownLoopDelay(c, 0), 1);
}

// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" over and over, `n` characters, so
// that a segment's text shows where in the text it came from.
std::string Cycled(std::size_t n) {
  // 36 characters, so character i of the text is kAlphabet[i % 36]. Character 104, for example, is
  // 'W' (104 % 36 = 32).
  static constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += kAlphabet[i % kAlphabet.size()];
  return text;
}

struct GeneratorCase {
  // The step is how many characters the start of each segment advances through the text.
  int step;  // 8 Insert Text, 1 Scrolling Text
  std::size_t length;
  int in_use;  // segments 0 .. in_use - 1 hold text, the rest are empty
  // Only the listed segments are checked for their text; the loop over all segments checks which
  // ones are empty.
  std::vector<std::pair<int, std::string>> segments;  // segment, its text
};

class GeneratorTest : public ::testing::TestWithParam<GeneratorCase> {};

// Insert moves on by eight characters a segment, Scrolling by one; both stop
// at the text's end or at segment 50, whichever comes first.
TEST_P(GeneratorTest, SegmentsTakeTheTextInSteps) {
  const GeneratorCase& c = GetParam();
  Session s = EditedSession();
  const PsPageSet before = s.config.ps;
  FakeUi ui;
  // FakeUi answers each prompt with the next queued input.
  ui.inputs.push_back(Cycled(c.length));
  if (c.step == 8) {
    InsertPsText(s.config, 4, ui);
    EXPECT_EQ(ui.prompts, std::vector<std::string>{kPsTextPrompt});
  } else {
    InsertScrollingText(s.config, 4, ui);
    EXPECT_EQ(ui.prompts, std::vector<std::string>{kPsScrollingPrompt});
  }
  EXPECT_TRUE(ui.messages.empty());
  for (const auto& [segment, text] : c.segments) {
    EXPECT_EQ(s.config.ps.Segment(4, segment), text) << "segment " << segment;
  }
  for (int seg = 0; seg < kPsSegments; ++seg) {
    // Row and Col map a segment number to its cell in the page grid.
    const int row = PsPageSet::Row(seg), col = PsPageSet::Col(seg);
    const bool in_use = seg < c.in_use;
    EXPECT_EQ(s.config.ps.pages[4].At(row, col).empty(), !in_use) << "segment " << seg;
    EXPECT_EQ(s.config.ps.pages[4].Filled(row, col), in_use) << "segment " << seg;
  }
  // The heading cell of column 4 still reads "41-50", so the generators write only segment cells.
  EXPECT_EQ(s.config.ps.pages[4].At(0, 4), "41-50");
  // The generator resets page 4's loop delay from EditedSession's 14 to 1.
  EXPECT_EQ(s.config.ps.loop_delay[4], 1);  // was 14
  for (int p = 0; p < kPsPages; ++p) {
    if (p != 4) {
      EXPECT_EQ(s.config.ps.pages[p], before.pages[p]) << p;
    }
  }
  // The generator must report page 4 as changed through the UI.
  EXPECT_NE(std::find(ui.changes.begin(), ui.changes.end(), std::pair{Section::kPsPage, 4}),
            ui.changes.end());
}

// Insert with 399 characters: 49 full segments use 392 characters, leaving "WXYZ012" (7) for
// segment 49. Scrolling with 20: segment 13 covers characters 13 to 19, "DEFGHIJ", and segment 19
// only "J". Scrolling with 57: segment 49 starts at character 49 (49 % 36 = 13, 'D') and is a full
// 8. Longer texts change nothing, since segment 50 is never written.
INSTANTIATE_TEST_SUITE_P(
    InsertAndScrolling, GeneratorTest,
    ::testing::Values(
        GeneratorCase{8, 1, 1, {{0, "0"}}},
        GeneratorCase{8, 20, 3, {{0, "01234567"}, {1, "89ABCDEF"}, {2, "GHIJ"}}},
        GeneratorCase{
            8, 399, 50, {{0, "01234567"}, {13, "WXYZ0123"}, {25, "KLMNOPQR"}, {49, "WXYZ012"}}},
        GeneratorCase{
            8, 400, 50, {{0, "01234567"}, {13, "WXYZ0123"}, {25, "KLMNOPQR"}, {49, "WXYZ0123"}}},
        GeneratorCase{1, 1, 1, {{0, "0"}}},
        GeneratorCase{1, 20, 20, {{0, "01234567"}, {1, "12345678"}, {13, "DEFGHIJ"}, {19, "J"}}},
        GeneratorCase{
            1, 57, 50, {{0, "01234567"}, {25, "PQRSTUVW"}, {48, "CDEFGHIJ"}, {49, "DEFGHIJK"}}},
        GeneratorCase{
            1, 100, 50, {{0, "01234567"}, {25, "PQRSTUVW"}, {48, "CDEFGHIJ"}, {49, "DEFGHIJK"}}},
        GeneratorCase{
            1, 400, 50, {{0, "01234567"}, {25, "PQRSTUVW"}, {48, "CDEFGHIJ"}, {49, "DEFGHIJK"}}}),
    [](const ::testing::TestParamInfo<GeneratorCase>& info) {
      // The names come out as e.g. Insert399 and Scrolling57; each pair of step and length occurs
      // once, so they are unique.
      return std::string(info.param.step == 8 ? "Insert" : "Scrolling") +
             std::to_string(info.param.length);
    });

TEST(Generators, WorkedExamples) {
  Session s;
  FakeUi ui;
  // Two inputs, one for each generator call, taken in order.
  ui.inputs = {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"};
  InsertPsText(s.config, 0, ui);
  EXPECT_EQ(s.config.ps.Segment(0, 1), "IJKLMNOP");
  EXPECT_EQ(s.config.ps.Segment(0, 2), "QRST");
  EXPECT_EQ(s.config.ps.Segment(0, 3), "");
  InsertScrollingText(s.config, 0, ui);
  // Scrolling restarts from segment 0 over the same 20 characters. Segment 12 starts at 'M' and
  // holds 8; 13 holds the 7 that remain; 19 only "T"; 20 is empty.
  EXPECT_EQ(s.config.ps.Segment(0, 12), "MNOPQRST");
  EXPECT_EQ(s.config.ps.Segment(0, 13), "NOPQRST");
  EXPECT_EQ(s.config.ps.Segment(0, 19), "T");
  EXPECT_EQ(s.config.ps.Segment(0, 20), "");
}

TEST(Generators, BlanksAreKeptAndABlankSegmentIsInUse) {
  Session s;
  FakeUi ui;
  // 17 characters: eight blanks, "RADIO  1", and one more blank, so the text gives three segments.
  ui.inputs.push_back("        RADIO  1 ");
  InsertPsText(s.config, 0, ui);
  EXPECT_EQ(s.config.ps.Segment(0, 0), "        ");
  // Segment 0 sits at row 1, column 0. It counts as in use even though it holds only blanks.
  EXPECT_TRUE(s.config.ps.pages[0].Filled(1, 0));
  EXPECT_EQ(s.config.ps.Segment(0, 1), "RADIO  1");
  EXPECT_EQ(s.config.ps.Segment(0, 2), " ");
}

TEST(Generators, RefusedTextsLeaveThePageAsItWas) {
  struct Case {
    std::string text;
    std::string message;  // empty: none
  };
  const Case cases[] = {
      {std::string(401, 'x'), kPsTextTooLong},
      {"", ""},
      {"SAY \"HI\"",
       "The text cannot contain a double quote (\"), because a settings file "
       "cannot store it."},
      {"LINE\r\nBREAK",
       "The text cannot contain a line break, because a settings file cannot "
       "store it."},
  };
  for (const Case& c : cases) {
    for (int step : {8, 1}) {
      Session s = EditedSession();
      // Every filled flag is set so that even a partial write before the refusal would change the
      // config.
      s.config.ps.pages[4].filled.fill(true);
      const EncoderConfig before = s.config;
      FakeUi ui;
      ui.inputs.push_back(c.text);
      step == 8 ? InsertPsText(s.config, 4, ui) : InsertScrollingText(s.config, 4, ui);
      // The whole config is compared, so page 4's loop delay must also stay at 14.
      EXPECT_EQ(s.config, before) << c.text.substr(0, 12);
      EXPECT_EQ(ui.messages, c.message.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.message});
      EXPECT_TRUE(ui.changes.empty());
    }
  }
}

}  // namespace
}  // namespace corvex
