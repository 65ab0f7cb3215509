// What the single commands share: the read request on the wire, a reply a
// read refuses (it changes nothing and reports nothing), and a value that
// has no frame (nothing is sent).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/basic/basic_commands.h"
#include "core/clock/clock.h"
#include "core/ps/ps_commands.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"
#include "fakes.h"
#include "frames.h"

namespace corvex {
namespace {

using testing::AckAndFrame;
using testing::B;
using testing::Cat;
using testing::FakeRig;
using testing::Repeat;
using Step = std::function<bool(Ports&, Session&)>;

// These wrappers bind segment and page, entry index, or entry and day, so each read fits the Step
// signature in the tables below.
bool ReadSegment(Ports& ports, Session& s, int segment, int page) {
  return ReadPsSegment(ports, s.config, segment, page);
}
bool ReadEntry(Ports& ports, Session& s, int index) {
  return ReadRadioTextEntry(ports, s.config, index);
}
bool ReadSlot(Ports& ports, Session& s, int entry, int day) {
  return ReadScheduleEntry(ports, s.config.schedule, entry, day);
}

// A PS segment reply: the page digit, then the loop delay and the text.
Bytes SegmentReply(int segment, int page, std::string_view delay_and_text) {
  // The page digit is '0' + page, so page indexes 0..9 give '0'..'9'.
  return AckAndFrame(Command::kPsSegment, static_cast<std::uint8_t>(segment),
                     std::string(1, static_cast<char>('0' + page)) + std::string(delay_and_text));
}
std::string Padded(std::string text) {
  // resize pads with blanks to 64 characters and cuts longer text to 64.
  text.resize(64, ' ');
  return text;
}
std::string ClockPayload(std::string_view date, std::string_view time, std::string_view offset) {
  // The weekday "1" and the fixed "5051" never vary; only the date, time and offset do.
  return std::string(date) + "1" + std::string(time) + "5051" + std::string(offset);
}

// A PS segment request puts the segment in the index byte and the page digit in the payload:
// segment 49, page index 9 gives 0x31, '9'. A schedule request's index is day × 24 + entry, so
// Sunday (6) at 23 gives 167 = 0xA7. The checksum is 02^1F^A7^03 = 0xB9.
TEST(ReadCommands, RequestFrames) {
  struct Case {
    const char* name;
    Step read;
    Bytes reply;
    Bytes expected;
  };
  const Case cases[] = {
      {"segment 0 of page 1", [](Ports& p, Session& s) { return ReadSegment(p, s, 0, 0); },
       SegmentReply(0, 0, "01ABCDEFGH"), B({0x02, 0x1C, 0x00, 0x30, 0x03, 0x2D})},
      {"segment 49 of page 10", [](Ports& p, Session& s) { return ReadSegment(p, s, 49, 9); },
       SegmentReply(49, 9, "01ABCDEFGH"), B({0x02, 0x1C, 0x31, 0x39, 0x03, 0x15})},
      {"RadioText entry 1", [](Ports& p, Session& s) { return ReadEntry(p, s, 0); },
       AckAndFrame(Command::kRadioTextEntry, 0, "30" + Padded("X")),
       B({0x02, 0x07, 0x00, 0x03, 0x06})},
      {"RadioText entry 50", [](Ports& p, Session& s) { return ReadEntry(p, s, 49); },
       AckAndFrame(Command::kRadioTextEntry, 49, "30" + Padded("X")),
       B({0x02, 0x07, 0x31, 0x03, 0x37})},
      {"schedule Monday 00:00", [](Ports& p, Session& s) { return ReadSlot(p, s, 0, 0); },
       AckAndFrame(Command::kScheduleEntry, 0, "10000000000000000000"),
       B({0x02, 0x1F, 0x00, 0x03, 0x1E})},
      // The reply's index is not the request's: the read takes it all the same.
      {"schedule Sunday 23:00", [](Ports& p, Session& s) { return ReadSlot(p, s, 23, 6); },
       AckAndFrame(Command::kScheduleEntry, 0, "10000000000000000000"),
       B({0x02, 0x1F, 0xA7, 0x03, 0xB9})},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    rig.port.replies.push_back({c.reply});
    EXPECT_TRUE(c.read(rig.ports, session)) << c.name;
    // ASSERT before frames[0] so an unsent request ends the case rather than reading past the end.
    ASSERT_FALSE(rig.port.frames.empty()) << c.name;
    EXPECT_EQ(rig.port.frames[0], c.expected) << c.name;
  }
}

// Replies that fail the checks, replies no working encoder gives, and no
// reply at all leave every setting and the view as they were and report
// nothing.
TEST(ReadCommands, RefusedRepliesChangeNothing) {
  // Flips the low bit of the last byte, the checksum.
  const auto bad_sum = [](Bytes reply) {
    reply.back() ^= 0x01;
    return reply;
  };
  Bytes no_ack = AckAndFrame(Command::kTp, 0, "1");
  // A NAK byte replaces the leading ACK.
  no_ack[0] = 0x15;
  Bytes clock_bad_sum = AckAndFrame(Command::kClockTime, 0, ClockPayload("240615", "1230", "30"));
  // A different bit of the checksum, 0x40, is flipped here.
  clock_bad_sum.back() ^= 0x40;
  const std::string cd25 = Repeat("CD", 25);
  const auto segment_0 = [](Ports& p, Session& s) { return ReadSegment(p, s, 0, 0); };
  const auto entry_1 = [](Ports& p, Session& s) { return ReadEntry(p, s, 0); };
  // Entry 7 of day 2 has index 2 × 24 + 7 = 55, the index its replies carry.
  const auto wednesday_7 = [](Ports& p, Session& s) { return ReadSlot(p, s, 7, 2); };
  struct Case {
    const char* name;
    Step read;
    Bytes reply;  // empty: the encoder stays silent
  };
  // The stray ACK shifts the frame by one byte. PTY "20" is 32, above 31, and lower-case hex is
  // refused here though a PI read keeps lower case. An AF count below E0 is refused. Schedule and
  // PS numbers must be digits, without blanks.
  const Case cases[] = {
      {"PI bad checksum", ReadPI, bad_sum(AckAndFrame(Command::kPi, 0, "C201"))},
      {"TP without ACK", ReadTP, no_ack},
      {"TA silent", ReadTA, {}},
      {"M/S shifted by a stray ACK", ReadMS, Cat(B({0x06}), AckAndFrame(Command::kMs, 0, "0"))},
      {"PTY above 31", ReadPTY, AckAndFrame(Command::kPty, 0, "20")},
      {"PTY lower-case hex", ReadPTY, AckAndFrame(Command::kPty, 0, "0a")},
      {"PTY not hex", ReadPTY, AckAndFrame(Command::kPty, 0, "0G")},
      {"AF count below E0", ReadAF, AckAndFrame(Command::kAf, 0, "DF" + cd25)},
      {"AF lower-case code", ReadAF, AckAndFrame(Command::kAf, 0, "E14b" + Repeat("CD", 24))},
      {"AF code not hex", ReadAF, AckAndFrame(Command::kAf, 0, "E0" + Repeat("CD", 24) + "C ")},
      {"clock bad checksum", ReadCT, clock_bad_sum},
      {"clock letter O in the month", ReadCT,
       AckAndFrame(Command::kClockTime, 0, ClockPayload("24O615", "1230", "30"))},
      {"clock blank in the time", ReadCT,
       AckAndFrame(Command::kClockTime, 0, ClockPayload("240615", "12 0", "30"))},
      {"clock offset above 48", ReadCT,
       AckAndFrame(Command::kClockTime, 0, ClockPayload("240615", "1230", "49"))},
      {"clock offset -1", ReadCT,
       AckAndFrame(Command::kClockTime, 0, ClockPayload("240615", "1230", "-1"))},
      {"clock silent", ReadCT, {}},
      {"segment bad checksum", segment_0, bad_sum(SegmentReply(0, 0, "05ABCDEFGH"))},
      {"segment delay not a number", segment_0, SegmentReply(0, 0, "1xABCDEFGH")},
      {"segment delay with a blank", segment_0, SegmentReply(0, 0, " 5ABCDEFGH")},
      {"segment silent", segment_0, {}},
      {"entry bad checksum", entry_1,
       bad_sum(AckAndFrame(Command::kRadioTextEntry, 0, "30" + Padded("Hello")))},
      {"entry time not a number", entry_1,
       AckAndFrame(Command::kRadioTextEntry, 0, "3x" + Padded("Hello"))},
      {"entry time with a blank", entry_1,
       AckAndFrame(Command::kRadioTextEntry, 0, " 3" + Padded("Hello"))},
      {"entry silent", entry_1, {}},
      {"schedule bad checksum", wednesday_7,
       bad_sum(AckAndFrame(Command::kScheduleEntry, 55, "10700000000001000003"))},
      {"schedule page digit A", wednesday_7,
       AckAndFrame(Command::kScheduleEntry, 55, "1070000000000100000A")},
      {"schedule page digit blank", wednesday_7,
       AckAndFrame(Command::kScheduleEntry, 55, "1070000000000100000 ")},
      {"schedule silent", wednesday_7, {}},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    // Values a refused reply could overwrite, on defaults everywhere else.
    session.config.basic.af[0] = "95.0";
    session.config.basic.traffic_announce = true;
    session.config.basic.program_type = 4;
    session.config.ps.Segment(0, 0) = "KEEP";
    session.config.ps.loop_delay[0] = 9;
    session.config.radiotext.grid.At(1, 1) = "12";
    session.config.radiotext.grid.At(1, 2) = "KEEP";
    // A full copy taken before the call; config and view are compared whole afterwards.
    const Session before = session;
    // An empty reply queues nothing, so the port stays silent.
    if (!c.reply.empty()) rig.port.replies.push_back({c.reply});
    EXPECT_FALSE(c.read(rig.ports, session)) << c.name;
    EXPECT_EQ(session.config, before.config) << c.name;
    EXPECT_EQ(session.view, before.view) << c.name;
    // A refused read records no UI change.
    EXPECT_TRUE(rig.ui.changes.empty()) << c.name;
  }
}

// A value no frame can carry: the command refuses it before writing
// anything, though the encoder would acknowledge.
TEST(SendCommands, ValuesWithoutAFrameSendNothing) {
  // Returns a setter for the clock text, offset and picked date. For weekday 0 it uses 29 February
  // 2025, which is no date because 2025 is not a leap year.
  const auto clock = [](std::string time, std::string date, int weekday, int offset_index) {
    return [=](Session& s) {
      s.config.clock.rds_time = time;
      s.config.clock.rds_date = date;
      s.config.clock.ct_offset_index = offset_index;
      // The picked date of that weekday (week of Monday 2 March 2026); for
      // 0 a date that is no calendar date, so no weekday at all.
      s.view.clock_dialog =
          weekday == 0 ? ClockDialogState{2025, 2, 29} : ClockDialogState{2026, 3, 1 + weekday};
    };
  };
  // Writes the time (column 0) and page (column 1) into row 8 of Wednesday's grid, days[2]. These
  // are the cells the schedule cases below expect the entry-7 send to check.
  const auto schedule_row = [](std::string time, std::string page) {
    return [=](Session& s) {
      s.config.schedule.days[2].At(8, 0) = time;
      s.config.schedule.days[2].At(8, 1) = page;
    };
  };
  const Step send_ct = SendCT;
  const Step wednesday_7 = [](Ports& p, Session& s) {
    return SendScheduleEntry(p, s.config.schedule, 7, 2);
  };
  struct Case {
    const char* name;
    Step send;
    std::function<void(Session&)> set;
  };
  // Each case must be refused: PI needs four hex digits and PTY 0..31. Time needs HH:MM and the
  // date DD/MM/YY, two digits each, plus a real weekday and an offset of 0..48. A schedule page
  // needs 1..10, so "0", "11", empty and "x" all fail.
  const Case cases[] = {
      {"PI of three digits", SendPI, [](Session& s) { s.config.basic.pi = "C20"; }},
      {"PI not hex", SendPI, [](Session& s) { s.config.basic.pi = "C2G1"; }},
      {"PTY 32", SendPTY, [](Session& s) { s.config.basic.program_type = 32; }},
      {"PTY -1", SendPTY, [](Session& s) { s.config.basic.program_type = -1; }},
      {"clock hour of one digit", send_ct, clock("9:07", "05/03/26", 4, 24)},
      {"clock date without leading zeros", send_ct, clock("09:07", "5/3/26", 4, 24)},
      {"clock minute not a number", send_ct, clock("09:0x", "05/03/26", 4, 24)},
      {"clock year of one digit", send_ct, clock("09:07", "05/03/2", 4, 24)},
      {"clock weekday 0", send_ct, clock("09:07", "05/03/26", 0, 24)},
      {"clock offset 49", send_ct, clock("09:07", "05/03/26", 4, 49)},
      {"clock offset -1", send_ct, clock("09:07", "05/03/26", 4, -1)},
      {"schedule time 7:00", wednesday_7, schedule_row("7:00", "4")},
      {"schedule page 11", wednesday_7, schedule_row("07:00", "11")},
      {"schedule page 0", wednesday_7, schedule_row("07:00", "0")},
      {"schedule page empty", wednesday_7, schedule_row("07:00", "")},
      {"schedule page x", wednesday_7, schedule_row("07:00", "x")},
      {"schedule time 0a:00", wednesday_7, schedule_row("0a:00", "4")},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    c.set(session);
    // The ACK is queued so a false result cannot come from a missing ACK. The empty frame list
    // shows the refusal comes before anything is written.
    rig.Ack();
    EXPECT_FALSE(c.send(rig.ports, session)) << c.name;
    EXPECT_TRUE(rig.port.frames.empty()) << c.name;
  }
}

}  // namespace
}  // namespace corvex
