// The encoder transactions: the order of the commands on the wire, what a
// failure leaves in the model, the refusals before the port is opened, and the
// 19 steps of Read All and Send All with the view following them.

#include "core/operations/transactions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "core/link/frame.h"
#include "core/operations/transaction.h"
#include "fakes.h"
#include "memory_encoder.h"

namespace corvex {
namespace {

using testing::B;
using testing::Cat;
using testing::FakeRig;
using testing::MemoryEncoder;
using testing::WithSum;

// The enquiry byte that opens every exchange. Codes reports an ENQ frame by this value, because
// such a frame has no command byte at index 1 to read.
constexpr std::uint8_t kEnqByte = 0x05;

// The segment text a scripted read gives: "P3S12" for segment 12 of page 3.
std::string SegmentText(int segment, int page) {
  // For segment 12 of page 3 this builds "P3S12", and resize pads it with three spaces to 8
  // characters. ReadAllStopsAtTheFailedPage compares what Read All stored against this text.
  std::string text = "P" + std::to_string(page) + "S" + std::to_string(segment);
  text.resize(8, ' ');
  return text;
}

// Returns n copies of "CD", which is 2n characters. For example, Filler(23) is 46 characters.
std::string Filler(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "CD";
  return out;
}

// A fixed answer to every read request of an item not written before.
std::optional<std::string> ScriptedPayload(const Bytes& f) {
  // The command is the byte after the start byte. Read requests carry their item index at f[2]; a
  // PS segment request also carries the page digit at f[3].
  switch (static_cast<Command>(f[1])) {
    case Command::kPi:
      return "C201";
    case Command::kTp:
      return "1";
    case Command::kTa:
      return "1";
    case Command::kMs:
      return "0";
    case Command::kDi:
      return "7";
    case Command::kPty:
      return "0A";
    case Command::kAf:
      // The AF reply is a fixed prefix followed by 46 filler characters. ReadOrderAndValues checks
      // the first three AF slots that the read makes of it.
      return "E24B55" + Filler(23);
    case Command::kClockTime:
      // Adjacent literals join into one 17-character clock reply: 7 + 4 + 4 + 2 characters.
      // ReadOrderAndValues checks the clock text and offset index that the read derives from it.
      return "2603054"
             "0907"
             "5051"
             "30";
    case Command::kEnableFlag:
      return "0101";
    case Command::kPsSegment:
      // The reply echoes the page digit, then "07", then SegmentText. A request for segment 49
      // with page digit '2' gets "207" + "P2S49" + three spaces.
      return std::string(1, static_cast<char>(f[3])) + "07" + SegmentText(f[2], f[3] - '0');
    case Command::kRadioTextEntry:
      // The reply is "30" followed by 64 copies of a letter picked by the entry index. Index 3
      // gives 'D', and index 27 gives 'B', because 27 % 26 is 1.
      return "30" + std::string(64, static_cast<char>('A' + f[2] % 26));
    case Command::kScheduleEntry: {
      std::string p = "10000000000000000005";  // page 6
      // The digit set to '1' moves with index / 24, the day of an hourly slot. Slot 4*24+5 sets
      // position 15, and the highest slot, 199, sets position 19, still inside the 20 characters.
      p[11 + f[2] / 24] = '1';
      return p;
    }
    default:
      // Any other read gets an empty payload.
      return "";
  }
}

// A scripted encoder: ACK to ENQ and every write, the scripted answer to
// every read, silence for the frames `fail` picks.
MemoryEncoder Scripted(std::function<bool(const Bytes&)> fail = {}) {
  MemoryEncoder encoder;
  encoder.unwritten = ScriptedPayload;
  encoder.silent = std::move(fail);
  return encoder;
}

// The lambda owns its own scripted encoder and is mutable, so changes the encoder makes while
// answering one frame carry over to later frames on the same rig. Each FakeRig gets a fresh
// encoder.
void Attach(FakeRig& rig, std::function<bool(const Bytes&)> fail = {}) {
  rig.port.responder = [encoder = Scripted(std::move(fail))](const Bytes& f) mutable {
    return encoder.Answer(f);
  };
}

// The command codes written, ENQ as 0x05.
std::vector<int> Codes(const std::vector<Bytes>& frames) {
  std::vector<int> codes;
  // A non-ENQ frame is reported by f[1], its command byte. Every frame passed in must therefore
  // hold at least one byte, and non-ENQ frames at least two.
  for (const Bytes& f : frames) codes.push_back(f[0] == kEnqByte ? kEnqByte : f[1]);
  return codes;
}
// For example, Repeated(0x09, 32) gives the 32 bank writes as one block.
std::vector<int> Repeated(int code, int times) { return std::vector<int>(times, code); }
// Concatenates the parts in the order given, so an expected code sequence reads left to right as
// it goes on the wire.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Looks for the pair (kSelection, -1) among the changes the UI fake recorded. The Read All and
// Send All tests use it to check that the view's selection was reported.
bool SelectionReported(const FakeRig& rig) {
  return std::find(rig.ui.changes.begin(), rig.ui.changes.end(),
                   std::pair<Section, int>{Section::kSelection, -1}) != rig.ui.changes.end();
}

// The loop runs Basic Send with send_ct as 0 and then as 1. Only 1 adds the clock frame 0x10,
// placed after 0x0F and before 0x04. The closing 0x05 is a second enquiry after 0x04.
TEST(BasicTransactions, SendOrderWithAndWithoutClock) {
  for (const int send_ct : {0, 1}) {
    FakeRig rig;
    Attach(rig);
    Session session;
    session.config.clock.send_ct = static_cast<CheckState>(send_ct);
    ASSERT_TRUE(SendBasic(rig.ports, session));
    std::vector<int> expected =
        Join({{0x05, 0x08}, Repeated(0x09, 32), {0x01, 0x02, 0x0E, 0x0D, 0x0F}});
    if (send_ct == 1) expected.push_back(0x10);
    expected.insert(expected.end(), {0x04, 0x05});
    // Streaming send_ct labels a failure with the case that produced it.
    EXPECT_EQ(Codes(rig.port.frames), expected) << send_ct;
    EXPECT_EQ(rig.ui.messages, std::vector<std::string>{});
    EXPECT_EQ(rig.ui.status, "Ready");
  }
}

// Unlike the send, the read always requests the clock (0x10). The two 0x09 reads fetch the two
// enable switches before the Basic values.
TEST(BasicTransactions, ReadOrderAndValues) {
  FakeRig rig;
  Attach(rig);
  Session session;
  ASSERT_TRUE(ReadBasic(rig.ports, session));
  EXPECT_EQ(Codes(rig.port.frames), (std::vector<int>{0x05, 0x08, 0x09, 0x09, 0x01, 0x02, 0x0E,
                                                      0x0D, 0x0F, 0x10, 0x04, 0x05}));
  // The second switch read asks for index 2. LiveSwitches shows that 0x09 index 4 is the clock
  // enable and index 2 is the RadioText enable.
  EXPECT_EQ(rig.port.frames[2][2], 4);  // clock flag first
  EXPECT_EQ(rig.port.frames[3][2], 2);
  const BasicSettings& b = session.config.basic;
  EXPECT_EQ(b.pi, "C201");
  // The TP reply "1" becomes kChecked and the TA reply "1" becomes true.
  EXPECT_EQ(b.traffic_program, CheckState::kChecked);
  EXPECT_TRUE(b.traffic_announce);
  EXPECT_EQ(b.music_speech, 1);
  // The PTY reply "0A" is read as hexadecimal and gives 10.
  EXPECT_EQ(b.program_type, 10);
  // The DI reply "7" must give stereo, artificial and compressed checked, with dynamic unchecked.
  EXPECT_EQ((std::array<CheckState, 4>{b.stereo, b.artificial, b.compressed, b.dynamic}),
            (std::array<CheckState, 4>{CheckState::kChecked, CheckState::kChecked,
                                       CheckState::kChecked, CheckState::kUnchecked}));
  EXPECT_EQ(b.af[0], "95");
  EXPECT_EQ(b.af[1], "96");
  EXPECT_EQ(b.af[2], "000.0");
  EXPECT_EQ(session.config.clock.rds_text, "09:07  05/03/26");
  EXPECT_EQ(session.config.clock.ct_offset_index, 30);
  // The single switch reply "0101" answers both 0x09 reads, so both enables come out true.
  EXPECT_TRUE(session.config.clock_enable);
  EXPECT_TRUE(session.config.radiotext_enable);
}

// A failed read leaves the tab as it was: the values read before the failure
// are dropped with the rest, and the tab is shown again.
TEST(BasicTransactions, FailedReadLeavesTheTabAsItWas) {
  FakeRig rig;
  // The size test picks the 5-byte read request for PTY (0x0D), not a write frame, which is
  // longer.
  Attach(rig, [](const Bytes& f) { return f.size() == 5 && f[1] == 0x0D; });  // PTY
  Session session;
  // These values differ from the defaults, so the equality check below tells a rollback apart from
  // a reset.
  session.config.basic.program_type = 3;
  session.config.basic.af[0] = "99.9";
  const EncoderConfig before = session.config;
  EXPECT_FALSE(ReadBasic(rig.ports, session));
  // The flags, PI, TP and TA were read before the PTY request failed.
  EXPECT_EQ(Codes(rig.port.frames),
            (std::vector<int>{0x05, 0x08, 0x09, 0x09, 0x01, 0x02, 0x0E, 0x0D}));
  // The whole config must match, including PI, TP, TA and the switches that were answered before
  // PTY failed.
  EXPECT_EQ(session.config, before);
  // A change with index -1 for a section is what the test takes as that whole section being shown
  // again.
  const auto shown = [&](Section section) {
    return std::find(rig.ui.changes.begin(), rig.ui.changes.end(),
                     std::pair<Section, int>{section, -1}) != rig.ui.changes.end();
  };
  EXPECT_TRUE(shown(Section::kBasic) && shown(Section::kClock) && shown(Section::kToggles));
  EXPECT_EQ(rig.ui.messages, std::vector<std::string>{kLinkErrorMessage});
  EXPECT_EQ(rig.ui.status, "Ready");
  // The port must be closed again after the failure.
  EXPECT_FALSE(rig.port.IsOpen());
}

// Values that have no frame are refused before the port is opened, with a
// message that names the field; nothing is sent.
TEST(BasicTransactions, RefusalsBeforeThePortOpens) {
  struct Case {
    const char* field;  // a word the message must hold
    std::function<void(Session&)> set;
  };
  // The cases are: a PI too short, a PI of letters the send refuses, an empty PI, a program type
  // of 32, and an RDS date written without leading zeros while the clock is sent.
  const Case cases[] = {
      {"PI", [](Session& s) { s.config.basic.pi = "C20"; }},
      {"PI", [](Session& s) { s.config.basic.pi = "XYZW"; }},
      {"PI", [](Session& s) { s.config.basic.pi = ""; }},
      {"Program Type", [](Session& s) { s.config.basic.program_type = 32; }},
      {"RDS time",
       [](Session& s) {
         s.config.clock.send_ct = CheckState::kChecked;
         s.config.clock.rds_date = "5/3/26";
       }},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Attach(rig);
    Session session;
    c.set(session);
    // Keeps a copy so the test can show that a refusal leaves the config untouched.
    const Session before = session;
    EXPECT_FALSE(SendBasic(rig.ports, session)) << c.field;
    // No opened port name proves that the check ran before the port was opened, not after.
    EXPECT_TRUE(rig.port.opened_names.empty()) << c.field;
    EXPECT_TRUE(rig.port.frames.empty()) << c.field;
    ASSERT_EQ(rig.ui.messages.size(), 1u) << c.field;
    // The message must contain the case's field word; on failure the whole message is printed.
    EXPECT_NE(rig.ui.messages[0].find(c.field), std::string::npos) << rig.ui.messages[0];
    EXPECT_EQ(session.config, before.config);
    EXPECT_EQ(rig.ui.status, "Ready");
  }
  // An unsendable clock does not matter while the clock is not sent.
  FakeRig rig;
  Attach(rig);
  Session session;
  session.config.clock.rds_date = "5/3/26";
  EXPECT_TRUE(SendBasic(rig.ports, session));
}

// Each live switch is ENQ, connect (0x08) and one frame. Each expected frame ends with the XOR of
// the bytes before it. For TA on: 0x02^0x0E^0x00^0x31^0x03 = 0x3E.
TEST(LiveSwitches, OneCommandAfterEnquiryAndConnect) {
  struct Case {
    const char* name;
    std::function<TransactionResult(Ports&, Session&)> transaction;
    std::function<void(Session&)> set;
    Bytes command;
  };
  // ActivatePsPage takes a zero-based page. Page 0 is sent as digit '0' with checksum 0x2C, and
  // page 9 as digit '9' with checksum 0x25. The clock switch writes "0101" when on and "0001" when
  // off at index 4.
  const Case cases[] = {
      {"TA on", SendTrafficAnnouncement, [](Session& s) { s.config.basic.traffic_announce = true; },
       B({0x02, 0x0E, 0x00, 0x31, 0x03, 0x3E})},
      {"clock on", SendClockEnable, [](Session& s) { s.config.clock_enable = true; },
       WithSum(B({0x02, 0x09, 0x04, '0', '1', '0', '1', 0x03}))},
      {"clock off", SendClockEnable, [](Session& s) { s.config.clock_enable = false; },
       WithSum(B({0x02, 0x09, 0x04, '0', '0', '0', '1', 0x03}))},
      {"RadioText on", SendRadioTextEnable, [](Session& s) { s.config.radiotext_enable = true; },
       WithSum(B({0x02, 0x09, 0x02, '0', '1', '0', '2', 0x03}))},
      {"Make Active page 1", [](Ports& p, Session& s) { return ActivatePsPage(p, s, 0); },
       [](Session&) {}, B({0x02, 0x1D, 0x00, 0x30, 0x03, 0x2C})},
      {"Make Active page 10", [](Ports& p, Session& s) { return ActivatePsPage(p, s, 9); },
       [](Session&) {}, B({0x02, 0x1D, 0x00, 0x39, 0x03, 0x25})},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Attach(rig);
    Session session;
    c.set(session);
    EXPECT_TRUE(c.transaction(rig.ports, session)) << c.name;
    ASSERT_EQ(rig.port.frames.size(), 3u) << c.name;
    EXPECT_EQ(rig.port.frames[0], B({0x05})) << c.name;
    // The second frame must be the connect command, whatever its payload.
    EXPECT_EQ(rig.port.frames[1][1], 0x08) << c.name;
    EXPECT_EQ(rig.port.frames[2], c.command) << c.name;
  }
}

// When the link check or the connect fails, a read ends before its clear:
// the page, the day and the list keep what they held.
TEST(TabTransactions, NoClearWithoutConnect) {
  // failing 0 leaves the ENQ unanswered; failing 1 leaves the connect unanswered.
  for (const int failing : {0, 1}) {  // ENQ, connect
    FakeRig rig;
    int count = 0;
    // count++ == failing silences the frame whose position, counting from 0, equals failing. count
    // is reset before each read, so every transaction fails at its own first or second frame.
    Attach(rig, [&count, failing](const Bytes&) { return count++ == failing; });
    Session session;
    session.view.ps_page = 2;
    session.view.schedule_day = 4;
    // Each of the three reads would replace these values if it got past the connect. Keeping them
    // shows that no clear happened.
    session.config.ps.Segment(2, 5) = "KEEP";
    session.config.ps.loop_delay[2] = 9;
    session.config.schedule.days[4].At(3, 1) = "8";
    session.config.radiotext.grid.At(2, 2) = "KEEP";
    session.config.radiotext_enable = true;
    const EncoderConfig before = session.config;
    count = 0;
    EXPECT_FALSE(ReadPSN(rig.ports, session, 2));
    count = 0;
    EXPECT_FALSE(ReadSchedule(rig.ports, session, 4));
    count = 0;
    EXPECT_FALSE(ReadRadioText(rig.ports, session));
    EXPECT_EQ(session.config, before) << failing;
  }
}

TEST(TabTransactions, ReadPsnFailureLeavesThePageAsItWas) {
  FakeRig rig;
  // The frame is silenced at segment index 10 of page index 6 (digit '6'). The size of 6 matches a
  // PS segment read request.
  Attach(rig, [](const Bytes& f) { return f.size() == 6 && f[1] == 0x1C && f[2] == 10; });
  Session session;
  session.view.ps_page = 6;
  for (int s = 0; s < kPsSegments; ++s) session.config.ps.Segment(6, s) = "OLD";
  // A value on another page shows that a failed read of page 6 reaches no other page.
  session.config.ps.Segment(5, 0) = "OTHER";
  session.config.ps.loop_delay[6] = 12;
  const EncoderConfig before = session.config;
  EXPECT_FALSE(ReadPSN(rig.ports, session, session.view.ps_page));
  EXPECT_EQ(session.config, before);
  // The last UI change must be page 6's loop delay being shown again, after the page was restored.
  EXPECT_EQ(rig.ui.changes.back(), (std::pair<Section, int>{Section::kLoopDelay, 6}));
  // ENQ, connect, segments 0..10 of page 7 (digit 6).
  ASSERT_EQ(rig.port.frames.size(), 13u);
  // The silenced request: start, command, segment 10, digit '6' (0x36), ETX, then the XOR checksum
  // over those five bytes.
  EXPECT_EQ(rig.port.frames[12],
            B({0x02, 0x1C, 0x0A, 0x36, 0x03, 0x02 ^ 0x1C ^ 0x0A ^ 0x36 ^ 0x03}));
}

TEST(TabTransactions, SendPsnSendsFiftySegmentsWithThePagesDelay) {
  FakeRig rig;
  Attach(rig);
  Session session;
  session.view.ps_page = 3;
  session.config.ps.loop_delay[3] = 42;
  session.config.ps.Segment(3, 0) = "HELLO";
  ASSERT_TRUE(SendPSN(rig.ports, session, session.view.ps_page));
  // 52 frames are ENQ, connect and one write for each of the 50 segments, in order.
  ASSERT_EQ(rig.port.frames.size(), 52u);
  for (int s = 0; s < kPsSegments; ++s) {
    const Bytes& f = rig.port.frames[2 + s];
    EXPECT_EQ(f[2], s);
    EXPECT_EQ(f[3], '3');
    // Bytes 4 and 5 carry the delay as two digits. Only segment 0 carries the page's delay, 42;
    // every other segment carries "00".
    const std::string delay{static_cast<char>(f[4]), static_cast<char>(f[5])};
    EXPECT_EQ(delay, s == 0 ? "42" : "00") << s;
  }
}

TEST(TabTransactions, ScheduleReadAndSendWorkOnTheSelectedDay) {
  FakeRig rig;
  // Slot 4*24+20 = 116 is hour 20 of day 4, the last request before the read gives up.
  Attach(rig, [](const Bytes& f) { return f.size() == 5 && f[1] == 0x1F && f[2] == 4 * 24 + 20; });
  Session session;
  session.view.schedule_day = 4;
  for (int h = 0; h < 24; ++h) {
    session.config.schedule.days[4].At(h + 1, 1) = "9";
    session.config.schedule.days[4].At(h + 1, 2) = "Yes";
  }
  const EncoderConfig before = session.config;
  // Fails at hour 20: the day keeps what it held.
  EXPECT_FALSE(ReadSchedule(rig.ports, session, session.view.schedule_day));
  EXPECT_EQ(session.config, before);
  // 2 + 21 frames: ENQ, connect, and the read requests for hours 0 through 20 of that day.
  ASSERT_EQ(rig.port.frames.size(), 2u + 21u);
  EXPECT_EQ(rig.port.frames.back()[2], 4 * 24 + 20);

  // A fresh rig answers every request. The same session now takes the scripted values for day 4.
  FakeRig read;
  Attach(read);
  ASSERT_TRUE(ReadSchedule(read.ports, session, session.view.schedule_day));
  const ScheduleGrid& friday = session.config.schedule.days[4];
  for (int h = 0; h < 24; ++h) {
    EXPECT_EQ(friday.At(h + 1, 1), "6") << h;
    EXPECT_EQ(friday.At(h + 1, 2), "Yes") << h;
  }
  // Day 3 must still hold the default day; a read of day 4 reaches no other day.
  EXPECT_EQ(session.config.schedule.days[3], MakeDefaultScheduleDay());

  FakeRig send;
  Attach(send);
  ASSERT_TRUE(SendSchedule(send.ports, session, session.view.schedule_day));
  // 2 + 56 frames: ENQ, connect, 24 hourly writes at slots 96 to 119, then 32 blank writes for
  // slots 168 to 199.
  ASSERT_EQ(send.port.frames.size(), 2u + 56u);
  for (int h = 0; h < 24; ++h) EXPECT_EQ(send.port.frames[2 + h][2], 4 * 24 + h);
  for (int slot = 168; slot < 200; ++slot) {
    // A blank frame is start, 0x1F, the slot, twenty '0' characters and ETX, followed by the
    // checksum that WithSum adds.
    const Bytes blank = WithSum(Cat(B({0x02, 0x1F, slot}), B(std::string(20, '0') + "\x03")));
    EXPECT_EQ(send.port.frames[2 + 24 + slot - 168], blank) << slot;
  }
}

TEST(TabTransactions, SendScheduleRefusesARowWithoutAFrame) {
  FakeRig rig;
  Attach(rig);
  Session session;
  session.view.schedule_day = 2;
  // Sets column 1 of row 15 to "11", a value the send refuses. Day index 2 is the one the message
  // must name as Wednesday.
  session.config.schedule.days[2].At(15, 1) = "11";
  EXPECT_FALSE(SendSchedule(rig.ports, session, session.view.schedule_day));
  EXPECT_TRUE(rig.port.opened_names.empty());
  EXPECT_TRUE(rig.port.frames.empty());
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_NE(rig.ui.messages[0].find("Wednesday"), std::string::npos) << rig.ui.messages[0];
}

TEST(TabTransactions, ReadRadioTextReadsSwitchesThenEntriesOrNothing) {
  FakeRig rig;
  // Silences the read of entry index 3, the fourth entry request.
  Attach(rig, [](const Bytes& f) { return f.size() == 5 && f[1] == 0x07 && f[2] == 3; });
  Session session;
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    session.config.radiotext.grid.At(r, 1) = "12";
    session.config.radiotext.grid.At(r, 2) = "OLD";
  }
  const EncoderConfig before = session.config;
  // Entry 4 fails: neither the switches nor the entries read change anything.
  EXPECT_FALSE(ReadRadioText(rig.ports, session));
  EXPECT_EQ(session.config, before);
  // The two switch reads come first, then entries 0 to 3. The failure at the fourth entry discards
  // the switches as well.
  EXPECT_EQ(Codes(rig.port.frames), Join({{0x05, 0x08, 0x09, 0x09}, Repeated(0x07, 4)}));

