// Compare with the encoder: which values count as equal once Send All has
// written them and Read All read them back, which differ and how a
// difference is named, taking the encoder's values, and the scratch read
// that leaves the caller's settings alone.

#include "core/operations/compare.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/operations/transactions.h"
#include "fakes.h"
#include "filled_config.h"
#include "memory_encoder.h"

namespace corvex {
namespace {

using testing::FakeRig;
using testing::FilledConfig;
using testing::MemoryEncoder;

// These are the column indexes of the RadioText and Schedule grids, so cases name cells by
// meaning.
constexpr int kTime = Col(RadioTextColumn::kTime);
constexpr int kText = Col(RadioTextColumn::kText);
constexpr int kPage = Col(ScheduleColumn::kPage);
constexpr int kEnabled = Col(ScheduleColumn::kEnabled);

// "PSN page 3 | Segment 12 | file | encoder"
std::vector<std::string> Lines(const std::vector<Difference>& differences) {
  std::vector<std::string> lines;
  for (const Difference& d : differences) {
    // Each difference becomes one "section | item | file | encoder" line, the form the expected
    // lists are written in.
    lines.push_back(d.section + " | " + d.item + " | " + d.file_value + " | " + d.encoder_value);
  }
  return lines;
}

// A case edits two copies of one filled config, so only its change can separate the file from the
// encoder.
struct Case {
  const char* name;
  std::function<void(EncoderConfig& file, EncoderConfig& encoder)> change;
  std::vector<std::string> expected;  // empty: the two compare equal
};

TEST(CompareConfigs, ValuesCompareInTheFormTheEncoderKeeps) {
  const std::vector<Case> cases = {
      {"identical", [](EncoderConfig&, EncoderConfig&) {}, {}},
      // Basic
      {"PI case is not kept",
       [](EncoderConfig& f, EncoderConfig& e) {
         // PI compares without regard to case; the encoder side holds it in upper case.
         f.basic.pi = "c2ab";
         e.basic.pi = "C2AB";
       },
       {}},
      {"PI differs",
       [](EncoderConfig& f, EncoderConfig&) { f.basic.pi = "C202"; },
       {"Basic | PI | \"C202\" | \"C201\""}},
      {"PI without a frame stays as typed",
       [](EncoderConfig& f, EncoderConfig&) { f.basic.pi = "C20"; },
       {"Basic | PI | \"C20\" | \"C201\""}},
      {"a grayed box goes out unset",
       [](EncoderConfig& f, EncoderConfig& e) {
         // A grayed box counts as unchecked, so it equals the encoder's unchecked value.
         f.basic.traffic_program = CheckState::kGrayed;
         e.basic.traffic_program = CheckState::kUnchecked;
       },
       {}},
      {"programme type, music/speech, DI and TA",
       [](EncoderConfig& f, EncoderConfig& e) {
         // The differences come out in the compare's own order, not the order of these
         // assignments. Coded values are shown with their names, such as a programme type number
         // with its label.
         f.basic.program_type = 3;
         f.basic.music_speech = 0;
         f.basic.stereo = CheckState::kUnchecked;
         e.basic.traffic_announce = true;
       },
       {"Basic | Programme type | 3 Information | 10 Pop Music",
        "Basic | Music/Speech | Music | Speech", "Basic | Traffic announcement | off | on",
        "Basic | Stereo | off | on"}},
      {"AF texts as the list reads back",
       [](EncoderConfig& f, EncoderConfig& e) {
         // AF entries "none", "000.0" and "0" are empty and drop out, and the others read as
         // frequencies, so " 87.60 " equals 87.6 and "100.0" equals 100. What remains closes up in
         // order before the compare.
         f.basic.af = {"88.1", "none", " 87.60 ", "000.0", "100.0", "0", "107.9"};
         e.basic.af = {"88.1", "87.6", "100", "107.9", "000.0", "000.0", "000.0"};
       },
       {}},
      {"an AF field differs",
       [](EncoderConfig& f, EncoderConfig&) { f.basic.af[2] = "95.6"; },
       {"Basic | AF 3 | 95.6 | 95.5"}},
      {"clock: the running time never counts",
       [](EncoderConfig& f, EncoderConfig&) {
         // The running time and date are not settings and never count.
         f.clock.rds_time = "02:00";
         f.clock.rds_date = "01/01/24";
       },
       {}},
      {"clock: offset counts when the clock is sent",
       [](EncoderConfig& f, EncoderConfig&) { f.clock.ct_offset_index = 26; },
       {"Basic | CT offset | 1 h | 3 h"}},
      {"clock: offset not sent",
       [](EncoderConfig& f, EncoderConfig&) {
         // With sending of the clock turned off, the offset no longer counts, even when it
         // differs.
         f.clock.send_ct = CheckState::kUnchecked;
         f.clock.ct_offset_index = 26;
       },
       {}},
      {"switches",
       [](EncoderConfig& f, EncoderConfig&) {
         f.clock_enable = false;
         f.radiotext_enable = false;
       },
       {"Basic | Clock enable | off | on", "Radiotext | Radiotext enable | off | on"}},
      // PS
      {"segment cut to eight and padded",
       [](EncoderConfig& f, EncoderConfig& e) {
         // Segments compare as the encoder keeps them: cut to eight characters and padded with
         // blanks.
         f.ps.Segment(2, 11) = "ABCDEFGHIJ";
         e.ps.Segment(2, 11) = "ABCDEFGH";
         f.ps.Segment(2, 12) = "AB";
         e.ps.Segment(2, 12) = "AB      ";
       },
       {}},
      {"segment text differs",
       [](EncoderConfig& f, EncoderConfig& e) {
         // The file text is shown padded to eight. Pages and segments are named from 1, so page
         // index 2, segment 11 reads as page 3, segment 12.
         f.ps.Segment(2, 11) = "RADIO 1";
         e.ps.Segment(2, 11) = "RADIO 2 ";
       },
       {"PSN page 3 | Segment 12 | \"RADIO 1 \" | \"RADIO 2 \""}},
      {"blanks in use against a segment not in use",
       [](EncoderConfig& f, EncoderConfig& e) {
         // A single blank is text in use and pads to eight blanks, while an empty segment shows as
         // not in use.
         f.ps.Segment(0, 5) = " ";
         e.ps.Segment(0, 5).clear();
       },
       {"PSN page 1 | Segment 6 | \"        \" | (not in use)"}},
      {"loop delay differs",
       [](EncoderConfig& f, EncoderConfig& e) {
         f.ps.loop_delay[4] = 5;
         e.ps.loop_delay[4] = 9;
       },
       {"PSN page 5 | Loop delay | 5 s | 9 s"}},
      {"loop delay without segment 1 in use reads as 1",
       [](EncoderConfig& f, EncoderConfig& e) {
         // With segment 0 not in use on both sides, the file's delay of 5 still equals the
         // encoder's 1.
         f.ps.Segment(4, 0).clear();
         e.ps.Segment(4, 0).clear();
         f.ps.loop_delay[4] = 5;
         e.ps.loop_delay[4] = 1;
       },
       {}},
      {"a delay the list cannot show goes out as 1",
       [](EncoderConfig& f, EncoderConfig& e) {
         // A delay of 150 lies outside what the list shows, so it compares as 1.
         f.ps.loop_delay[4] = 150;
         e.ps.loop_delay[4] = 1;
       },
       {}},
      // Schedule
      {"schedule page with a leading zero",
       [](EncoderConfig& f, EncoderConfig& e) {
         // Schedule pages compare as numbers, so "03" equals "3".
         f.schedule.days[1].At(9, kPage) = "03";
         e.schedule.days[1].At(9, kPage) = "3";
       },
       {}},
      {"schedule hour differs",
       [](EncoderConfig& f, EncoderConfig& e) {
         // Day 1 is Tuesday and row 9 is 08:00; Page and Enabled each give their own line.
         f.schedule.days[1].At(9, kPage) = "4";
         e.schedule.days[1].At(9, kPage) = "5";
         f.schedule.days[1].At(9, kEnabled) = "Yes";
         e.schedule.days[1].At(9, kEnabled) = "No";
       },
       {"Schedule Tuesday | 08:00 Page | 4 | 5", "Schedule Tuesday | 08:00 Enabled | Yes | No"}},
      {"schedule page that is no page number",
       [](EncoderConfig& f, EncoderConfig& e) {
         // "11" is no page number, so it stays quoted as typed, while the encoder's page shows as
         // a plain number.
         f.schedule.days[6].At(24, kPage) = "11";
         e.schedule.days[6].At(24, kPage) = "1";
       },
       {"Schedule Sunday | 23:00 Page | \"11\" | 1"}},
      // RadioText
      {"entries not in use whatever their text",
       [](EncoderConfig& f, EncoderConfig& e) {
         // Time 00 on both sides makes the text irrelevant. Time 12 with empty text is not in use
         // either, so it equals the encoder's time 00.
         f.radiotext.grid.At(3, kTime) = "00";
         f.radiotext.grid.At(3, kText) = "Old text";
         e.radiotext.grid.At(3, kTime) = "00";
         e.radiotext.grid.At(3, kText).clear();
         f.radiotext.grid.At(4, kTime) = "12";
         f.radiotext.grid.At(4, kText).clear();
         e.radiotext.grid.At(4, kTime) = "00";
         e.radiotext.grid.At(4, kText).clear();
       },
       {}},
      {"entry time with one digit and a short text",
       [](EncoderConfig& f, EncoderConfig& e) {
         // A one-digit time equals its zero-padded form, and short text equals the same text
         // padded to 64.
         f.radiotext.grid.At(5, kTime) = "5";
         f.radiotext.grid.At(5, kText) = "Hello";
         e.radiotext.grid.At(5, kTime) = "05";
         e.radiotext.grid.At(5, kText) = "Hello" + std::string(59, ' ');
       },
       {}},
      {"entry in use against not in use, and a text that differs",
       [](EncoderConfig& f, EncoderConfig& e) {
         // The file holds Windows-1252 text, and the difference line shows it converted to UTF-8.
         f.radiotext.grid.At(6, kTime) = "20";
         f.radiotext.grid.At(6, kText) = "Caf\xE9";
         e.radiotext.grid.At(6, kTime) = "00";
         e.radiotext.grid.At(6, kText).clear();
         f.radiotext.grid.At(8, kTime) = "20";
         f.radiotext.grid.At(8, kText) = "Now: A";
         e.radiotext.grid.At(8, kTime) = "20";
         e.radiotext.grid.At(8, kText) = "Now: B";
       },
       {"Radiotext | Entry 6 | time 20 \"Caf\xC3\xA9\" | (not in use)",
        "Radiotext | Entry 8 | time 20 \"Now: A\" | time 20 \"Now: B\""}},
  };
  for (const Case& c : cases) {
    // Both sides start from the same filled config, so only the case's change can make a
    // difference.
    EncoderConfig file = FilledConfig();
    EncoderConfig encoder = FilledConfig();
    c.change(file, encoder);
    EXPECT_EQ(Lines(CompareConfigs(file, encoder, WireCharset::kWindows1252)), c.expected)
        << c.name;
  }
}

// Under the rds wire setting a character the receivers' set lacks goes out
// as its look-alike and comes back as that.
TEST(CompareConfigs, TextsCompareAsTheyTravelUnderTheWireSetting) {
  EncoderConfig file = FilledConfig();
  EncoderConfig encoder = FilledConfig();
  // Under the RDS wire setting the curly quotes go out as plain quotes and match the encoder.
  // Under Windows-1252 they go as they are, differ, and are shown in UTF-8.
  file.ps.Segment(0, 1) = "\x93Hi\x94";  // “Hi”
  encoder.ps.Segment(0, 1) = "\"Hi\"    ";
  EXPECT_EQ(Lines(CompareConfigs(file, encoder, WireCharset::kRds)), std::vector<std::string>{});
  EXPECT_EQ(Lines(CompareConfigs(file, encoder, WireCharset::kWindows1252)),
            std::vector<std::string>{
                "PSN page 1 | Segment 2 | \"\xE2\x80\x9CHi\xE2\x80\x9D    \" | \"\"Hi\"    \""});
}

TEST(CompareConfigs, DifferencesNameThePlaceToGoTo) {
  EncoderConfig file = FilledConfig();
  EncoderConfig encoder = FilledConfig();
  file.basic.af[6] = "90";
  file.ps.Segment(7, 33) = "X";
  file.ps.loop_delay[7] = 2;
  file.schedule.days[5].At(14, kEnabled) = "Yes";
  encoder.schedule.days[5].At(14, kEnabled) = "No";
  file.radiotext.grid.At(50, kText) = "Z";
  // Each difference carries zero-based indexes of its place, in section order. Here those are AF
  // field 6, page 7 segment 33, the page 7 delay, day 5 hour 13 from row 14, and entry 49 from row
  // 50.
  const std::vector<Difference> d = CompareConfigs(file, encoder, WireCharset::kWindows1252);
  // On failure the lines are printed, to show which differences came out.
  ASSERT_EQ(d.size(), 5u) << ::testing::PrintToString(Lines(d));
  EXPECT_EQ(d[0].what, CompareItem::kAf);
  EXPECT_EQ(d[0].field, 6);
  EXPECT_EQ(d[1].what, CompareItem::kPsSegment);
  EXPECT_EQ(d[1].tab, MainTab::kPsn);
  EXPECT_EQ(d[1].page, 7);
  EXPECT_EQ(d[1].segment, 33);
  EXPECT_EQ(d[2].what, CompareItem::kLoopDelay);
  EXPECT_EQ(d[2].page, 7);
  EXPECT_EQ(d[3].what, CompareItem::kScheduleEnabled);
  EXPECT_EQ(d[3].tab, MainTab::kSchedule);
  EXPECT_EQ(d[3].day, 5);
  EXPECT_EQ(d[3].hour, 13);
  EXPECT_EQ(d[4].what, CompareItem::kRadioTextEntry);
  EXPECT_EQ(d[4].tab, MainTab::kRadioText);
  EXPECT_EQ(d[4].entry, 49);
}

// Taking every difference leaves none, whichever side is the empty one;
// the AF list is taken whole, so that its order survives.
TEST(TakeEncoderValue, TakingEveryDifferenceLeavesNone) {
  EncoderConfig filled = FilledConfig();
  filled.basic.traffic_announce = true;
  EncoderConfig empty;
  empty.basic.af = {"90", "bad", "000.0", "000.0", "000.0", "000.0", "000.0"};
  // Both directions run: a filled config against an empty encoder, then an empty config against a
  // filled one.
  for (const bool filled_is_mine : {true, false}) {
    EncoderConfig mine = filled_is_mine ? filled : empty;
    const EncoderConfig& encoder = filled_is_mine ? empty : filled;
    const std::vector<Difference> before = CompareConfigs(mine, encoder, WireCharset::kWindows1252);
    // The threshold keeps the loop from passing on only a handful of differences.
    ASSERT_GT(before.size(), 100u);
    for (const Difference& d : before) TakeEncoderValue(mine, encoder, d);
    EXPECT_EQ(Lines(CompareConfigs(mine, encoder, WireCharset::kWindows1252)),
              std::vector<std::string>{})
        << filled_is_mine;
  }
  // Taken cells are shaded as a read shades them.
  EncoderConfig mine;
  // A fresh config takes every value from the filled one. The taken PS cell and RadioText text
  // cell must then be shaded as a read would shade them.
  const std::vector<Difference> d = CompareConfigs(mine, filled, WireCharset::kWindows1252);
  for (const Difference& one : d) TakeEncoderValue(mine, filled, one);
  EXPECT_TRUE(mine.ps.pages[0].Filled(PsPageSet::Row(0), PsPageSet::Col(0)));
  EXPECT_TRUE(mine.radiotext.grid.Filled(1, kText));
}

TEST(DiffWithEncoder, AfterSendAllNothingDiffersAndTheSessionStaysAsItWas) {
  FakeRig rig;
  MemoryEncoder encoder;
  // The memory encoder answers on the rig's port and keeps what SendAll writes, so DiffWithEncoder
  // reads it back.
  encoder.AnswerOn(rig);
  Session session;
  session.config = FilledConfig();
  // Typed otherwise than the encoder keeps it.
  session.config.basic.pi = "c201";
  // Each of these differs from the encoder only in form: a lower-case PI, a trailing zero in an
  // AF, a short segment, and an entry not in use that still has text.
  session.config.basic.af[6] = "107.90";
  session.config.ps.Segment(3, 3) = "SHORT";
  session.config.radiotext.grid.At(7, kText) = "not sent";
  session.config.radiotext.grid.At(7, kTime) = "00";
  ASSERT_TRUE(SendAll(rig.ports, session));

  // The copy proves that the compare reads into scratch and leaves the session as it was.
  const Session before = session;
  rig.ui.changes.clear();
  rig.ui.steps.clear();
  CompareResult compared = DiffWithEncoder(rig.ports, session);
  ASSERT_TRUE(compared.result);
  EXPECT_EQ(Lines(compared.differences), std::vector<std::string>{});
  EXPECT_EQ(session.config, before.config);
  EXPECT_EQ(session.view, before.view);
  // The read went on, step by step, without showing its values.
  EXPECT_EQ(rig.ui.steps.size(), 19u);
  EXPECT_TRUE(rig.ui.changes.empty());
  EXPECT_EQ(rig.ui.status, "Ready");
  // The encoder side holds the encoder's own form, with PI in upper case.
  EXPECT_EQ(compared.encoder.basic.pi, "C201");

  // A value the encoder changed since.
  encoder.held[MemoryEncoder::Item(Command::kPi)] = "D301";
  // After the encoder's held PI changes behind the session, the same compare gives exactly that
  // one difference.
  compared = DiffWithEncoder(rig.ports, session);
  ASSERT_TRUE(compared.result);
  EXPECT_EQ(Lines(compared.differences),
            std::vector<std::string>{"Basic | PI | \"C201\" | \"D301\""});
}

TEST(DiffWithEncoder, LinkFailuresGiveTheResultAndNoDifferences) {
  FakeRig rig;
  // A port that does not open gives kPortNotOpened and exactly one UI message.
  rig.port.fail_open = true;
  Session session;
  session.config = FilledConfig();
  const CompareResult refused = DiffWithEncoder(rig.ports, session);
  EXPECT_EQ(refused.result.status, TransactionStatus::kPortNotOpened);
  EXPECT_TRUE(refused.differences.empty());
  EXPECT_EQ(rig.ui.messages.size(), 1u);  // the open failure, shown once

  FakeRig silent;  // opens, never answers
  const CompareResult unanswered = DiffWithEncoder(silent.ports, session);
  // With no answer the result names Basic as its step, and the session's config stays untouched.
  EXPECT_EQ(unanswered.result.status, TransactionStatus::kNoAnswer);
  EXPECT_TRUE(unanswered.differences.empty());
  EXPECT_EQ(unanswered.result.step, "Basic");
  EXPECT_EQ(session.config, FilledConfig());
}

}  // namespace
}  // namespace corvex
