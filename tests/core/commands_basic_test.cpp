// Commands of the Basic tab (PI, TP, TA, M/S, DI, PTY, AF): the frames on the
// wire from the worked examples, how replies are decoded, and that a reply
// that fails any check leaves the settings as they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/basic/basic_commands.h"
#include "core/link/frame.h"
#include "fakes.h"
#include "frames.h"

namespace corvex {
namespace {

using testing::B;
using testing::Cat;
using testing::FakeRig;
using testing::Repeat;
using Command_ = bool (*)(Ports&, Session&);

// ACK and the encoder's frame carrying `payload`.
Bytes Reply(Command code, std::string_view payload) {
  // The ACK byte comes first, then the encoder's frame for `code` at index 0 carrying `payload`. A
  // read consumes both from this one queued reply.
  return testing::AckAndFrame(code, 0x00, payload);
}

// Each case sets fields on a fresh session, queues one ACK and checks the single frame the command
// writes. A frame is STX, the command byte, index 0, the ASCII payload, ETX, and the XOR of every
// byte from STX to ETX. For PI C201 that is 02^01^00^43^32^30^31^03 = 0x70.
TEST(BasicCommands, SendFramesAreByteExact) {
  struct Case {
    const char* name;
    Command_ command;
    std::function<void(BasicSettings&)> set;
    Bytes expected;
  };
  // Rules these cases fix: PI is upper-cased on the way out. TP sends '1' only for kChecked, so
  // grayed sends '0'. M/S is inverted: Music 0 sends '1' and Speech 1 sends '0'. DI is one hex
  // digit summing the checked boxes (stereo 1, artificial 2, compressed 4, dynamic 8). PTY is two
  // upper-case hex digits.
  const Case cases[] = {
      {"PI C201", SendPI, [](BasicSettings& b) { b.pi = "C201"; },
       B({0x02, 0x01, 0x00, 0x43, 0x32, 0x30, 0x31, 0x03, 0x70})},
      {"PI c2a1 goes upper case", SendPI, [](BasicSettings& b) { b.pi = "c2a1"; },
       B({0x02, 0x01, 0x00, 0x43, 0x32, 0x41, 0x31, 0x03,
          0x02 ^ 0x01 ^ 0x43 ^ 0x32 ^ 0x41 ^ 0x31 ^ 0x03})},
      {"TP set", SendTP, [](BasicSettings& b) { b.traffic_program = CheckState::kChecked; },
       B({0x02, 0x02, 0x00, 0x31, 0x03, 0x32})},
      {"TP grayed is not set", SendTP,
       [](BasicSettings& b) { b.traffic_program = CheckState::kGrayed; },
       B({0x02, 0x02, 0x00, 0x30, 0x03, 0x33})},
      {"TA set", SendTA, [](BasicSettings& b) { b.traffic_announce = true; },
       B({0x02, 0x0E, 0x00, 0x31, 0x03, 0x3E})},
      {"M/S Music", SendMS, [](BasicSettings& b) { b.music_speech = 0; },
       B({0x02, 0x0F, 0x00, 0x31, 0x03, 0x3F})},
      {"M/S Speech", SendMS, [](BasicSettings& b) { b.music_speech = 1; },
       B({0x02, 0x0F, 0x00, 0x30, 0x03, 0x3E})},
      {"DI 14", SendDI,
       [](BasicSettings& b) {
         // Artificial 2 + compressed 4 + dynamic 8 = 14, sent as the single digit 'E' (0x45). The
         // checksum is 02^04^00^45^03 = 0x40.
         b.artificial = CheckState::kChecked;
         b.compressed = CheckState::kChecked;
         b.dynamic = CheckState::kChecked;
       },
       B({0x02, 0x04, 0x00, 0x45, 0x03, 0x40})},
      {"DI counts only checked boxes", SendDI,
       [](BasicSettings& b) {
         // A grayed box counts as unchecked, so only dynamic's 8 is added and the digit is '8'.
         b.stereo = CheckState::kGrayed;
         b.dynamic = CheckState::kChecked;
       },
       B({0x02, 0x04, 0x00, '8', 0x03, 0x02 ^ 0x04 ^ '8' ^ 0x03})},
      {"PTY 10 is 0A", SendPTY, [](BasicSettings& b) { b.program_type = 10; },
       B({0x02, 0x0D, 0x00, '0', 'A', 0x03, 0x02 ^ 0x0D ^ '0' ^ 'A' ^ 0x03})},
      {"PTY 31 is 1F", SendPTY, [](BasicSettings& b) { b.program_type = 31; },
       B({0x02, 0x0D, 0x00, '1', 'F', 0x03, 0x02 ^ 0x0D ^ '1' ^ 'F' ^ 0x03})},
  };
  // A fresh rig and session per case keeps one case's frames and settings out of the next.
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    c.set(session.config.basic);
    // The ACK is queued before the call; with no ACK the send reports failure, as
    // SendWithoutAckFails shows.
    rig.Ack();
    EXPECT_TRUE(c.command(rig.ports, session)) << c.name;
    // ASSERT ends the case before frames[0] is read when nothing, or more than one frame, was
    // written.
    ASSERT_EQ(rig.port.frames.size(), 1u) << c.name;
    EXPECT_EQ(rig.port.frames[0], c.expected) << c.name;
  }
}

// Each send is tried twice: once answered by a NAK byte 0x15, and once on a rig with no reply
// queued at all. Both must return false. The session is shared between the two tries, so only the
// reply differs.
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

// Each case queues ACK plus reply and checks the request frame, which has no payload (02 01 00 03
// gives checksum 00). It then compares the whole BasicSettings, so a decode that also touches
// another field fails.
TEST(BasicCommands, ReadsDecodeTheReply) {
  struct Case {
    const char* name;
    Command_ command;
    Bytes request;
    Command code;
    std::string payload;
    std::function<void(BasicSettings&)> expect;  // applied to the start values
  };
  // PI keeps the received case. TP and TA "2" mean set. M/S "0" is Speech (1), the reverse of the
  // send. DI "7" is stereo 1 + artificial 2 + compressed 4. DI "e" is lower case: the read still
  // returns true but leaves every box as it was. PTY "1F" is 31.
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
         // Dynamic starts kChecked, so kUnchecked here shows the read clears boxes whose bit is 0,
         // not only sets those whose bit is 1.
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
    // The expected struct is the start values with only this case's changes applied; the
    // whole-struct comparison below catches any other field the read alters.
    BasicSettings expected = start;
    c.expect(expected);
    rig.port.replies.push_back({Reply(c.code, c.payload)});
    EXPECT_TRUE(c.command(rig.ports, session)) << c.name;
    ASSERT_EQ(rig.port.frames.size(), 1u) << c.name;
    EXPECT_EQ(rig.port.frames[0], c.request) << c.name;
    EXPECT_EQ(session.config.basic, expected) << c.name;
  }
}