  FakeRig read;
  Attach(read);
  // With every request answered, entry i gets "30" and 64 copies of 'A' + i % 26, and the
  // RadioText enable comes out true.
  ASSERT_TRUE(ReadRadioText(read.ports, session));
  const RadioTextGrid& grid = session.config.radiotext.grid;
  for (int i = 0; i < kRadioTextEntries; ++i) {
    EXPECT_EQ(grid.At(i + 1, 1), "30") << i;
    EXPECT_EQ(grid.At(i + 1, 2), std::string(64, static_cast<char>('A' + i % 26))) << i;
  }
  EXPECT_TRUE(session.config.radiotext_enable);
}

TEST(TabTransactions, SendRadioTextSendsTheBankThenFiftyEntries) {
  FakeRig rig;
  Attach(rig);
  Session session;
  ASSERT_TRUE(SendRadioText(rig.ports, session));
  // The order is ENQ and connect, the 32-frame bank, then one 0x07 write for each of the 50
  // entries.
  EXPECT_EQ(Codes(rig.port.frames), Join({{0x05, 0x08}, Repeated(0x09, 32), Repeated(0x07, 50)}));
}

// Read All stops at a failure on the fourth PS page: the PSN tab and "Page 4"
// stay selected, the pages before it keep what was read, page 4 what it held,
// the later pages, the schedule and the RadioText are not read. Each step was
// reported as it started, and the result names the failed one.
TEST(AllTabs, ReadAllStopsAtTheFailedPage) {
  FakeRig rig;
  // Silences segment 5 of page digit '3', which is the fourth PS page.
  Attach(rig,
         [](const Bytes& f) { return f.size() == 6 && f[1] == 0x1C && f[3] == '3' && f[2] == 5; });
  Session session;
  for (int p = 0; p < kPsPages; ++p) {
    // Filling every page lets the checks below tell a page that was read from one that kept its
    // text.
    for (int s = 0; s < kPsSegments; ++s) session.config.ps.Segment(p, s) = "UNTOUCHD";
  }
  session.config.schedule.days[0].At(1, 1) = "5";
  session.config.radiotext.grid.At(1, 2) = "UNTOUCHED";
  const EncoderConfig before = session.config;

  // Read All runs 19 steps: Basic, 10 PSN pages, 7 schedule days and RadioText.
  const TransactionResult result = ReadAll(rig.ports, session);
  EXPECT_EQ(result.status, TransactionStatus::kNoAnswer);
  EXPECT_EQ(result.step, "PSN page 4");
  EXPECT_EQ(session.view.main_tab, MainTab::kPsn);
  EXPECT_EQ(session.view.ps_page, 3);
  EXPECT_TRUE(SelectionReported(rig));
  // Each step opens the port once, so 5 openings means that steps 1 to 5 ran and that the stop
  // came in step 5.
  EXPECT_EQ(rig.port.opened_names.size(), 5u);  // Basic and pages 1 to 4
  EXPECT_EQ(rig.ui.messages, std::vector<std::string>{kLinkErrorMessage});
  // Pages 0 to 2 were read in full, so their last segment holds SegmentText(49, p).
  for (int p = 0; p < 3; ++p) EXPECT_EQ(session.config.ps.Segment(p, 49), SegmentText(49, p));
  for (int p = 3; p < kPsPages; ++p) EXPECT_EQ(session.config.ps.pages[p], before.ps.pages[p]) << p;
  EXPECT_EQ(rig.ui.steps, (std::vector<std::string>{
                              "Read All 1 of 19: Basic", "Read All 2 of 19: PSN page 1",
                              "Read All 3 of 19: PSN page 2", "Read All 4 of 19: PSN page 3",
                              "Read All 5 of 19: PSN page 4"}));
  EXPECT_EQ(session.config.schedule, before.schedule);
  EXPECT_EQ(session.config.radiotext, before.radiotext);
  // The Basic step was finished before the failure, so its PI stays.
  EXPECT_EQ(session.config.basic.pi, "C201");
}

TEST(AllTabs, SendAllRunsNineteenTransactions) {
  FakeRig rig;
  Attach(rig);
  Session session;
  for (int p = 0; p < kPsPages; ++p) {
    // Each page gets a different delay (10 + p), so that each page's own value can be found on the
    // wire.
    session.config.ps.loop_delay[p] = static_cast<std::int16_t>(10 + p);
    session.config.ps.Segment(p, 0) = "PAGE";
  }
  ASSERT_TRUE(SendAll(rig.ports, session));
  // One port opening per step, for all 19 steps.
  EXPECT_EQ(rig.port.opened_names.size(), 19u);
  EXPECT_EQ(session.view.main_tab, MainTab::kRadioText);
  // The view is left on the last tab, page and day that Send All worked on.
  EXPECT_EQ(session.view.ps_page, 9);
  EXPECT_EQ(session.view.schedule_day, 6);
  const std::vector<int> codes = Codes(rig.port.frames);
  // Basic and RadioText each send the 32-frame bank: 2 × 32 = 64.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x09), 64);  // the bank twice
  // 10 pages × 50 segments = 500 segment writes. Each schedule day takes 24 hourly writes plus 32
  // blank ones, which is 56.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x1C), 500);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x1F), 7 * 56);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x07), 50);
  // Each page goes out with its own loop delay.
  for (const Bytes& f : rig.port.frames) {
    // Only segment 0 carries the page's delay. Page p gets "1" followed by the digit p, which is
    // 10 + p.
    if (f[0] == 0x02 && f[1] == 0x1C && f[2] == 0) {
      const int page = f[3] - '0';
      EXPECT_EQ(f[4], '1');
      EXPECT_EQ(f[5], '0' + page);
    }
  }
}

// Send All looks at every value without a frame first: a bad Friday row
// stops it before anything is sent, with the view on that day.
// Cancel while an exchange of a step is in flight: that exchange ends, nothing
// more goes out, the port is closed, no link message; the result names the
// step. A read keeps the steps read before and leaves the cancelled one as it
// was; a send leaves the encoder with exactly the frames it acknowledged.
TEST(AllTabs, CancelStopsReadAllAndSendAllAfterTheExchangeInFlight) {
  struct Case {
    const char* name;
    bool read;
    // The predicate selects the frame during whose exchange the cancel flag is raised.
    std::function<bool(const Bytes&)> at;  // the frame in flight when Cancel comes
    std::string step;
  };
  // Matches the read or write frame of segment seg on zero-based page, using the page digit at
  // f[3].
  const auto segment = [](int page, int seg) {
    return [page, seg](const Bytes& f) {
      return f.size() >= 6 && f[1] == 0x1C && f[2] == seg && f[3] == '0' + page;
    };
  };
  const Case cases[] = {
      {"read, first exchange", true, [](const Bytes& f) { return f[0] == kEnqByte; }, "Basic"},
      {"read, PSN page 4", true, segment(3, 10), "PSN page 4"},
      {"read, Radiotext", true, [](const Bytes& f) { return f.size() == 5 && f[1] == 0x07; },
       "Radiotext"},
      {"send, PSN page 2", false, segment(1, 2), "PSN page 2"},
      {"send, Schedule Sunday", false,
       [](const Bytes& f) { return f.size() > 3 && f[1] == 0x1F && f[2] == 6 * 24 + 3; },
       "Schedule Sunday"},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    std::atomic<bool> cancel{false};
    rig.link.set_cancel_flag(&cancel);
    MemoryEncoder encoder = Scripted();
    std::size_t cancelled_at = 0;
    rig.port.responder = [&](const Bytes& f) {
      // cancelled_at stays 0 until the first matching frame, so later matches do not move it. The
      // frame count at that moment must equal the final count.
      if (cancelled_at == 0 && c.at(f)) {
        cancel = true;
        cancelled_at = rig.port.frames.size();
      }
      return encoder.Answer(f);
    };
    Session session;
    // "HELD" on every page lets the test tell a page that was read from one that was left alone.
    for (int p = 0; p < kPsPages; ++p) session.config.ps.Segment(p, 0) = "HELD";
    const EncoderConfig before = session.config;

    const TransactionResult result =
        c.read ? ReadAll(rig.ports, session) : SendAll(rig.ports, session);
    EXPECT_EQ(result.status, TransactionStatus::kCancelled) << c.name;
    EXPECT_EQ(result.step, c.step) << c.name;
    EXPECT_EQ(rig.port.frames.size(), cancelled_at) << c.name;
    EXPECT_FALSE(rig.port.IsOpen()) << c.name;
    EXPECT_TRUE(rig.ui.messages.empty()) << c.name;
    EXPECT_EQ(rig.ui.status, "Ready") << c.name;
    if (c.read) {
      // The first page that must stay as it was: 3 when page 4 is cancelled, 0 when Basic is
      // cancelled, and none (kPsPages) when the cancel comes in RadioText.
      const int stopped_page = c.step == "PSN page 4" ? 3 : c.step == "Basic" ? 0 : kPsPages;
      for (int p = 0; p < kPsPages; ++p) {
        EXPECT_EQ(session.config.ps.pages[p] == before.ps.pages[p], p >= stopped_page)
            << c.name << " page " << p;
      }
      EXPECT_EQ(session.config.radiotext, before.radiotext) << c.name;
    } else {
      // A send writes to the encoder only; the pages and the schedule in the model stay as they
      // were.
      EXPECT_EQ(session.config.ps, before.ps) << c.name;
      EXPECT_EQ(session.config.schedule, before.schedule) << c.name;
    }
  }
}

TEST(AllTabs, SendAllRefusesBeforeSendingAnything) {
  FakeRig rig;
  Attach(rig);
  Session session;
  // A "0" in column 1 of row 10 on day 4 (Friday) is refused before anything opens. The view moves
  // to that tab and day.
  session.config.schedule.days[4].At(10, 1) = "0";
  EXPECT_FALSE(SendAll(rig.ports, session));
  EXPECT_TRUE(rig.port.opened_names.empty());
  EXPECT_EQ(session.view.main_tab, MainTab::kSchedule);
  EXPECT_EQ(session.view.schedule_day, 4);
  ASSERT_EQ(rig.ui.messages.size(), 1u);

  FakeRig basic;
  Attach(basic);
  Session bad_pi;
  bad_pi.view.main_tab = MainTab::kRadioText;
  // A two-character PI is refused in the Basic step, so the view moves from RadioText to the Basic
  // tab.
  bad_pi.config.basic.pi = "12";
  EXPECT_FALSE(SendAll(basic.ports, bad_pi));
  EXPECT_TRUE(basic.port.opened_names.empty());
  EXPECT_EQ(bad_pi.view.main_tab, MainTab::kBasic);
}

TEST(AllTabs, PortThatWillNotOpenStopsReadAllAtBasic) {
  FakeRig rig;
  // The port refuses to open, so Read All stops at its first step with the open-port message and
  // sends no frames.
  rig.port.fail_open = true;
  Session session;
  session.view.main_tab = MainTab::kSchedule;
  EXPECT_FALSE(ReadAll(rig.ports, session));
  EXPECT_EQ(session.view.main_tab, MainTab::kBasic);
  EXPECT_EQ(rig.ui.messages, std::vector<std::string>{kOpenPortMessage});
  EXPECT_TRUE(rig.port.frames.empty());
}

// One entry alone: ENQ, connect and the entry's frame; the other rows and
// the enable switch are neither sent nor touched by a read.
TEST(OneRadioTextEntry, SendAndReadTouchOnlyTheirEntry) {
  FakeRig rig;
  Attach(rig);
  Session session;
  // Row 12 is zero-based index 11, the index that SendOneRadioTextEntry and the frame both use.
  session.config.radiotext.grid.At(12, Col(RadioTextColumn::kTime)) = "7";
  session.config.radiotext.grid.At(12, Col(RadioTextColumn::kText)) = "Now";
  ASSERT_TRUE(SendOneRadioTextEntry(rig.ports, session, 11));
  ASSERT_EQ(Codes(rig.port.frames), (std::vector<int>{kEnqByte, 0x08, 0x07}));
  const Bytes& frame = rig.port.frames[2];
  // 71 bytes: start, command, index, two time digits, 64 text characters, ETX and checksum. The
  // time "7" goes out as "07", and "Now" is padded with 61 spaces.
  ASSERT_EQ(frame.size(), 71u);
  EXPECT_EQ(frame[2], 11);
  EXPECT_EQ(std::string(frame.begin() + 3, frame.begin() + 8), "07Now");
  EXPECT_EQ(std::string(frame.begin() + 8, frame.end() - 2), std::string(61, ' '));

  rig.port.frames.clear();
  session.config.radiotext_enable = true;
  // The read of index 3 must change only row 4: time "30", 64 'D' characters, and the text cell
  // marked filled.
  EncoderConfig expected = session.config;
  expected.radiotext.grid.At(4, Col(RadioTextColumn::kTime)) = "30";
  expected.radiotext.grid.At(4, Col(RadioTextColumn::kText)) = std::string(64, 'D');
  expected.radiotext.grid.SetFilled(4, Col(RadioTextColumn::kText), true);
  ASSERT_TRUE(ReadOneRadioTextEntry(rig.ports, session, 3));
  EXPECT_EQ(Codes(rig.port.frames), (std::vector<int>{kEnqByte, 0x08, 0x07}));
  EXPECT_EQ(session.config.radiotext.grid, expected.radiotext.grid);
  // The single-entry read does not request the switches, so the enable set just before stays true.
  EXPECT_TRUE(session.config.radiotext_enable);
}

TEST(OneRadioTextEntry, FailedReadLeavesTheRowAndBadIndexOpensNothing) {
  FakeRig rig;
  Attach(rig, [](const Bytes& f) { return f.size() == 5 && f[1] == 0x07; });
  Session session;
  session.config.radiotext.grid.At(1, Col(RadioTextColumn::kText)) = "Kept";
  const EncoderConfig before = session.config;
  EXPECT_FALSE(ReadOneRadioTextEntry(rig.ports, session, 0));
  EXPECT_EQ(session.config, before);

  // The valid indices are 0 to 49. Both -1 and 50 are refused by send and read with no frame
  // written.
  for (int index : {-1, 50}) {
    rig.port.frames.clear();
    const TransactionResult send = SendOneRadioTextEntry(rig.ports, session, index);
    EXPECT_EQ(send.status, TransactionStatus::kRefused) << index;
    EXPECT_EQ(ReadOneRadioTextEntry(rig.ports, session, index).status, TransactionStatus::kRefused)
        << index;
    EXPECT_TRUE(rig.port.frames.empty()) << index;
  }
}

}  // namespace
}  // namespace corvex
