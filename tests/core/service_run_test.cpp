// The service's own runs (the web page's): a live switch sends the frames
// `corvex-cli ta on` sends through the core's transaction, byte for byte,
// and run through the line arbiter it goes to the line as any client's
// switch does, between two frames of another's transaction, and not at all
// for a monitor; a RadioText entry and Make Active likewise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbiter_rig.h"
#include "core/operations/transactions.h"
#include "core/radiotext/radiotext_entry.h"
#include "core/station/service_run.h"
#include "core/station/station_health.h"
#include "fakes.h"

namespace corvex {
namespace {

using testing::FakeRig;
using testing::kEnqFrame;
using testing::kOwnConnect;
using testing::kTaOn;
using testing::Rig;

TEST(LiveSwitchFrames, TheCoreTransactionsFramesByteForByte) {
  struct Row {
    TransactionKind kind;
    bool on;
  };
  const std::vector<Row> rows = {
      {TransactionKind::kTrafficAnnouncement, true}, {TransactionKind::kTrafficAnnouncement, false},
      {TransactionKind::kClockSwitch, true},         {TransactionKind::kClockSwitch, false},
      {TransactionKind::kRadioTextSwitch, true},     {TransactionKind::kRadioTextSwitch, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(ServiceName(TransactionId{row.kind, 0, row.on}));
    FakeRig rig;
    rig.port.responder = [](const Bytes&) { return testing::FakeSerialPort::Reply{Bytes{0x06}}; };
    Session session;
    session.link.connect_code = "Q7%x!";
    session.config.basic.traffic_announce = row.on;
    session.config.clock_enable = row.on;
    session.config.radiotext_enable = row.on;
    TransactionResult result;
    switch (row.kind) {
      case TransactionKind::kTrafficAnnouncement:
        result = SendTrafficAnnouncement(rig.ports, session);
        break;
      case TransactionKind::kClockSwitch:
        result = SendClockEnable(rig.ports, session);
        break;
      default:
        result = SendRadioTextEnable(rig.ports, session);
        break;
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(LiveSwitchFrames(row.kind, row.on, "Q7%x!"), rig.port.frames);
  }
}

// A RadioText entry and Make Active as the page sends them: the frames of
// `radiotext set N TEXT` and `activate-page N` through the core's own
// transaction, byte for byte; nothing for what the core refuses.
TEST(ServiceRunFrames, TheCommandLinesFramesByteForByte) {
  struct Row {
    const char* name;
    TransactionId what;
    int seconds;
    std::string text;  // Windows-1252
    WireCharset charset;
    bool runs;
  };
  const std::vector<Row> rows = {
      {"entry 1",
       {TransactionKind::kSendRadioTextEntry, 0},
       30,
       "Now: Jazz",
       WireCharset::kWindows1252,
       true},
      {"entry 50 under rds",
       {TransactionKind::kSendRadioTextEntry, 49},
       7,
       "Caf\xe9",
       WireCharset::kRds,
       true},
      {"an empty entry",
       {TransactionKind::kSendRadioTextEntry, 4},
       9,
       "",
       WireCharset::kWindows1252,
       true},
      {"page 1", {TransactionKind::kMakeActive, 0}, 0, "", WireCharset::kWindows1252, true},
      {"page 10", {TransactionKind::kMakeActive, 9}, 0, "", WireCharset::kWindows1252, true},
      {"page 11", {TransactionKind::kMakeActive, 10}, 0, "", WireCharset::kWindows1252, false},
      {"entry 51",
       {TransactionKind::kSendRadioTextEntry, 50},
       5,
       "x",
       WireCharset::kWindows1252,
       false},
      {"Send All", {TransactionKind::kSendAll}, 0, "", WireCharset::kWindows1252, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Session session;
    session.link.connect_code = "Q7%x!";
    session.link.charset = row.charset;
    SetRadioTextEntry(session.config, row.what.index, row.seconds, row.text);
    const std::vector<Bytes> frames = ServiceRunFrames(row.what, session);
    if (!row.runs) {
      EXPECT_TRUE(frames.empty());
      continue;
    }
    FakeRig rig;
    rig.port.responder = [](const Bytes&) { return testing::FakeSerialPort::Reply{Bytes{0x06}}; };
    const TransactionResult result =
        row.what.kind == TransactionKind::kMakeActive
            ? ActivatePsPage(rig.ports, session, row.what.index)
            : SendOneRadioTextEntry(rig.ports, session, row.what.index);
    ASSERT_TRUE(result);
    EXPECT_EQ(frames, rig.port.frames);
  }
}

// Runs `run` as client `id` of the rig's arbiter until it has nothing more
// to say.
void Drive(Rig& rig, ClientId id, ServiceRun& run) {
  std::vector<ClientEvent> say = run.Start();
  std::size_t heard = 0;
  for (int turn = 0; turn < 100; ++turn) {
    for (const ClientEvent& event : say) rig.Apply(rig.arbiter.Received(id, event));
    say.clear();
    const std::vector<wire::ServiceMessage>& inbox = rig.inbox[id];
    if (heard >= inbox.size()) return;
    say = run.Hear(inbox[heard++]);
  }
  ADD_FAILURE() << "the run does not end";
}

TEST(ServiceRun, AnOperatorsSwitchGoesToTheLine) {
  Rig rig(StationClientRole::kOperator);
  rig.Connect(1);
  ServiceRun run(TransactionId{TransactionKind::kTrafficAnnouncement, 0, true});
  Drive(rig, 1, run);
  EXPECT_EQ(run.outcome(), ServiceRun::Outcome::kOk);
  // The service's own code on the line, whatever the run's frame held.
  EXPECT_EQ(rig.line, (std::vector<Bytes>{kEnqFrame, kOwnConnect, kTaOn}));
  EXPECT_TRUE(rig.Logged("cli[tok@192.0.2.7] · Traffic announcement on · ok · 3 frames"));
  const LiveSwitchesKnown switches = LiveSwitchesOf(rig.arbiter.ledger());
  ASSERT_TRUE(switches.ta.has_value());
  EXPECT_TRUE(*switches.ta);
}

// Make Active is no live switch: it waits for the holder's transaction,
// then goes to the line as the command line's does, and the record keeps
// the page.
TEST(ServiceRun, MakeActiveWaitsItsTurn) {
  Rig rig(StationClientRole::kOperator);
  rig.Session(1);  // a Read All holds the line
  rig.Connect(2);
  Session session;
  session.link.connect_code = "%%%%%";
  const TransactionId what{TransactionKind::kMakeActive, 2};
  ServiceRun run(what, ServiceRunFrames(what, session));
  std::size_t heard = 0;
  const auto pump = [&rig, &run, &heard] {
    while (heard < rig.inbox[2].size()) {
      const wire::ServiceMessage message = rig.inbox[2][heard++];
      for (const ClientEvent& event : run.Hear(message)) rig.Apply(rig.arbiter.Received(2, event));
    }
  };
  for (const ClientEvent& event : run.Start()) rig.Apply(rig.arbiter.Received(2, event));
  pump();
  EXPECT_FALSE(run.done()) << run.reason();
  EXPECT_TRUE(run.waited());
  const std::size_t before = rig.line.size();
  rig.End(1);
  pump();
  EXPECT_EQ(run.outcome(), ServiceRun::Outcome::kOk) << run.reason();
  const std::vector<Bytes> line = rig.LineFrom(before);
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.back(), (Bytes{0x02, 0x1D, 0x00, 0x32, 0x03, 0x2E}));
}

TEST(ServiceRun, BetweenTwoFramesOfAnotherTransaction) {
  Rig rig(StationClientRole::kOperator);
  rig.Session(1);  // a Read All holds the line, its session open
  const std::size_t before = rig.line.size();
  rig.Connect(2);
  ServiceRun run(TransactionId{TransactionKind::kTrafficAnnouncement, 0, true});
  Drive(rig, 2, run);
  EXPECT_EQ(run.outcome(), ServiceRun::Outcome::kOk);
  // Its link check and connect are answered from the holder's session.
  EXPECT_EQ(rig.LineFrom(before), std::vector<Bytes>{kTaOn});
  rig.Send(1, testing::kPiRead);
  EXPECT_EQ(rig.Answers(1).size(), 3u);
}

TEST(ServiceRun, AMonitorIsRefusedBeforeTheLine) {
  Rig rig(StationClientRole::kMonitor);
  rig.Connect(1);
  ServiceRun run(TransactionId{TransactionKind::kClockSwitch, 0, true});
  Drive(rig, 1, run);
  EXPECT_EQ(run.outcome(), ServiceRun::Outcome::kNotAllowed);
  EXPECT_EQ(run.reason(), "a monitor token may not write (Clock enable)");
  EXPECT_TRUE(rig.line.empty());
}

TEST(ServiceRun, FailuresSayWhichFrame) {
  struct Row {
    const char* name;
    bool silent;
    bool refuses;
    std::string reason;
  };
  const std::vector<Row> rows = {
      {"the encoder refuses", false, true, "refused: the link check"},
      {"the encoder says nothing", true, false, "no answer to the link check"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig(StationClientRole::kOperator);
    rig.encoder.silent = row.silent;
    rig.encoder.refuses = row.refuses;
    rig.Connect(1);
    ServiceRun run(TransactionId{TransactionKind::kRadioTextSwitch, 0, false});
    Drive(rig, 1, run);
    rig.Wait(testing::kAnswerTime);
    Drive(rig, 1, run);
    EXPECT_EQ(run.outcome(), ServiceRun::Outcome::kFailed);
    EXPECT_EQ(run.reason(), row.reason);
    EXPECT_EQ(rig.line, std::vector<Bytes>{kEnqFrame});
  }
}

TEST(ServiceRun, TheLineDownOrTheConnectionGone) {
  Rig rig(StationClientRole::kOperator, /*line_open=*/false);
  rig.line_opens = false;
  rig.Connect(1);
  ServiceRun run(TransactionId{TransactionKind::kTrafficAnnouncement, 0, false});
  Drive(rig, 1, run);
  EXPECT_EQ(run.outcome(), ServiceRun::Outcome::kFailed);
  EXPECT_NE(run.reason().find("No such file or directory"), std::string::npos) << run.reason();

  ServiceRun cut(TransactionId{TransactionKind::kTrafficAnnouncement, 0, false});
  cut.Closed();
  EXPECT_EQ(cut.outcome(), ServiceRun::Outcome::kFailed);
  ServiceRun not_a_switch(TransactionId{TransactionKind::kSendAll, 0, false});
  EXPECT_TRUE(not_a_switch.done());
  EXPECT_TRUE(not_a_switch.Start().empty());
}

}  // namespace
}  // namespace corvex
