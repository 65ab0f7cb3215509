// The line monitor's core: the lines the link's frames and answers become,
// the masked connect code, and the log that keeps the newest lines.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/link/trace.h"
#include "fakes.h"

namespace corvex {
namespace {

using testing::B;
using testing::FakeRig;
using testing::FakeSerialPort;

// The fake port's answers come on the fake pump's first 10 ms tick.

struct Recorded {
  std::vector<std::string> lines;
  TraceRecorder recorder{[this](const TraceLine& line) { lines.push_back(FormatTraceLine(line)); }};
};

const Bytes kPiReply = B({0x06, 0x02, 0x01, 0x00, 0x43, 0x32, 0x30, 0x31, 0x03, 0x70});

TEST(Trace, EachExchangeAndFaultBecomesItsLines) {
  struct Case {
    const char* name;
    std::vector<FakeSerialPort::Reply> replies;
    std::function<void(EncoderLink&)> exchange;
    std::vector<std::string> expected;
  };
  const auto enquire = [](EncoderLink& link) { (void)link.EnquireEncoder(); };
  const auto write_tp = [](EncoderLink& link) { (void)link.SendCommand(BuildFrame(Command::kTp, 0, "1")); };
  const auto read_pi = [](EncoderLink& link) { (void)link.ReadCommand(BuildReadRequest(Command::kPi, 0), 4); };
  Bytes bad_sum = kPiReply;
  bad_sum.back() ^= 0xFF;
  Bytes surplus = kPiReply;
  surplus.push_back(0x55);
  const std::string tx_pi = "+     0 ms  tx  02 01 00 03 00  PI #00";
  const Case cases[] = {
      {"link check", {{B({0x06})}}, enquire,
       {"+     0 ms  tx  05  ENQ", "+    10 ms  rx  06  ACK"}},
      {"write", {{B({0x06})}}, write_tp,
       {"+     0 ms  tx  02 02 00 31 03 32  TP #00 \"1\"", "+    10 ms  rx  06  ACK"}},
      {"read", {{kPiReply}}, read_pi,
       {tx_pi, "+    10 ms  rx  06 02 01 00 43 32 30 31 03 70  ACK, PI #00 \"C201\""}},
      {"NAK", {{B({0x15})}}, write_tp,
       {"+     0 ms  tx  02 02 00 31 03 32  TP #00 \"1\"", "+    10 ms  rx  15  NAK  !! NAK"}},
      {"stray byte before the ACK", {{B({0x41, 0x06})}}, write_tp,
       {"+     0 ms  tx  02 02 00 31 03 32  TP #00 \"1\"",
        "+    10 ms  rx  41 06  not ACK  !! not ACK, stray bytes: 1"}},
      {"bad checksum", {{bad_sum}}, read_pi,
       {tx_pi, "+    10 ms  rx  06 02 01 00 43 32 30 31 03 8F  ACK, PI #00 \"C201\"  !! bad checksum"}},
      {"stray bytes after a good reply", {{surplus}}, read_pi,
       {tx_pi, "+    10 ms  rx  06 02 01 00 43 32 30 31 03 70 55  ACK, PI #00 \"C201\"  !! stray bytes: 1"}},
      {"silence", {}, read_pi, {tx_pi, "+  2500 ms  rx  (nothing)  !! time-out"}},
      {"missing bytes", {{B({0x06, 0x02, 0x01})}}, read_pi,
       {tx_pi, "+  2500 ms  rx  06 02 01  ACK  !! time-out, missing 7 of 10 bytes"}},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    for (const auto& reply : c.replies) rig.port.replies.push_back(reply);
    Recorded recorded;
    rig.link.set_observer(&recorded.recorder);
    c.exchange(rig.link);
    EXPECT_EQ(recorded.lines, c.expected) << c.name;
  }
}

TEST(Trace, TheConnectCodeNeverShows) {
  FakeRig rig;
  rig.Ack();
  Recorded recorded;
  rig.link.set_observer(&recorded.recorder);
  ASSERT_TRUE(rig.link.ConnectEncoder("AB12%"));
  ASSERT_EQ(recorded.lines.size(), 2U);
  EXPECT_EQ(recorded.lines[1], "+    10 ms  rx  06  ACK");
  EXPECT_EQ(recorded.lines[0], "+     0 ms  tx  02 08 00 ** ** ** ** ** 03 **  connect #00 \"*****\"");
  // Neither the characters, their hex, nor the checksum that is their XOR.
  const std::uint8_t checksum = 0x02 ^ 0x08 ^ 'A' ^ 'B' ^ '1' ^ '2' ^ '%' ^ 0x03;
  for (const std::string& secret : {std::string("AB12%"), std::string("A"), std::string("%"),
                                    std::string("41"), std::string("42"), std::string("25"),
                                    HexByte(checksum)}) {
    EXPECT_EQ(recorded.lines[0].find(secret), std::string::npos) << secret;
  }
}

TEST(Trace, PayloadTextShowsControlAndQuoteCharactersEscaped) {
  const MessageBuffer frame = BuildFrame(Command::kRadioTextEntry, 3, "a\"\x01");
  EXPECT_EQ(DescribeSent(0, frame.view()).meaning, "RadioText #03 \"a\\x22\\x01\"");
}

TEST(TraceLog, KeepsTheNewestLinesUpToItsCapacity) {
  TraceLog log;
  for (long long ms = 0; ms <= static_cast<long long>(TraceLog::kDefaultCapacity); ++ms) {
    log.Add(TraceLine{ms, true, "05", "ENQ", {}});
  }
  ASSERT_EQ(log.lines().size(), TraceLog::kDefaultCapacity);
  EXPECT_EQ(log.lines().front().ms, 1);
  EXPECT_EQ(log.lines().back().ms, static_cast<long long>(TraceLog::kDefaultCapacity));
  log.Clear();
  EXPECT_TRUE(log.lines().empty());
}

TEST(TraceLog, TextAndCsvOutput) {
  TraceLog log(2);
  log.Add(TraceLine{0, true, "05", "ENQ", {}});
  log.Add(TraceLine{7, false, "15", "say \"no\", twice", "NAK"});
  EXPECT_EQ(log.Text(),
            "+     0 ms  tx  05  ENQ\n"
            "+     7 ms  rx  15  say \"no\", twice  !! NAK\n");
  EXPECT_EQ(log.Csv(),
            "ms,direction,hex,meaning,fault\n"
            "0,tx,05,ENQ,\n"
            "7,rx,15,\"say \"\"no\"\", twice\",NAK\n");
}

}  // namespace
}  // namespace corvex