// TP and TA start set and read "0"; M/S starts at Speech (1) and reads "1", which is Music (0).
// Each read takes the next queued reply, so the queue order must match the call order.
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

// The AF frame: STX, 0x05, index 0, the count code and the codes, "CD" up
// to 25 codes, ETX and the checksum `sum`.
Bytes AfFrame(const std::string& count_and_codes, std::uint8_t sum) {
  // For "E201CC" (6 characters), codes = 3 (count code plus two codes), and 26 − 3 = 23 "CD"
  // fillers follow. That makes 26 pairs, 52 payload bytes, and 57 bytes with the 3 header and 2
  // trailer bytes.
  const int codes = static_cast<int>(count_and_codes.size()) / 2;
  return Cat(Cat(B({0x02, 0x05, 0x00}), B(count_and_codes + Repeat("CD", 26 - codes))),
             B({0x03, sum}));
}

TEST(AfList, SendRangeChecksCollectsAndEncodes) {
  struct Case {
    std::array<std::string, 7> fields;
    std::string count_and_codes;       // before the filler
    std::uint8_t sum;                  // the frame's checksum
    std::array<std::string, 7> after;  // the fields afterwards
  };
  // "000.0" is what a read shows for a filler slot; a send treats it as empty and rewrites it "0".
  const std::string z = "000.0";
  // 87.5 gives code 0 and 108.0 gives 205, both out of range, so only 87.6 goes out as E1 01. The
  // zeros between 95.0 and 96.0 take no slot (E2 4B 55). 95.04 → 75.4 → 4B and 95.05 → 75.5 → 4C.
  // 107.90001 is refused though it would round to 204, so the range is checked before rounding.
  const Case cases[] = {
      // The worked frame.
      {{"0", "87.6", "107.9", z, z, z, z},
       "E201CC",
       0x75,
       {"0", "87.6", "107.9", "0", "0", "0", "0"}},
      {{z, z, z, z, z, z, z}, "E0", 0x76, {"0", "0", "0", "0", "0", "0", "0"}},
      {{"87.5", "108.0", "87.6", z, z, z, z}, "E101", 0x71, {"0", "0", "87.6", "0", "0", "0", "0"}},
      {{"0", "95.0", "0", "96.0", z, z, z},
       "E24B55",
       0x02,
       {"0", "95.0", "0", "96.0", "0", "0", "0"}},
      // Between two steps: the nearer one; a half goes up.
      {{"95.04", "95.05", "87.64", "100", z, z, z},
       "E44B4C017D",
       0x01,
       {"95.04", "95.05", "87.64", "100", "0", "0", "0"}},
      // Blanks around a number are allowed; a comma, letters and empty are no number.
      {{" 95.0 ", "95,0", "abc", "", "107.90001", "-95", "+99.5"},
       "E24B78",
       0x0D,
       {" 95.0 ", "0", "0", "0", "0", "0", "+99.5"}},
      // Seven real frequencies fill seven slots.
      {{"87.6", "88", "89.1", "90.2", "91.3", "92.4", "107.9"},
       "E70105101B2631CC",
       0x06,
       {"87.6", "88", "89.1", "90.2", "91.3", "92.4", "107.9"}},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    session.config.basic.af = c.fields;
    rig.Ack();
    EXPECT_TRUE(SendAF(rig.ports, session)) << c.count_and_codes;
    ASSERT_EQ(rig.port.frames.size(), 1u);
    EXPECT_EQ(rig.port.frames[0], AfFrame(c.count_and_codes, c.sum)) << c.count_and_codes;
    // Always 57 bytes: the filler keeps all 25 code slots present whatever the count.
    EXPECT_EQ(rig.port.frames[0].size(), 57u);
    EXPECT_EQ(session.config.basic.af, c.after) << c.count_and_codes;
  }
}

