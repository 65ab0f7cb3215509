// Commands of the Basic tab (PI, TP, TA, M/S, DI, PTY, AF): the frames on the
// wire from the worked examples, how replies are decoded, and that a reply
// that fails any check leaves the settings as they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/basic/basic_commands.h"
#include "core/link/frame.h"
#include "fakes.h"

namespace corvex {
namespace {

using testing::B;
using testing::Cat;
using testing::FakeRig;
using Command_ = bool (*)(Ports&, Session&);

Bytes Bytes_(const MessageBuffer& frame) { return Bytes(frame.view().begin(), frame.view().end()); }
// ACK and the encoder's frame carrying `payload`.
Bytes Reply(Command code, std::string_view payload) {
  return Cat(B({0x06}), Bytes_(BuildFrame(code, 0x00, payload)));
}
std::string Repeat(std::string_view unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

TEST(BasicCommands, SendFramesAreByteExact) {
  struct Case {
    const char* name;
    Command_ command;
    std::function<void(BasicSettings&)> set;
    Bytes expected;
  };
  const Case cases[] = {
      {"PI C201", SendPI, [](BasicSettings& b) { b.pi = "C201"; },
       B({0x02, 0x01, 0x00, 0x43, 0x32, 0x30, 0x31, 0x03, 0x70})},
      {"PI c2a1 goes upper case", SendPI, [](BasicSettings& b) { b.pi = "c2a1"; },
       B({0x02, 0x01, 0x00, 0x43, 0x32, 0x41, 0x31, 0x03,
          0x02 ^ 0x01 ^ 0x43 ^ 0x32 ^ 0x41 ^ 0x31 ^ 0x03})},
      {"TP set", SendTP, [](BasicSettings& b) { b.traffic_program = CheckState::kChecked; },
       B({0x02, 0x02, 0x00, 0x31, 0x03, 0x32})},
      {"TP grayed is not set", SendTP, [](BasicSettings& b) { b.traffic_program = CheckState::kGrayed; },
       B({0x02, 0x02, 0x00, 0x30, 0x03, 0x33})},
      {"TA set", SendTA, [](BasicSettings& b) { b.traffic_announce = true; },
       B({0x02, 0x0E, 0x00, 0x31, 0x03, 0x3E})},
      {"M/S Music", SendMS, [](BasicSettings& b) { b.music_speech = 0; },
       B({0x02, 0x0F, 0x00, 0x31, 0x03, 0x3F})},
      {"M/S Speech", SendMS, [](BasicSettings& b) { b.music_speech = 1; },
       B({0x02, 0x0F, 0x00, 0x30, 0x03, 0x3E})},
      {"DI 14", SendDI,
       [](BasicSettings& b) {
         b.artificial = CheckState::kChecked;
         b.compressed = CheckState::kChecked;
         b.dynamic = CheckState::kChecked;
       },
       B({0x02, 0x04, 0x00, 0x45, 0x03, 0x40})},
      {"DI counts only checked boxes", SendDI,
       [](BasicSettings& b) {
         b.stereo = CheckState::kGrayed;
         b.dynamic = CheckState::kChecked;
       },
       B({0x02, 0x04, 0x00, '8', 0x03, 0x02 ^ 0x04 ^ '8' ^ 0x03})},
      {"PTY 10 is 0A", SendPTY, [](BasicSettings& b) { b.program_type = 10; },
       B({0x02, 0x0D, 0x00, '0', 'A', 0x03, 0x02 ^ 0x0D ^ '0' ^ 'A' ^ 0x03})},
      {"PTY 31 is 1F", SendPTY, [](BasicSettings& b) { b.program_type = 31; },
       B({0x02, 0x0D, 0x00, '1', 'F', 0x03, 0x02 ^ 0x0D ^ '1' ^ 'F' ^ 0x03})},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    c.set(session.config.basic);
    rig.Ack();
    EXPECT_TRUE(c.command(rig.ports, session)) << c.name;
    ASSERT_EQ(rig.port.frames.size(), 1u) << c.name;
    EXPECT_EQ(rig.port.frames[0], c.expected) << c.name;
  }
}

TEST(BasicCommands, SendWithoutAckFails) {
  for (Command_ command : {SendPI, SendTP, SendTA, SendMS, SendDI, SendPTY, SendAF}) {
    FakeRig rig;
    Session session;
    rig.port.replies.push_back({B({0x15})});
    EXPECT_FALSE(command(rig.ports, session));
    FakeRig silent;
    EXPECT_FALSE(command(silent.ports, session));
  }
}

TEST(BasicCommands, ValuesWithoutAFrameSendNothing) {
  struct Case {
    Command_ command;
    std::function<void(BasicSettings&)> set;
  };
  const Case cases[] = {
      {SendPI, [](BasicSettings& b) { b.pi = "C20"; }},
      {SendPI, [](BasicSettings& b) { b.pi = "C2G1"; }},
      {SendPTY, [](BasicSettings& b) { b.program_type = 32; }},
      {SendPTY, [](BasicSettings& b) { b.program_type = -1; }},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    c.set(session.config.basic);
    rig.Ack();
    EXPECT_FALSE(c.command(rig.ports, session));
    EXPECT_TRUE(rig.port.frames.empty());
  }
}

TEST(BasicCommands, ReadsDecodeTheReply) {
  struct Case {
    const char* name;
    Command_ command;
    Bytes request;
    Command code;
    std::string payload;
    std::function<void(BasicSettings&)> expect;  // applied to the start values
  };
  const Case cases[] = {
      {"PI C201", ReadPI, B({0x02, 0x01, 0x00, 0x03, 0x00}), Command::kPi, "C201",
       [](BasicSettings& b) { b.pi = "C201"; }},
      {"PI c2a1 stays lower case", ReadPI, B({0x02, 0x01, 0x00, 0x03, 0x00}), Command::kPi, "c2a1",
       [](BasicSettings& b) { b.pi = "c2a1"; }},
      {"TP 2 is set", ReadTP, B({0x02, 0x02, 0x00, 0x03, 0x03}), Command::kTp, "2",
       [](BasicSettings& b) { b.traffic_program = CheckState::kChecked; }},
      {"TA 2 is set", ReadTA, B({0x02, 0x0E, 0x00, 0x03, 0x0F}), Command::kTa, "2",
       [](BasicSettings& b) { b.traffic_announce = true; }},
      {"M/S 0 is Speech", ReadMS, B({0x02, 0x0F, 0x00, 0x03, 0x0E}), Command::kMs, "0",
       [](BasicSettings& b) { b.music_speech = 1; }},
      {"DI 7", ReadDI, B({0x02, 0x04, 0x00, 0x03, 0x05}), Command::kDi, "7",
       [](BasicSettings& b) {
         b.stereo = CheckState::kChecked;
         b.artificial = CheckState::kChecked;
         b.compressed = CheckState::kChecked;
         b.dynamic = CheckState::kUnchecked;
       }},
      {"DI e changes nothing", ReadDI, B({0x02, 0x04, 0x00, 0x03, 0x05}), Command::kDi, "e",
       [](BasicSettings&) {}},
      {"PTY 1F", ReadPTY, B({0x02, 0x0D, 0x00, 0x03, 0x0C}), Command::kPty, "1F",
       [](BasicSettings& b) { b.program_type = 31; }},
      {"PTY 0A", ReadPTY, B({0x02, 0x0D, 0x00, 0x03, 0x0C}), Command::kPty, "0A",
       [](BasicSettings& b) { b.program_type = 10; }},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    // Start values that every decoded field differs from.
    BasicSettings& start = session.config.basic;
    start.pi = "0000";
    start.music_speech = 0;
    start.dynamic = CheckState::kChecked;
    start.program_type = 3;
    BasicSettings expected = start;
    c.expect(expected);
    rig.port.replies.push_back({Reply(c.code, c.payload)});
    EXPECT_TRUE(c.command(rig.ports, session)) << c.name;
    ASSERT_EQ(rig.port.frames.size(), 1u) << c.name;
    EXPECT_EQ(rig.port.frames[0], c.request) << c.name;
    EXPECT_EQ(session.config.basic, expected) << c.name;
  }
}

TEST(BasicCommands, TpTaMsZeroMeansNotSet) {
  FakeRig rig;
  Session session;
  session.config.basic.traffic_program = CheckState::kChecked;
  session.config.basic.traffic_announce = true;
  rig.port.replies.push_back({Reply(Command::kTp, "0")});
  rig.port.replies.push_back({Reply(Command::kTa, "0")});
  rig.port.replies.push_back({Reply(Command::kMs, "1")});
  session.config.basic.music_speech = 1;
  EXPECT_TRUE(ReadTP(rig.ports, session));
  EXPECT_TRUE(ReadTA(rig.ports, session));
  EXPECT_TRUE(ReadMS(rig.ports, session));
  EXPECT_EQ(session.config.basic.traffic_program, CheckState::kUnchecked);
  EXPECT_FALSE(session.config.basic.traffic_announce);
  EXPECT_EQ(session.config.basic.music_speech, 0);
}

// Replies that fail the checks, and replies no working encoder gives, leave
// every setting as it was and report nothing.
TEST(BasicCommands, RefusedRepliesChangeNothing) {
  const std::string cd25 = Repeat("CD", 25);
  struct Case {
    const char* name;
    Command_ command;
    Bytes reply;
  };
  Bytes bad_sum = Reply(Command::kPi, "C201");
  bad_sum.back() ^= 0x01;
  Bytes no_ack = Reply(Command::kTp, "1");
  no_ack[0] = 0x15;
  const Case cases[] = {
      {"PI bad checksum", ReadPI, bad_sum},
      {"TP without ACK", ReadTP, no_ack},
      {"TA silent", ReadTA, {}},
      {"M/S shifted by a stray ACK", ReadMS, Cat(B({0x06}), Reply(Command::kMs, "0"))},
      {"PTY above 31", ReadPTY, Reply(Command::kPty, "20")},
      {"PTY lower-case hex", ReadPTY, Reply(Command::kPty, "0a")},
      {"PTY not hex", ReadPTY, Reply(Command::kPty, "0G")},
      {"AF count below E0", ReadAF, Reply(Command::kAf, "DF" + cd25)},
      {"AF lower-case code", ReadAF,
       Reply(Command::kAf, "E1" + std::string("4b") + Repeat("CD", 24))},
      {"AF code not hex", ReadAF, Reply(Command::kAf, "E0" + Repeat("CD", 24) + "C ")},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    session.config.basic.af[0] = "95.0";
    session.config.basic.traffic_announce = true;
    session.config.basic.program_type = 4;
    const Session before = session;
    if (!c.reply.empty()) rig.port.replies.push_back({c.reply});
    EXPECT_FALSE(c.command(rig.ports, session)) << c.name;
    EXPECT_EQ(session.config, before.config) << c.name;
    EXPECT_TRUE(rig.ui.changes.empty()) << c.name;
  }
}

TEST(AfList, SendRangeChecksCollectsAndEncodes) {
  struct Case {
    std::array<std::string, 7> fields;
    std::string codes;                 // the codes after the count, before the filler
    std::array<std::string, 7> after;  // the fields afterwards
  };
  const std::string z = "000.0";
  const Case cases[] = {
      // The worked frame.
      {{"0", "87.6", "107.9", z, z, z, z}, "01CC", {"0", "87.6", "107.9", "0", "0", "0", "0"}},
      {{z, z, z, z, z, z, z}, "", {"0", "0", "0", "0", "0", "0", "0"}},
      {{"87.5", "108.0", "87.6", z, z, z, z}, "01", {"0", "0", "87.6", "0", "0", "0", "0"}},
      {{"0", "95.0", "0", "96.0", z, z, z}, "4B55", {"0", "95.0", "0", "96.0", "0", "0", "0"}},
      // Between two steps: the nearer one; a half goes up.
      {{"95.04", "95.05", "87.64", "100", z, z, z},
       "4B4C017D",
       {"95.04", "95.05", "87.64", "100", "0", "0", "0"}},
      // Blanks around a number are allowed; a comma, letters and empty are no number.
      {{" 95.0 ", "95,0", "abc", "", "107.90001", "-95", "+99.5"},
       "4B78",
       {" 95.0 ", "0", "0", "0", "0", "0", "+99.5"}},
      // Seven real frequencies fill seven slots.
      {{"87.6", "88", "89.1", "90.2", "91.3", "92.4", "107.9"},
       "0105101B2631CC",
       {"87.6", "88", "89.1", "90.2", "91.3", "92.4", "107.9"}},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    session.config.basic.af = c.fields;
    rig.Ack();
    EXPECT_TRUE(SendAF(rig.ports, session)) << c.codes;
    ASSERT_EQ(rig.port.frames.size(), 1u);
    const std::size_t count = c.codes.size() / 2;
    const std::string payload =
        HexByte(static_cast<std::uint8_t>(0xE0 + count)) + c.codes + Repeat("CD", 25 - count);
    EXPECT_EQ(rig.port.frames[0], Bytes_(BuildFrame(Command::kAf, 0x00, payload))) << c.codes;
    EXPECT_EQ(rig.port.frames[0].size(), 57u);
    EXPECT_EQ(session.config.basic.af, c.after) << c.codes;
  }
}

TEST(AfList, WorkedFrameBytes) {
  FakeRig rig;
  Session session;
  session.config.basic.af = {"0", "87.6", "107.9", "000.0", "000.0", "000.0", "000.0"};
  rig.Ack();
  ASSERT_TRUE(SendAF(rig.ports, session));
  const std::string payload = "E201CC" + Repeat("CD", 23);
  Bytes expected = Cat(B({0x02, 0x05, 0x00}), B(payload));
  expected.push_back(0x03);
  expected.push_back(CalcChecksum(expected));
  EXPECT_EQ(rig.port.frames[0], expected);
}

TEST(AfList, ReadShowsTheFirstSevenCodes) {
  struct Case {
    std::string payload;
    std::array<std::string, 7> fields;
  };
  const Case cases[] = {
      {"E3" + std::string("017DCC") + Repeat("CD", 22),
       {"87.6", "100", "107.9", "000.0", "000.0", "000.0", "000.0"}},
      // The count code is not used to cut the list; codes 8 on are ignored.
      {"E0" + std::string("0C") + Repeat("CD", 6) + "4B" + Repeat("CD", 17),
       {"88.7", "000.0", "000.0", "000.0", "000.0", "000.0", "000.0"}},
      {"E9" + std::string("4B4C4D4E4F5051525354") + Repeat("CD", 15),
       {"95", "95.1", "95.2", "95.3", "95.4", "95.5", "95.6"}},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    rig.port.replies.push_back({Reply(Command::kAf, c.payload)});
    EXPECT_TRUE(ReadAF(rig.ports, session)) << c.payload;
    EXPECT_EQ(rig.port.frames[0], B({0x02, 0x05, 0x00, 0x03, 0x04}));
    EXPECT_EQ(session.config.basic.af, c.fields) << c.payload;
    ASSERT_FALSE(rig.ui.changes.empty());
    EXPECT_EQ(rig.ui.changes.back().first, Section::kBasic);
  }
}

// Every code a read shows goes out again as the same code: no step is lost to
// rounding between the text of a read and the code of a send.
TEST(AfList, EveryCodeSurvivesReadThenSend) {
  for (int code = 1; code <= 204; ++code) {
    FakeRig rig;
    Session session;
    const std::string hex = HexByte(static_cast<std::uint8_t>(code));
    rig.port.replies.push_back({Reply(Command::kAf, "E1" + hex + Repeat("CD", 24))});
    rig.Ack();
    ASSERT_TRUE(ReadAF(rig.ports, session));
    ASSERT_TRUE(SendAF(rig.ports, session));
    EXPECT_EQ(rig.port.frames[1],
              Bytes_(BuildFrame(Command::kAf, 0x00, "E1" + hex + Repeat("CD", 24))))
        << code << " shown as " << session.config.basic.af[0];
  }
}

// A send after a read of an all-filler list turns each "000.0" into "0" and
// sends the empty list.
TEST(AfList, FillerReadThenSendGivesEmptyList) {
  FakeRig rig;
  Session session;
  session.config.basic.af[3] = "99.5";
  rig.port.replies.push_back({Reply(Command::kAf, "E0" + Repeat("CD", 25))});
  rig.Ack();
  ASSERT_TRUE(ReadAF(rig.ports, session));
  EXPECT_EQ(session.config.basic.af, BasicSettings{}.af);
  ASSERT_TRUE(SendAF(rig.ports, session));
  EXPECT_EQ(rig.port.frames[1], Bytes_(BuildFrame(Command::kAf, 0x00, "E0" + Repeat("CD", 25))));
  for (const std::string& field : session.config.basic.af) EXPECT_EQ(field, "0");
}

TEST(HexDigit, ValuesAndNoFolding) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('A'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  EXPECT_EQ(HexDigitValue('a'), 'a' - 55);
  EXPECT_TRUE(IsValidPi("C201"));
  EXPECT_TRUE(IsValidPi("c2a1"));
  for (const char* pi : {"", "C20", "C2011", "C2G1", " C20", "C20 "})
    EXPECT_FALSE(IsValidPi(pi)) << pi;
}

}  // namespace
}  // namespace corvex
