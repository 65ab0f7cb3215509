// The link layer: checksums and frames from the worked examples, the reply
// wait on a fake clock, and the transaction frame around the commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "core/link/frame.h"
#include "core/operations/transaction.h"
#include "fakes.h"

namespace corvex {
namespace {

using testing::B;
using testing::Cat;
using testing::FakeRig;
using testing::FakeSerialPort;
using namespace std::chrono_literals;

TEST(Frame, ChecksumsOfWorkedExamples) {
  EXPECT_EQ(CalcChecksum(B({0x02, 0x01, 0x00, 0x03})), 0x00);
  EXPECT_EQ(CalcChecksum(B({0x02, 0x02, 0x00, '1', 0x03})), 0x32);
}

TEST(Frame, BuildsFramesByteExact) {
  struct Case {
    Command code;
    std::uint8_t index;
    std::string payload;
    Bytes expected;
  };
  const Case cases[] = {
      {Command::kPi, 0, "", B({0x02, 0x01, 0x00, 0x03, 0x00})},
      {Command::kTp, 0, "1", B({0x02, 0x02, 0x00, 0x31, 0x03, 0x32})},
      {Command::kPi, 0, "C201", B({0x02, 0x01, 0x00, 0x43, 0x32, 0x30, 0x31, 0x03, 0x70})},
      {Command::kConnect, 0, "%%%%%",
       B({0x02, 0x08, 0x00, 0x25, 0x25, 0x25, 0x25, 0x25, 0x03, 0x02 ^ 0x08 ^ 0x25 ^ 0x03})},
  };
  for (const auto& c : cases) {
    const MessageBuffer frame = BuildFrame(c.code, c.index, c.payload);
    EXPECT_EQ(Bytes(frame.view().begin(), frame.view().end()), c.expected) << c.payload;
  }
}

TEST(Frame, ReadReplyChecks) {
  const Bytes good = B({0x06, 0x02, 0x01, 0x00, 0x43, 0x32, 0x30, 0x31, 0x03, 0x70});
  EXPECT_EQ(CheckReadReply(good, 4), "C201");
  // Surplus bytes after the frame are ignored.
  EXPECT_EQ(CheckReadReply(Cat(good, B({0x55})), 4), "C201");
  // Another command code with the right checksum is accepted.
  Bytes other = good;
  other[2] = 0x04;
  other[9] ^= 0x01 ^ 0x04;
  EXPECT_EQ(CheckReadReply(other, 4), "C201");

  Bytes bad_sum = good;
  bad_sum[9] ^= 0xFF;
  Bytes no_ack = good;
  no_ack[0] = 0x15;
  EXPECT_FALSE(CheckReadReply(bad_sum, 4));
  EXPECT_FALSE(CheckReadReply(no_ack, 4));
  EXPECT_FALSE(CheckReadReply(Cat(B({0x06}), good), 4));                 // shifted by a stray ACK
  EXPECT_FALSE(CheckReadReply(Bytes(good.begin(), good.end() - 1), 4));  // short
  EXPECT_FALSE(CheckReadReply({}, 4));
}

TEST(WaitForReply, TimesOutAtTheDeadlineEvenWhenTheReplyArrivesThen) {
  struct Case {
    std::chrono::milliseconds delay;
    bool answered;
  };
  for (const Case c :
       {Case{1ms, true}, Case{2490ms, true}, Case{2500ms, false}, Case{2600ms, false}}) {
    FakeRig rig;
    rig.port.replies.push_back({B({0x06}), c.delay});
    rig.link.SendFrame(BuildReadRequest(Command::kTp, 0));
    const MonoTime start = rig.clock.now;
    const auto reply = rig.link.WaitForReply(1);
    EXPECT_EQ(reply.has_value(), c.answered) << c.delay.count();
    EXPECT_LE(rig.clock.now - start, 2500ms);
  }
}

TEST(WaitForReply, ReturnsAsSoonAsTheBytesAreThereAndTakesThemWhole) {
  FakeRig rig;
  rig.port.replies.push_back({B({0x06, 0x41, 0x42}), 30ms});
  rig.link.SendFrame(BuildReadRequest(Command::kTp, 0));
  const auto reply = rig.link.WaitForReply(1);
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, B({0x06, 0x41, 0x42}));
  EXPECT_EQ(rig.clock.now - MonoTime{}, 30ms);
}

// A read reply is awaited whole, but its first byte decides at once: anything
// but ACK ends the wait (no answer that starts so can pass), while an ACK
// whose frame follows in a second piece is waited for.
TEST(WaitForReply, AReadEndsAtOnceOnANakAndWaitsForAnAckedFrame) {
  const Bytes frame = B({0x02, 0x01, 0x00, 0x43, 0x32, 0x30, 0x31, 0x03, 0x70});
  struct Case {
    const char* name;
    FakeSerialPort::Reply reply;
    bool answered;
    ReplyFault fault;
    std::chrono::milliseconds longest;  // the wait takes no longer
  };
  const Case cases[] = {
      {"NAK alone", {B({0x15}), 20ms}, false, ReplyFault::kNotAcknowledged, 30ms},
      {"NAK and noise", {B({0x15, 0x41}), 20ms}, false, ReplyFault::kNotAcknowledged, 30ms},
      {"stray byte", {B({0x41}), 20ms}, false, ReplyFault::kNotAcknowledged, 30ms},
      {"ACK, frame later", {B({0x06}), 20ms, frame, 400ms}, true, ReplyFault::kNone, 430ms},
      {"ACK, nothing more", {B({0x06}), 20ms}, false, ReplyFault::kNoReply, 2500ms},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    rig.port.replies.push_back(c.reply);
    const MonoTime start = rig.clock.now;
    const auto payload = rig.link.ReadCommand(BuildReadRequest(Command::kPi, 0), 4);
    EXPECT_EQ(payload.has_value(), c.answered) << c.name;
    if (payload) {
      EXPECT_EQ(*payload, "C201") << c.name;
    }
    EXPECT_EQ(rig.link.last_fault(), c.fault) << c.name;
    EXPECT_LE(rig.clock.now - start, c.longest) << c.name;
  }
}

TEST(EncoderLink, SendFailsOnAStrayLeadingByteAndReadOnAShiftedReply) {
  FakeRig rig;
  rig.port.replies.push_back({B({0x41, 0x06})});
  EXPECT_FALSE(rig.link.SendCommand(BuildFrame(Command::kTp, 0, "1")));

  rig.port.replies.push_back(
      {B({0x06, 0x06, 0x02, 0x01, 0x00, 0x43, 0x32, 0x30, 0x31, 0x03, 0x70})});
  EXPECT_FALSE(rig.link.ReadCommand(BuildReadRequest(Command::kPi, 0), 4));
}

TEST(EncoderLink, ConnectSendsTheConfiguredCode) {
  FakeRig rig;
  rig.Ack();
  EXPECT_TRUE(rig.link.ConnectEncoder("AB12%"));
  EXPECT_EQ(rig.port.frames.at(0), B({0x02, 0x08, 0x00, 'A', 'B', '1', '2', '%', 0x03,
                                      0x02 ^ 0x08 ^ 'A' ^ 'B' ^ '1' ^ '2' ^ '%' ^ 0x03}));
}

TEST(Transaction, OpenFailureShowsOnlyTheOpenMessage) {
  FakeRig rig;
  rig.port.fail_open = true;
  bool ran = false;
  EXPECT_FALSE(RunTransaction(rig.ports, LinkSettings{}, [&] { return ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(rig.ui.messages, std::vector<std::string>{kOpenPortMessage});
  EXPECT_EQ(rig.ui.status, "Ready");
  EXPECT_TRUE(rig.ui.window_enabled);
  EXPECT_TRUE(rig.port.frames.empty());
}

TEST(Transaction, UnsupportedBaudIsAnOpenFailure) {
  FakeRig rig;
  LinkSettings settings;
  settings.baud = 1200;
  EXPECT_FALSE(RunTransaction(rig.ports, settings, [] { return true; }));
  EXPECT_EQ(rig.ui.messages, std::vector<std::string>{kOpenPortMessage});
  EXPECT_TRUE(rig.port.opened_names.empty());
}

TEST(Transaction, FailedLinkCheckShowsTheErrorBeforeReadyAndAlwaysCloses) {
  FakeRig rig;  // nobody answers the ENQ
  bool ran = false;
  EXPECT_FALSE(RunTransaction(rig.ports, LinkSettings{}, [&] { return ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(rig.ui.events,
            (std::vector<std::string>{"status:Working ", "progress:on", "disabled", "message",
                                      "progress:off", "status:Ready", "enabled"}));
  EXPECT_EQ(rig.ui.messages, std::vector<std::string>{kLinkErrorMessage});
  EXPECT_FALSE(rig.port.IsOpen());
  EXPECT_EQ(rig.port.frames, std::vector<Bytes>{B({0x05})});
}

TEST(Transaction, SuccessRunsEnqConnectThenCommands) {
  FakeRig rig;
  rig.AcceptConnect();
  rig.Ack();
  LinkSettings settings;
  settings.port = PortAddress::Serial("/dev/pts/9");
  settings.baud = 19200;
  EXPECT_TRUE(RunTransaction(
      rig.ports, settings, [&] { return rig.link.SendCommand(BuildFrame(Command::kTp, 0, "1")); }));
  ASSERT_EQ(rig.port.frames.size(), 3u);
  EXPECT_EQ(rig.port.frames[0], B({0x05}));
  EXPECT_EQ(rig.port.frames[1][1], 0x08);
  EXPECT_EQ(rig.port.opened_names, std::vector<std::string>{"/dev/pts/9"});
  EXPECT_EQ(rig.port.baud, 19200);
  EXPECT_TRUE(rig.ui.messages.empty());
  EXPECT_FALSE(rig.port.IsOpen());
  EXPECT_EQ(rig.ui.status, "Ready");
}

// A cancel asked for before the start opens nothing; one asked for while an
// exchange is in flight lets that exchange finish, sends nothing more, closes
// the port and shows no link message.
TEST(Transaction, CancelStopsBeforeTheNextExchange) {
  {
    FakeRig rig;
    std::atomic<bool> cancel{true};
    rig.link.set_cancel_flag(&cancel);
    const TransactionResult result = RunTransaction(rig.ports, LinkSettings{}, [] { return true; });
    EXPECT_EQ(result.status, TransactionStatus::kCancelled);
    EXPECT_TRUE(rig.port.opened_names.empty());
    EXPECT_TRUE(rig.ui.messages.empty());
  }
  for (const std::size_t in_flight : {0u, 1u, 2u, 3u}) {  // ENQ, connect, two commands
    FakeRig rig;
    std::atomic<bool> cancel{false};
    rig.link.set_cancel_flag(&cancel);
    rig.port.responder = [&](const Bytes&) -> FakeSerialPort::Reply {
      if (rig.port.frames.size() == in_flight + 1) cancel = true;
      return {B({0x06})};
    };
    int commands_sent = 0;
    const TransactionResult result = RunTransaction(rig.ports, LinkSettings{}, [&] {
      for (int i = 0; i < 2; ++i) {
        if (!rig.link.SendCommand(BuildFrame(Command::kTp, 0, "1"))) return false;
        ++commands_sent;
      }
      return true;
    });
    EXPECT_EQ(rig.port.frames.size(), in_flight + 1) << in_flight;
    EXPECT_FALSE(rig.port.IsOpen()) << in_flight;
    EXPECT_TRUE(rig.ui.messages.empty()) << in_flight;
    EXPECT_EQ(rig.ui.status, "Ready");
    if (in_flight == 3) {  // the last exchange was in flight: nothing was left to stop
      EXPECT_TRUE(result) << in_flight;
    } else {
      EXPECT_EQ(result.status, TransactionStatus::kCancelled) << in_flight;
      EXPECT_EQ(result.fault, ReplyFault::kCancelled) << in_flight;
      EXPECT_EQ(commands_sent, std::max(0, static_cast<int>(in_flight) - 1)) << in_flight;
    }
  }
}

// A line that says it went away (a station service whose connection ended)
// ends the wait for the answer at once, and the failure says why instead of
// the time-out; an answer that was there whole before the end still counts.
TEST(Transaction, LineThatWentAwayEndsTheWaitWithItsReason) {
  struct Case {
    const char* name;
    std::chrono::milliseconds answer_after;  // of the command's ACK, once the line is gone
    bool ok;
  };
  for (const Case& c : {Case{"the answer was there", 0ms, true},
                        Case{"no answer came before the end", 10ms, false}}) {
    FakeRig rig;
    MonoTime gone_at{};
    rig.port.responder = [&](const Bytes&) -> FakeSerialPort::Reply {
      if (rig.port.frames.size() < 3) return {B({0x06})};  // ENQ and connect
      rig.port.gone = "the station service went away";
      gone_at = rig.clock.now;
      return {B({0x06}), c.answer_after};
    };
    const TransactionResult result = RunTransaction(rig.ports, LinkSettings{}, [&] {
      return rig.link.SendCommand(BuildFrame(Command::kTp, 0, "1"));
    });
    EXPECT_EQ(result.ok(), c.ok) << c.name;
    if (c.ok) continue;
    EXPECT_EQ(result.status, TransactionStatus::kNoAnswer) << c.name;
    EXPECT_EQ(result.fault, ReplyFault::kNoReply) << c.name;
    EXPECT_EQ(result.reason, "the station service went away") << c.name;
    // Not a slice of the pump was spent waiting for what cannot come.
    EXPECT_EQ(rig.clock.now, gone_at) << c.name;
    EXPECT_EQ(rig.ui.messages, std::vector<std::string>{kLinkErrorMessage}) << c.name;
  }
}

TEST(Transaction, ProgressAnimationGrowsToTwentyFiveThenRestarts) {
  std::string text = kWorkingText;
  for (int i = 0; i < 17; ++i) text = ProgressTick(text);
  EXPECT_EQ(text, "Working " + std::string(17, '>'));
  EXPECT_EQ(ProgressTick(text), "Working ");
}

}  // namespace
}  // namespace corvex