// Code 01 shows "87.6", 7D shows "100", 4B shows "95" (a whole MHz drops ".0") and filler CD shows
// "000.0". In the second case E0 still shows 0C as 88.7, and the 4B in slot eight is dropped.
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
    // The request has no payload: 02^05^00^03 = 0x04.
    EXPECT_EQ(rig.port.frames[0], B({0x02, 0x05, 0x00, 0x03, 0x04}));
    EXPECT_EQ(session.config.basic.af, c.fields) << c.payload;
    // The read reports the Basic section as changed; ASSERT first so back() is never taken on an
    // empty list.
    ASSERT_FALSE(rig.ui.changes.empty());
    EXPECT_EQ(rig.ui.changes.back().first, Section::kBasic);
  }
}

// Every code a read shows goes out again as the same code: no step is lost to
// rounding between the text of a read and the code of a send. The frame sent
// is the very frame the encoder answered with.
TEST(AfList, EveryCodeSurvivesReadThenSend) {
  // For each valid code 1..204 the read's text must send back the same frame byte for byte,
  // checksum included. The reply minus its leading ACK is exactly that frame.
  for (int code = 1; code <= 204; ++code) {
    FakeRig rig;
    Session session;
    // "E1", the code as two hex digits, and 24 fillers make the 25 slots.
    const Bytes reply = Reply(Command::kAf, "E1" + testing::Hex(B({code})) + Repeat("CD", 24));
    rig.port.replies.push_back({reply});
    // This ACK is for the send; the read's reply already carries its own.
    rig.Ack();
    ASSERT_TRUE(ReadAF(rig.ports, session));
    ASSERT_TRUE(SendAF(rig.ports, session));
    EXPECT_EQ(rig.port.frames[1], Bytes(reply.begin() + 1, reply.end()))
        << code << " shown as " << session.config.basic.af[0];
  }
}

// A send after a read of an all-filler list turns each "000.0" into "0" and
// sends the empty list.
TEST(AfList, FillerReadThenSendGivesEmptyList) {
  FakeRig rig;
  Session session;
  // A non-filler value in slot 3 shows that the read overwrites every slot.
  session.config.basic.af[3] = "99.5";
  rig.port.replies.push_back({Reply(Command::kAf, "E0" + Repeat("CD", 25))});
  rig.Ack();
  ASSERT_TRUE(ReadAF(rig.ports, session));
  EXPECT_EQ(session.config.basic.af, BasicSettings{}.af);
  ASSERT_TRUE(SendAF(rig.ports, session));
  // Same frame and checksum 0x76 as the all-"000.0" case of SendRangeChecksCollectsAndEncodes.
  EXPECT_EQ(rig.port.frames[1], AfFrame("E0", 0x76));
  for (const std::string& field : session.config.basic.af) EXPECT_EQ(field, "0");
}

// Lower case is not folded: 'a' gives 'a' − 55 = 42 by the formula that gives 'A' − 55 = 10.
// IsValidPi needs exactly four hex digits, lower case allowed. Three or five digits, 'G' or a
// blank are refused.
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
