// The line monitor's core: the lines the link's frames and answers become,
// the masked connect code, and the log that keeps the newest events and
// makes the same lines from them when asked.

#include "core/link/trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "fakes.h"
#include "trace_events.h"

namespace corvex {
namespace {

using testing::B;
using testing::FakeRig;
using testing::FakeSerialPort;

// The fake port's answers come on the fake pump's first 10 ms tick.

// The command line's recorder (a line as each event happens) and the
// window's log (lines made later from the kept events), both listening.
struct Recorded : LinkObserver {
  // Lines made by the recorder at the moment each event arrives, in arrival order.
  std::vector<std::string> lines;
  TraceRecorder recorder{[this](const TraceLine& line) { lines.push_back(FormatTraceLine(line)); }};
  TraceLog log;
  // Each event goes to both listeners with the same time and bytes, so any gap between lines and
  // LogLines comes from what the log keeps.
  void FrameSent(MonoTime at, std::span<const std::uint8_t> bytes) override {
    recorder.FrameSent(at, bytes);
    log.FrameSent(at, bytes);
  }
  void AnswerTaken(MonoTime at, std::span<const std::uint8_t> bytes, std::size_t expected,
                   ReplyFault fault) override {
    recorder.AnswerTaken(at, bytes, expected, fault);
    log.AnswerTaken(at, bytes, expected, fault);
  }
  // Rebuilds the lines from the log's kept events, oldest first.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < log.size(); ++i) out.push_back(FormatTraceLine(log.Line(i)));
    return out;
  }
};

using testing::Enq;

// An ACK, then the PI frame: STX 02, command 01, index 00, "C201" as 43 32 30 31, ETX 03, and
// checksum 02^01^00^43^32^30^31^03 = 0x70.
const Bytes kPiReply = B({0x06, 0x02, 0x01, 0x00, 0x43, 0x32, 0x30, 0x31, 0x03, 0x70});

TEST(Trace, EachExchangeAndFaultBecomesItsLines) {
  struct Case {
    const char* name;
    std::vector<FakeSerialPort::Reply> replies;
    std::function<void(EncoderLink&)> exchange;
    std::vector<std::string> expected;
  };
  const auto enquire = [](EncoderLink& link) { (void)link.EnquireEncoder(); };
  const auto write_tp = [](EncoderLink& link) {
    (void)link.SendCommand(BuildFrame(Command::kTp, 0, "1"));
  };
  const auto read_pi = [](EncoderLink& link) {
    (void)link.ReadCommand(BuildReadRequest(Command::kPi, 0), 4);
  };
  // Every bit of the checksum flipped gives 0x8F; the frame is otherwise complete, so the bad sum
  // is its only fault.
  Bytes bad_sum = kPiReply;
  bad_sum.back() ^= 0xFF;
  Bytes surplus = kPiReply;
  // A single 0x55 after a good reply; the reply itself still reads as ACK and PI.
  surplus.push_back(0x55);
  // The empty PI read's checksum shows as 00 because 02^01^00^03 = 0.
  const std::string tx_pi = "+     0 ms  tx  02 01 00 03 00  PI #00";
  // Silence runs to the 2500 ms time-out. Three of the ten bytes a PI read expects give "missing 7
  // of 10". 41 ahead of the ACK makes the answer not ACK, with one stray byte.
  const Case cases[] = {
      {"link check",
       {{B({0x06})}},
       enquire,
       {"+     0 ms  tx  05  ENQ", "+    10 ms  rx  06  ACK"}},
      {"write",
       {{B({0x06})}},
       write_tp,
       {"+     0 ms  tx  02 02 00 31 03 32  TP #00 \"1\"", "+    10 ms  rx  06  ACK"}},
      {"read",
       {{kPiReply}},
       read_pi,
       {tx_pi, "+    10 ms  rx  06 02 01 00 43 32 30 31 03 70  ACK, PI #00 \"C201\""}},
      {"NAK",
       {{B({0x15})}},
       write_tp,
       {"+     0 ms  tx  02 02 00 31 03 32  TP #00 \"1\"", "+    10 ms  rx  15  NAK  !! NAK"}},
      {"stray byte before the ACK",
       {{B({0x41, 0x06})}},
       write_tp,
       {"+     0 ms  tx  02 02 00 31 03 32  TP #00 \"1\"",
        "+    10 ms  rx  41 06  not ACK  !! not ACK, stray bytes: 1"}},
      {"bad checksum",
       {{bad_sum}},
       read_pi,
       {tx_pi,
        "+    10 ms  rx  06 02 01 00 43 32 30 31 03 8F  ACK, PI #00 \"C201\"  !! bad checksum"}},
      {"stray bytes after a good reply",
       {{surplus}},
       read_pi,
       {tx_pi,
        "+    10 ms  rx  06 02 01 00 43 32 30 31 03 70 55  ACK, PI #00 \"C201\"  !! stray bytes: "
        "1"}},
      {"silence", {}, read_pi, {tx_pi, "+  2500 ms  rx  (nothing)  !! time-out"}},
      {"missing bytes",
       {{B({0x06, 0x02, 0x01})}},
       read_pi,
       {tx_pi, "+  2500 ms  rx  06 02 01  ACK  !! time-out, missing 7 of 10 bytes"}},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    // Replies are queued before the exchange; a case with none leaves the read to time out.
    for (const auto& reply : c.replies) rig.port.replies.push_back(reply);
    Recorded recorded;
    // Set before the exchange, otherwise the sent frame would go unseen.
    rig.link.set_observer(&recorded);
    c.exchange(rig.link);
    EXPECT_EQ(recorded.lines, c.expected) << c.name;
    // The same expected lines for both show that lines made later from kept events equal lines
    // made as each event happened.
    EXPECT_EQ(recorded.LogLines(), c.expected) << c.name;
  }
}

TEST(Trace, TheConnectCodeNeverShows) {
  FakeRig rig;
  // Queues the one ACK the connect frame gets back.
  rig.Ack();
  Recorded recorded;
  rig.link.set_observer(&recorded);
  ASSERT_TRUE(rig.link.ConnectEncoder("AB12%"));
  ASSERT_EQ(recorded.lines.size(), 2U);
  EXPECT_EQ(recorded.lines[1], "+    10 ms  rx  06  ACK");
  EXPECT_EQ(recorded.lines[0],
            "+     0 ms  tx  02 08 00 ** ** ** ** ** 03 **  connect #00 \"*****\"");
  EXPECT_EQ(recorded.LogLines(), recorded.lines);
  // Neither the characters, their hex, nor the checksum that is their XOR:
  // not in a line, not in the saved text or CSV, not in the kept bytes.
  const std::uint8_t checksum = 0x02 ^ 0x08 ^ 'A' ^ 'B' ^ '1' ^ '2' ^ '%' ^ 0x03;
  // Single characters and their hex are checked too ("41", "42", "25" are A, B and %), so no part
  // of the code may show.
  for (const std::string& secret :
       {std::string("AB12%"), std::string("A"), std::string("%"), std::string("41"),
        std::string("42"), std::string("25"), HexByte(checksum)}) {
    EXPECT_EQ(recorded.lines[0].find(secret), std::string::npos) << secret;
  }
  // The saved forms are checked for the whole code's hex run rather than single pairs, which could
  // occur elsewhere in the text.
  for (const std::string& saved : {recorded.log.Text(), recorded.log.Csv()}) {
    for (const std::string& secret :
         {std::string("AB12%"), std::string("41 42 31 32 25"), HexByte(checksum)}) {
      EXPECT_EQ(saved.find(secret), std::string::npos) << secret << " in " << saved;
    }
  }
  // Event 0 is the connect frame; its stored bytes must hold no code character and not the
  // checksum.
  const TraceEvent& kept = recorded.log.Event(0);
  for (const std::uint8_t secret : {std::uint8_t{'A'}, std::uint8_t{'B'}, std::uint8_t{'1'},
                                    std::uint8_t{'2'}, std::uint8_t{'%'}, checksum}) {
    EXPECT_EQ(std::count(kept.bytes.begin(), kept.bytes.end(), secret), 0) << int{secret};
  }
}

// A code longer than the log keeps of a frame is blanked just the same.
TEST(TraceLog, AConnectFrameLongerThanItKeepsHoldsNoCodeCharacter) {
  const std::string code(TraceEvent::kKeptBytes + 10, 'Q');
  const MessageBuffer frame = BuildFrame(Command::kConnect, 0, code);
  TraceLog log;
  log.FrameSent(MonoTime{}, frame.view());
  const TraceEvent& kept = log.Event(0);
  // size holds the true frame length even though the event stores only kKeptBytes bytes.
  EXPECT_EQ(kept.size, frame.length);
  EXPECT_EQ(std::count(kept.bytes.begin(), kept.bytes.end(), std::uint8_t{'Q'}), 0);
  const TraceLine line = log.Line(0);
  EXPECT_EQ(line.hex.find("51"), std::string::npos);
  // The frame is the code plus 5 bytes (STX, command, index, ETX, checksum), so it is kKeptBytes +
  // 15 long, 15 past what is kept. 51 is the hex of Q.
  EXPECT_NE(line.hex.find("+15 more"), std::string::npos) << line.hex;
}

// Stray bytes beyond what an event keeps are counted, not kept.
TEST(TraceLog, AFloodOfStrayBytesIsCountedInFull) {
  Bytes flood = B({0x06});
  // An ACK followed by 0x55 up to kKeptBytes + 40 bytes, every byte after the first being stray.
  flood.resize(TraceEvent::kKeptBytes + 40, 0x55);
  TraceLog log;
  log.AnswerTaken(MonoTime{}, flood, 1, ReplyFault::kNone);
  // DescribeAnswer sees the whole flood, so it gives the reference stray count that the kept event
  // must match.
  const TraceLine whole = DescribeAnswer(0, flood, 1, ReplyFault::kNone);
  const TraceLine line = log.Line(0);
  EXPECT_EQ(line.fault, whole.fault);
  // The count is kKeptBytes + 39, the full number, though only kKeptBytes bytes were kept.
  EXPECT_EQ(line.fault, "stray bytes: " + std::to_string(flood.size() - 1));
  EXPECT_EQ(line.meaning, "ACK");
  // Each kept byte shows as two hex digits and a space, less the final space, so kKeptBytes * 3 -
  // 1 characters; the 40 bytes not kept are then counted.
  EXPECT_EQ(line.hex, whole.hex.substr(0, TraceEvent::kKeptBytes * 3 - 1) + " +40 more");
}

TEST(Trace, PayloadTextShowsControlAndQuoteCharactersEscaped) {
  const MessageBuffer frame = BuildFrame(Command::kRadioTextEntry, 3, "a\"\x01");
  // The quote is written as \x22 so the quotes around the meaning stay unambiguous; 0x01 is
  // written as \x01.
  EXPECT_EQ(DescribeSent(0, frame.view()).meaning, "RadioText #03 \"a\\x22\\x01\"");
}

TEST(TraceLog, KeepsTheNewestLinesUpToItsCapacity) {
  TraceLog log;
  // ms runs from 0 through kDefaultCapacity, one more event than the log holds.
  for (long long ms = 0; ms <= static_cast<long long>(TraceLog::kDefaultCapacity); ++ms)
    log.Add(Enq(ms));
  ASSERT_EQ(log.size(), TraceLog::kDefaultCapacity);
  EXPECT_EQ(log.added(), TraceLog::kDefaultCapacity + 1);
  // The 0 ms event fell off, so the oldest kept line is at 1.
  EXPECT_EQ(log.Line(0).ms, 1);
  EXPECT_EQ(log.Line(log.size() - 1).ms, static_cast<long long>(TraceLog::kDefaultCapacity));
  EXPECT_EQ(log.Line(log.size() - 1).meaning, "ENQ");
  log.Clear();
  EXPECT_EQ(log.size(), 0U);
  EXPECT_EQ(log.Text(), "");
  // Clear empties the lines, but added keeps its count, the dropped event included.
  EXPECT_EQ(log.added(), TraceLog::kDefaultCapacity + 1);
}

// Oldest to newest across several laps of the ring and after a Clear in
// the middle of one.
TEST(TraceLog, LinesStayInOrderAsTheRingWraps) {
  TraceLog log(3);
  const auto shown = [&log] {
    std::vector<long long> ms;
    for (std::size_t i = 0; i < log.size(); ++i) ms.push_back(log.Line(i).ms);
    return ms;
  };
  // Eight events into three places: 0 through 4 fall off, leaving 5, 6 and 7.
  for (long long ms = 0; ms < 8; ++ms) log.Add(Enq(ms));
  EXPECT_EQ(shown(), (std::vector<long long>{5, 6, 7}));
  log.Clear();
  log.Add(Enq(20));
  EXPECT_EQ(shown(), (std::vector<long long>{20}));
  // After the Clear, 20 and then 21 through 24 overfill three places, dropping 20 and 21.
  for (long long ms = 21; ms < 25; ++ms) log.Add(Enq(ms));
  EXPECT_EQ(shown(), (std::vector<long long>{22, 23, 24}));
  // 8 before the Clear, plus 1, plus 4 after it, makes 13.
  EXPECT_EQ(log.added(), 13U);
}

// Times count from the log's first event, and again from the first after a
// Clear.
TEST(TraceLog, TimesCountFromTheFirstEventSinceAClear) {
  TraceLog log;
  // t0 lies 100 s into the clock, so a 0 ms first line shows that times are offsets from the first
  // event.
  const MonoTime t0{std::chrono::seconds(100)};
  log.FrameSent(t0, B({0x05}));
  log.AnswerTaken(t0 + std::chrono::milliseconds(12), B({0x06}), 1, ReplyFault::kNone);
  EXPECT_EQ(log.Text(), "+     0 ms  tx  05  ENQ\n+    12 ms  rx  06  ACK\n");
  log.Clear();
  // Five seconds after t0, yet shown at 0 ms, since the Clear made it the first event.
  log.FrameSent(t0 + std::chrono::seconds(5), B({0x05}));
  EXPECT_EQ(log.Text(), "+     0 ms  tx  05  ENQ\n");
}

TEST(TraceLog, TextAndCsvOutput) {
  TraceLog log(2);
  const MonoTime t0{};
  log.FrameSent(t0, B({0x05}));  // falls off: the log keeps two
  const MessageBuffer frame = BuildFrame(Command::kRadioTextEntry, 1, "say \"no\", twice");
  log.FrameSent(t0, frame.view());
  // The NAK's fault ends its text line after "!!" and fills the last CSV column; the tx row's
  // empty fault column leaves a trailing comma.
  log.AnswerTaken(t0 + std::chrono::milliseconds(7), B({0x15}), 1, ReplyFault::kNotAcknowledged);
  // The checksum is taken from the built frame rather than written out, so only its place in the
  // hex is tested.
  const std::string tx = "02 07 01 73 61 79 20 22 6E 6F 22 2C 20 74 77 69 63 65 03 " +
                         HexByte(frame.bytes[frame.length - 1]);
  EXPECT_EQ(log.Text(), "+     0 ms  tx  " + tx +
                            "  RadioText #01 \"say \\x22no\\x22, twice\"\n"
                            "+     7 ms  rx  15  NAK  !! NAK\n");
  // The meaning contains a comma and quotes, so its CSV field is wrapped in quotes with each inner
  // quote doubled.
  EXPECT_EQ(log.Csv(),
            "ms,direction,hex,meaning,fault\n"
            "0,tx," +
                tx +
                ",\"RadioText #01 \"\"say \\x22no\\x22, twice\"\"\",\n"
                "7,rx,15,NAK,NAK\n");
}

}  // namespace
}  // namespace corvex
