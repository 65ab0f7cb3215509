// Every reason the station service drops a client for what it sent: the
// messages that do not read (the reader's faults) and those that read but
// break the rules of the line (the arbiter's). The client is told why in an
// Error, the log names it, nothing it did not send in good order reaches the
// line, and a client beside it is served after each.

#include <QCoreApplication>
#include <QThread>

#include "station_rig.h"

namespace corvex {
namespace {

using testing::RawStationClient;
using testing::StationTest;

using testing::Encoded;
using testing::Raw;
using testing::Version;
std::string Greeted() { return Version() + Encoded(wire::Hello{"garbage"}); }
std::string Begin(const TransactionId& what, int step = 0, int steps = 0) {
  return Encoded(wire::Begin{what, step, steps});
}
std::string Frame(const Bytes& frame) { return Encoded(wire::Frame{frame}); }

TEST_F(StationTest, EachReasonToDropAClient) {
  ASSERT_TRUE(StartLine());
  const Bytes pi_read = RawStationClient::Frame(Command::kPi, 0, "");
  struct Row {
    const char* name;
    std::string bytes;
    std::string reason;
    bool named;       // it said hello: the log names it "garbage"
    int on_line = 0;  // frames of it that went to the encoder before the fault
  };
  const std::vector<Row> rows = {
      // The reader: a message whose fields do not read.
      {"a flag of 2", Version() + Raw('H', std::string("\x00\x07garbage\x02\x00\x00", 12)),
       "a flag that is neither 0 nor 1", false},
      {"a field longer than any may be", Greeted() + Raw('F', std::string("\x13\x88xx", 4)),
       "a field of 5000 bytes is too long (at most 4096)", true},
      {"an unknown kind of transaction",
       Greeted() + Raw('B', std::string("\xEE\x00\x00\x00\x00", 5)),
       "an unknown kind of transaction", true},
      {"an unknown ending", Greeted() + Raw('E', "\x07"), "an unknown ending of a transaction",
       true},
      {"a message cut short", Greeted() + Raw('B', ""), "a message ends before its fields", true},
      {"bytes beyond the fields", Greeted() + Raw('S', std::string(1, '\0')),
       "a message has bytes beyond its fields", true},
      // The arbiter: messages that read, out of order or out of range.
      {"hello twice", Greeted() + Encoded(wire::Hello{"again"}), "a client says hello once", true},
      {"a Begin inside a transaction",
       Greeted() + Begin({TransactionKind::kCheck}) + Begin({TransactionKind::kCheck}),
       "a transaction began inside another", true},
      {"a page that does not exist", Greeted() + Begin({TransactionKind::kReadPsn, 200}),
       "a transaction on a page, day or entry that does not exist", true},
      {"step 2 of 1", Greeted() + Begin({TransactionKind::kReadAll}, 2, 1),
       "a step that is not one of its operation", true},
      // The first frame goes to the line; one more may wait for it to come
      // free, a third finds that one still unanswered.
      {"a third frame while the first is on the line",
       Greeted() + Begin({TransactionKind::kCheck}) + Frame(Bytes{kEnq}) + Frame(Bytes{kEnq}) +
           Frame(Bytes{kEnq}),
       "a frame came before the last one was answered", true, 1},
      {"a live feed writing PI",
       Greeted() + Begin({TransactionKind::kFeedEntry, 2}) +
           Frame(RawStationClient::Frame(Command::kPi, 0, "C201")),
       "a live feed may only write the Radiotext entry it keeps (it sent PI write)", true},
      {"an End without a Begin", Greeted() + Encoded(wire::End{}),
       "a transaction ended that had not begun", true},
      {"entry 51 asked for", Greeted() + Encoded(wire::EntryAsked{50}),
       "a Radiotext entry that does not exist", true},
      {"entry 51 claimed", Greeted() + Encoded(wire::Claim{50}),
       "a claim of a Radiotext entry that does not exist", true},
  };
  RawStationClient bystander;
  ASSERT_TRUE(bystander.Connect(station_.socket()));
  bystander.Hello("bystander");
  const std::string pid = "[" + std::to_string(QCoreApplication::applicationPid()) + "]";
  std::size_t frames = 0;  // what the encoder should have been sent so far
  int sessions = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RawStationClient garbage;
    ASSERT_TRUE(garbage.Connect(station_.socket()));
    // In one write, so that the service reads it all at once: frames sent
    // right behind each other come before the encoder can answer the first.
    garbage.SendBytes(row.bytes);
    const std::optional<wire::Error> error = garbage.WaitFor<wire::Error>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, row.reason);
    EXPECT_FALSE(garbage.Next()) << "the connection stays open";
    EXPECT_TRUE(
        station_.WaitForLog((row.named ? "garbage" : "client") + pid + " dropped: " + row.reason))
        << station_.Log();

    frames += static_cast<std::size_t>(row.on_line);
    sessions += row.on_line > 0;
    ASSERT_TRUE(testing::WaitUntil([&] { return sim_.Frames().size() >= frames; },
                                   [] { QThread::msleep(20); }));
    EXPECT_EQ(sim_.Frames().size(), frames) << sim_.Log();
    ASSERT_TRUE(bystander.BeginSession());
    const std::optional<Bytes> answer = bystander.Exchange(pi_read);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->front(), kAck);
    bystander.End();
    // The service has taken the End once it answers what came after it: the
    // next row's client does not find the line still held.
    bystander.Send(wire::StatusAsked{});
    ASSERT_TRUE(bystander.WaitFor<wire::StatusReply>());
    frames += 3;
    ++sessions;
    EXPECT_EQ(sim_.Frames().size(), frames) << sim_.Log();
  }
  EXPECT_EQ(static_cast<int>(testing::LineSessions(sim_.Frames()).size()), sessions) << sim_.Log();
  EXPECT_EQ(Cli({"check"}).exit_code, 0);
}

}  // namespace
}  // namespace corvex
