// The clock command 0x10 and the enable flag command 0x09: frames from the
// worked examples, decoding, and refused replies that leave the model alone.

#include <gtest/gtest.h>

#include <string>

#include "core/clock/clock.h"
#include "core/flags/enable_flags.h"
#include "core/link/frame.h"
#include "fakes.h"
#include "frames.h"

namespace corvex {
namespace {

using testing::B;
using testing::Cat;
using testing::FakeRig;

using testing::AckAndFrame;
using testing::WithSum;

// The frame is 3 header bytes, 17 payload characters, ETX and checksum. The payload is the date as
// YYMMDD, a weekday digit, HHMM, the fixed "5051" and a two-digit offset index. So 09:07 on
// 05/03/26, weekday 4, offset 24 gives "260305" "4" "0907" "5051" "24".
TEST(ClockCommand, SendCarriesDateWeekdayTimeAndOffset) {
  struct Case {
    std::string time, date;
    int weekday, offset_index;
    std::string payload;
  };
  // The offset index counts half hours from −12 h: hours = (index − 24) / 2. So 0 is −12 h, 23 is
  // −0.5 h, 26 is +1 h, 35 is +5.5 h and 48 is +12 h.
  const Case cases[] = {
      // Sync on Thursday 5 March 2026 at 09:07.
      {"09:07", "05/03/26", 4, 24,
       "2603054090750512"
       "4"},
      {"23:59", "31/12/99", 7, 0,
       "9912317235950510"
       "0"},  // -12 h
      {"00:00", "01/01/05", 1, 48,
       "0501011000050514"
       "8"},  // +12 h
      {"12:00", "15/06/24", 6, 26,
       "2406156120050512"
       "6"},  // +1 h
      {"12:00", "15/06/24", 6, 23,
       "2406156120050512"
       "3"},  // -0.5 h
      {"12:00", "15/06/24", 6, 35,
       "2406156120050513"
       "5"},  // +5.5 h
  };
  // The weekday digit comes from the picked date, not from rds_date. Day 1 + weekday puts 1 on
  // Monday 2 March and 7 on Sunday 8 March. So the 31/12/99 case sends 7.
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    session.config.clock.rds_time = c.time;
    session.config.clock.rds_date = c.date;
    session.config.clock.ct_offset_index = c.offset_index;
    // The picked date of that weekday in the week of Monday 2 March 2026.
    session.view.clock_dialog = ClockDialogState{2026, 3, 1 + c.weekday};
    rig.Ack();
    EXPECT_TRUE(SendCT(rig.ports, session)) << c.payload;
    ASSERT_EQ(rig.port.frames.size(), 1u);
    EXPECT_EQ(rig.port.frames[0], testing::Frame(Command::kClockTime, 0x00, c.payload))
        << c.payload;
    // 22 = 3 header bytes + 17 payload characters + ETX + checksum.
    EXPECT_EQ(rig.port.frames[0].size(), 22u);
  }
}

// The read takes date, time and offset; its weekday is ignored and the date
// picker goes back to the PC's date, so the next send carries the PC's weekday.
TEST(ClockCommand, ReadTakesDateTimeAndOffset) {
  FakeRig rig;  // the PC clock: Thursday 5 March 2026
  Session session;
  session.view.clock_dialog = ClockDialogState{2026, 3, 2};  // a Monday
  // Payload: date 240615, weekday "1" (ignored), time 1230, "0000" where a send writes "5051", and
  // offset 30.
  rig.port.replies.push_back({AckAndFrame(Command::kClockTime, 0x00,
                                          "240615"
                                          "1"
                                          "1230"
                                          "0000"
                                          "30")});
  // This ACK is for the SendCT below; the read's reply carries its own ACK.
  rig.Ack();
  ASSERT_TRUE(ReadCT(rig.ports, session));
  EXPECT_EQ(rig.port.frames[0], B({0x02, 0x10, 0x00, 0x03, 0x11}));
  // YYMMDD 240615 becomes DD/MM/YY; rds_text is the time, two blanks, then the date.
  EXPECT_EQ(session.config.clock.rds_date, "15/06/24");
  EXPECT_EQ(session.config.clock.rds_time, "12:30");
  EXPECT_EQ(session.config.clock.rds_text, "12:30  15/06/24");
  EXPECT_EQ(session.config.clock.ct_offset_index, 30);
  // The picker was on Monday 2 March; after the read it is on the PC's Thursday, so 4 rather than
  // the reply's 1.
  EXPECT_EQ(PickedWeekday(session.view.clock_dialog), 4);
  ASSERT_FALSE(rig.ui.changes.empty());
  EXPECT_EQ(rig.ui.changes.back().first, Section::kClock);

  ASSERT_TRUE(SendCT(rig.ports, session));
  // The send carries weekday 4 from the PC's date, and "5051" where the reply had "0000".
  EXPECT_EQ(rig.port.frames[1], testing::Frame(Command::kClockTime, 0x00,
                                               "240615"
                                               "4"
                                               "1230"
                                               "5051"
                                               "30"));
}

// The flag number is the index byte. The payload is the bank digit ('0' for A, '1' for B), the
// value digit, and the code as two upper-case hex digits. So flag 17 goes out as index 0x11 and
// code 0x1F as "1F".
TEST(EnableFlags, FlagFrames) {
  struct Case {
    std::uint8_t flag;
    FlagBank bank;
    bool value;
    std::uint8_t code;
    Bytes expected;
  };
  const Case cases[] = {
      {4, FlagBank::kA, true, 0x01, WithSum(B({0x02, 0x09, 0x04, '0', '1', '0', '1', 0x03}))},
      {4, FlagBank::kA, false, 0x01, WithSum(B({0x02, 0x09, 0x04, '0', '0', '0', '1', 0x03}))},
      {2, FlagBank::kA, true, 0x02, WithSum(B({0x02, 0x09, 0x02, '0', '1', '0', '2', 0x03}))},
      {17, FlagBank::kB, false, 0x00, WithSum(B({0x02, 0x09, 0x11, '1', '0', '0', '0', 0x03}))},
      {31, FlagBank::kB, true, 0x1F, WithSum(B({0x02, 0x09, 0x1F, '1', '1', '1', 'F', 0x03}))},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    rig.Ack();
    EXPECT_TRUE(SendFlag(rig.ports, c.flag, c.bank, c.value, c.code));
    ASSERT_EQ(rig.port.frames.size(), 1u);
    EXPECT_EQ(rig.port.frames[0], c.expected) << int(c.flag) << int(c.bank);
  }
}

// The whole bank: flag 0 always on with code 04, the two switches where they
// belong, every other flag off, 16..31 in bank B.
TEST(EnableFlags, SendWritesTheWholeBank) {
  for (const bool switches : {false, true}) {
    FakeRig rig;
    Session session;
    session.config.clock_enable = switches;
    session.config.radiotext_enable = switches;
    // The responder ACKs every frame, so all 32 flags can be written.
    rig.port.responder = [](const Bytes&) { return testing::FakeSerialPort::Reply{B({0x06})}; };
    ASSERT_TRUE(SendEnableFlags(rig.ports, session));
    ASSERT_EQ(rig.port.frames.size(), 32u);
    // By default each flag is its bank digit, "0" for off and code "00". Flag 0 is always on with
    // code 04. Flag 2 carries the RadioText switch with code 02, and flag 4 the clock switch with
    // code 01, as ReadSetsTheSwitches reads them.
    for (int flag = 0; flag < 32; ++flag) {
      std::string payload = flag < 16 ? "00" : "10";
      payload += "00";
      if (flag == 0) payload = "0104";
      if (flag == 2) payload = switches ? "0102" : "0002";
      if (flag == 4) payload = switches ? "0101" : "0001";
      EXPECT_EQ(rig.port.frames[flag],
                testing::Frame(Command::kEnableFlag, static_cast<std::uint8_t>(flag), payload))
          << flag;
    }
  }
}

// Five ACKs, a NAK for the sixth frame, then an ACK left unused. Exactly six frames shows the send
// stops at the NAK.
TEST(EnableFlags, SendStopsAtTheFirstMissingAck) {
  FakeRig rig;
  Session session;
  for (int i = 0; i < 5; ++i) rig.Ack();
  rig.port.replies.push_back({B({0x15})});
  rig.Ack();
  EXPECT_FALSE(SendEnableFlags(rig.ports, session));
  EXPECT_EQ(rig.port.frames.size(), 6u);
}

// The clock switch is read from flag 4 first, then RadioText from flag 2. A value digit "1" or "2"
// turns a switch on and "0" off. Each switch starts opposite to the expected result, so a skipped
// assignment fails.
TEST(EnableFlags, ReadSetsTheSwitches) {
  struct Case {
    std::string clock_value, radiotext_value;
    bool clock_on, radiotext_on;
  };
  const Case cases[] = {{"1", "0", true, false}, {"0", "2", false, true}, {"2", "1", true, true}};
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    session.config.clock_enable = !c.clock_on;
    session.config.radiotext_enable = !c.radiotext_on;
    rig.port.replies.push_back({AckAndFrame(Command::kEnableFlag, 4, "0" + c.clock_value + "01")});
    rig.port.replies.push_back(
        {AckAndFrame(Command::kEnableFlag, 2, "0" + c.radiotext_value + "02")});
    EXPECT_TRUE(ReadEnableFlags(rig.ports, session));
    EXPECT_EQ(rig.port.frames, (std::vector<Bytes>{B({0x02, 0x09, 0x04, 0x03, 0x0C}),
                                                   B({0x02, 0x09, 0x02, 0x03, 0x0A})}));
    EXPECT_EQ(session.config.clock_enable, c.clock_on);
    EXPECT_EQ(session.config.radiotext_enable, c.radiotext_on);
  }
}

TEST(EnableFlags, FailedClockReadKeepsBothSwitchesAndStops) {
  FakeRig rig;
  Session session;
  session.config.clock_enable = true;
  session.config.radiotext_enable = true;
  // Flipping the checksum's low bit breaks the frame. Accepted, "0001" would have turned the clock
  // switch off.
  Bytes bad = AckAndFrame(Command::kEnableFlag, 4, "0001");
  bad.back() ^= 0x01;
  rig.port.replies.push_back({bad});
  rig.port.replies.push_back({AckAndFrame(Command::kEnableFlag, 2, "0002")});
  EXPECT_FALSE(ReadEnableFlags(rig.ports, session));
  // Only the flag-4 request was sent: the RadioText read never runs after the failure.
  EXPECT_EQ(rig.port.frames.size(), 1u);
  EXPECT_TRUE(session.config.clock_enable);
  EXPECT_TRUE(session.config.radiotext_enable);
}

}  // namespace
}  // namespace corvex
