// More of the station service's rules of the line, as tables, without Qt:
// the TA that a live switch put on stays on against other clients' Send; a
// live transaction that begins while others wait in the queue goes ahead of
// them whatever the line is doing, and leaves their places as they were; a
// claim taken over is the second claimer's alone; a live client that falls
// silent loses its place at its bound on the clock; a stop tells those who
// wait and waits only for what is under way.
//
// The rig (arbiter_rig.h) plays the Qt side and the encoder.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "arbiter_rig.h"
#include "core/station/line_arbiter.h"

namespace corvex {
namespace {

using namespace std::chrono_literals;
using testing::ConnectWith;
using testing::kAckByte;
using testing::kAnswerTime;
using testing::kEnqFrame;
using testing::kOwnConnect;
using testing::kPiRead;
using testing::kStall;
using testing::kTaOff;
using testing::kTaOn;
using testing::Rig;
using testing::RtWrite;

const TransactionId kTaOnSwitch{TransactionKind::kTrafficAnnouncement, 0, true};

// A live switch of TA from client `id`, from its Begin to its End; the
// encoder refuses its TA frame when `refused`.
void SwitchTa(Rig& rig, ClientId id, bool on, bool refused = false) {
  rig.Connect(id);
  rig.Begin(id, {TransactionKind::kTrafficAnnouncement, 0, on});
  rig.Send(id, kEnqFrame);
  rig.Send(id, ConnectWith("%%%%%"));
  rig.encoder.refuses = refused;
  rig.Send(id, on ? kTaOn : kTaOff);
  rig.encoder.refuses = false;
  rig.End(id);
}

// The encoder's answer to a PI read, for an answer the test lets come late.
Bytes PiAnswer(Rig& rig) { return rig.encoder.AnswerTo(kPiRead).value(); }

// --- TA kept on -------------------------------------------------------------------

// TA that a live switch put on stays on: the TA off of another client's
// Send (its file's own TA) is acknowledged and not sent, the client is told
// and its transaction logged so; the status names who keeps TA on. Only an
// acknowledged live TA on keeps it, and a TA off that reached the encoder
// ends the keeping; the switch's client going away does not, TA being on
// air still.
TEST(StationArbiterRules, TaSwitchedOnLiveIsKeptOn) {
  struct Row {
    const char* name;
    std::function<void(Rig&)> switches;
    bool before_holder;  // the switches run before the holder (client 1) has the line
    std::optional<std::string> kept_by;  // who keeps TA on; nothing: client 1's TA off goes out
  };
  const std::vector<Row> rows = {
      {"nothing switched", [](Rig&) {}, false, std::nullopt},
      {"TA on", [](Rig& r) { SwitchTa(r, 4, true); }, false, "cli[104]"},
      {"TA on, then off",
       [](Rig& r) {
         SwitchTa(r, 4, true);
         SwitchTa(r, 5, false);
       },
       false, std::nullopt},
      {"TA on refused by the encoder", [](Rig& r) { SwitchTa(r, 4, true, true); }, false,
       std::nullopt},
      {"TA on, its client gone since",
       [](Rig& r) {
         SwitchTa(r, 4, true);
         r.Apply(r.arbiter.Gone(4, "ended: the client went away"));
       },
       false, "cli[104]"},
      {"TA on from a switch that had the line to itself", [](Rig& r) { SwitchTa(r, 4, true); },
       true, "cli[104]"},
      // Not a switch: a Send's TA is its file's, as the TA off after it.
      {"another client's Send with TA on",
       [](Rig& r) {
         r.Session(4, {TransactionKind::kSendBasic});
         r.Send(4, kTaOn);
         r.End(4);
       },
       true, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    if (row.before_holder) row.switches(rig);
    rig.Session(1, {TransactionKind::kSendBasic});
    if (!row.before_holder) row.switches(rig);
    const std::size_t from = rig.line.size();
    rig.Send(1, kTaOff);
    rig.End(1);

    const bool kept = row.kept_by.has_value();
    const std::vector<Bytes> line = rig.LineFrom(from);
    EXPECT_EQ(std::count(line.begin(), line.end(), kTaOff), kept ? 0 : 1);
    EXPECT_EQ(rig.Answers(1).back(), Bytes{kAckByte});
    EXPECT_EQ(rig.encoder.held[std::make_pair(0x0E, 0)], kept ? "1" : "0");
    const std::vector<std::string> told =
        kept ? std::vector<std::string>{"TA kept on: " + *row.kept_by +
                                        " switched it on; this TA frame was acknowledged, not sent"}
             : std::vector<std::string>{};
    EXPECT_EQ(rig.Notices(1), told);
    EXPECT_TRUE(rig.Logged(std::string("cli[101] · Send Basic · ok") +
                           (kept ? "; TA frame held back · " : " · ")))
        << ::testing::PrintToString(rig.logs);
    EXPECT_EQ(rig.arbiter.Status().ta_kept_on_by, row.kept_by);
  }
}

// --- A live Begin while others wait -------------------------------------------------

// A live switch that begins while clients 2 and 3 wait in the queue is
// granted at once (or as soon as the line opens), never counted among those
// who wait, and its TA goes out before any frame of theirs, whatever the
// line is doing: the holder's frame on it, a gone holder's frame on it with
// nobody holding, the line being opened again, the holder ending under the
// switch. The queue keeps its order.
TEST(StationArbiterRules, LiveBeginWhileOthersAreQueued) {
  struct Row {
    const char* name;
    std::function<void(Rig&)> under_way;  // before 2 and 3 queue
    std::function<void(Rig&)> run;        // client 4's switch, and what lets the line go on
    std::vector<Bytes> line;              // what goes on the line once 2 and 3 queued
  };
  const auto holder_frame_on_the_line = [](Rig& r) {
    r.Session(1);
    r.encoder.silent = true;
    r.Send(1, kPiRead);
    r.encoder.silent = false;
  };
  const std::vector<Row> rows = {
      {"the holder's frame on the line",
       holder_frame_on_the_line,
       [](Rig& r) {
         r.Connect(4);
         r.Begin(4, kTaOnSwitch);
         EXPECT_TRUE(r.Granted(4));
         r.Send(4, kEnqFrame);
         r.Send(4, ConnectWith("%%%%%"));
         r.Send(4, kTaOn);
         EXPECT_EQ(r.line.back(), kPiRead) << "the frame on the line is answered first";
         r.Apply(r.arbiter.LineBytes(PiAnswer(r)));
         r.End(4);
         r.End(1);
       },
       {kTaOn}},
      {"a gone holder's frame on the line",
       [&](Rig& r) {
         holder_frame_on_the_line(r);
         r.Apply(r.arbiter.Gone(1, "ended: the client went away"));
       },
       [](Rig& r) {
         EXPECT_FALSE(r.Granted(2)) << "the gone holder's exchange ends first";
         r.Connect(4);
         r.Begin(4, kTaOnSwitch);
         EXPECT_TRUE(r.Granted(4));
         r.Send(4, kEnqFrame);
         r.Send(4, ConnectWith("%%%%%"));
         r.Send(4, kTaOn);
         EXPECT_EQ(r.line.back(), kPiRead);
         r.Apply(r.arbiter.LineBytes(PiAnswer(r)));
         EXPECT_TRUE(r.Granted(2));
         r.End(4);
       },
       {kTaOn}},
      {"the line being opened again",
       [](Rig& r) {
         r.open_waits = true;
         r.Session(1);
       },
       [](Rig& r) {
         r.Apply(r.arbiter.LineLost("the device went away"));
         r.End(1);
         r.Connect(4);
         r.Begin(4, kTaOnSwitch);
         EXPECT_FALSE(r.Granted(4)) << "the line is not open";
         EXPECT_FALSE(r.Granted(2));
         r.Apply(r.arbiter.LineOpened());
         EXPECT_TRUE(r.Granted(2));
         EXPECT_TRUE(r.Granted(4));
         r.Send(4, kEnqFrame);
         r.Send(4, ConnectWith("%%%%%"));
         r.Send(4, kTaOn);
         r.End(4);
       },
       // The session is the service's own: a link check of the switch on the
       // line would end the new holder's.
       {kEnqFrame, kOwnConnect, kTaOn}},
      {"the holder ends under the switch",
       [](Rig& r) { r.Session(1); },
       [](Rig& r) {
         r.Connect(4);
         r.Begin(4, kTaOnSwitch);
         EXPECT_TRUE(r.Granted(4));
         r.Send(4, kEnqFrame);
         r.Send(4, ConnectWith("%%%%%"));
         r.End(1);
         EXPECT_TRUE(r.Granted(2));
         r.Send(2, kEnqFrame);
         r.Send(4, kTaOn);
         r.Send(2, ConnectWith("%%%%%"));
         r.Send(2, kPiRead);
         EXPECT_EQ(r.Answers(2),
                   (std::vector<Bytes>{Bytes{kAckByte}, Bytes{kAckByte}, PiAnswer(r)}));
         r.End(4);
       },
       // The new holder's link check, then the service's connect for the
       // switch, which also answers the holder's.
       {kEnqFrame, kOwnConnect, kTaOn, kPiRead}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    row.under_way(rig);
    for (const ClientId id : {2, 3}) {
      rig.Connect(id);
      rig.Begin(id);
      ASSERT_FALSE(rig.Granted(id)) << id;
    }
    const std::size_t from = rig.line.size();
    row.run(rig);
    EXPECT_EQ(rig.LineFrom(from), row.line);
    EXPECT_EQ(rig.Answers(4), (std::vector<Bytes>(3, Bytes{kAckByte})));
    EXPECT_TRUE(rig.Logged("cli[104] · Traffic announcement on · ok · 3 frames"))
        << ::testing::PrintToString(rig.logs);
    EXPECT_EQ(rig.encoder.held[std::make_pair(0x0E, 0)], "1");
    EXPECT_TRUE(rig.Messages<wire::Queued>(4).empty());
    for (const wire::Queued& queued : rig.Messages<wire::Queued>(3)) EXPECT_LE(queued.ahead, 2);
    EXPECT_TRUE(rig.Granted(2));
    EXPECT_FALSE(rig.Granted(3));
    ASSERT_FALSE(rig.Messages<wire::Queued>(3).empty());
    EXPECT_EQ(rig.Messages<wire::Queued>(3).back().ahead, 1);
    const StationStatus status = rig.arbiter.Status();
    ASSERT_TRUE(status.holder);
    EXPECT_EQ(status.holder->client, "cli[102]");
    ASSERT_EQ(status.queue.size(), 1u);
    EXPECT_EQ(status.queue[0].client, "cli[103]");
    EXPECT_TRUE(status.live.empty());
  }
}

// --- A claim taken over ---------------------------------------------------------------

// A second claim of an entry takes it over: the first claimer no longer
// keeps it (logged), may not write it as a feed any more (dropped, nothing
// on the line), and its going away leaves the second's claim; the second's
// write goes out and is what the status shows.
TEST(StationArbiterRules, SecondClaimerTakesTheEntryOver) {
  Rig rig;
  const auto feed_writes = [&rig](ClientId id, const Bytes& text) {
    rig.Begin(id, {TransactionKind::kFeedEntry, 0});
    rig.Send(id, kEnqFrame);
    rig.Send(id, ConnectWith("%%%%%"));
    rig.Send(id, text);
  };
  rig.Connect(2);
  rig.Connect(3);
  rig.Claim(2, 0);
  feed_writes(2, RtWrite(0, "First feed"));
  rig.End(2);
  rig.Claim(3, 0);
  EXPECT_TRUE(rig.Logged("cli[102] no longer keeps Radiotext entry 1"));
  EXPECT_TRUE(rig.Logged("cli[103] keeps Radiotext entry 1"));
  EXPECT_EQ(rig.arbiter.Status().claims,
            (std::vector<StationClaimStatus>{{1, "cli[103]", std::nullopt}}));

  const Bytes late = RtWrite(0, "First feed, late");
  feed_writes(2, late);
  EXPECT_EQ(rig.Count(late), 0u);
  ASSERT_EQ(rig.Messages<wire::Error>(2).size(), 1u);
  EXPECT_TRUE(rig.Messages<wire::Error>(2)[0].reason.starts_with(
      "a live feed may only write the Radiotext entry it keeps (it sent "));
  EXPECT_EQ(rig.closed, (std::map<ClientId, bool>{{2, false}}));
  EXPECT_EQ(rig.arbiter.Status().claims,
            (std::vector<StationClaimStatus>{{1, "cli[103]", std::nullopt}}));

  const std::string text = "Second feed";
  feed_writes(3, RtWrite(0, text));
  rig.End(3);
  EXPECT_EQ(rig.line.back(), RtWrite(0, text));
  EXPECT_EQ(rig.arbiter.Status().claims,
            (std::vector<StationClaimStatus>{
                {1, "cli[103]", text + std::string(64 - text.size(), ' ')}}));
}

// --- A live client that stalls --------------------------------------------------------

// Time passes while the holder (client 1) keeps busy: a read each second,
// once its last frame has its answer, so that only the live client falls
// silent.
void BusyWait(Rig& rig, std::chrono::milliseconds span) {
  while (span > 0ms) {
    const std::chrono::milliseconds step = std::min(span, std::chrono::milliseconds{1000});
    rig.Wait(step);
    span -= step;
    if (!rig.Waiting(1)) rig.Send(1, kPiRead);
  }
}

// A live client (2) that falls silent between the holder's frames loses its
// place exactly at its bound, whatever it was in the middle of: the stall
// time from the last thing it heard, and before that the answer time of an
// exchange on the line that its frame waits for (its own, the holder's, or
// the service's link check for it). The holder goes on untouched.
TEST(StationArbiterHolds, LiveClientLosesItsPlaceAtItsBound) {
  struct Row {
    const char* name;
    std::function<void(Rig&)> setup;
    std::chrono::milliseconds held;
  };
  const auto live_connected = [](Rig& r) {
    r.Session(1);
    r.Connect(2);
    r.Begin(2, kTaOnSwitch);
    r.Send(2, kEnqFrame);
    r.Send(2, ConnectWith("%%%%%"));
  };
  const std::vector<Row> rows = {
      {"granted, nothing sent",
       [](Rig& r) {
         r.Session(1);
         r.Connect(2);
         r.Begin(2, kTaOnSwitch);
       },
       kStall},
      {"connected", live_connected, kStall},
      {"its switch answered",
       [&](Rig& r) {
         live_connected(r);
         r.Send(2, kTaOn);
       },
       kStall},
      {"its switch never answered",
       [&](Rig& r) {
         live_connected(r);
         r.encoder.silent = true;
         r.Send(2, kTaOn);
         r.encoder.silent = false;
       },
       kAnswerTime + kStall},
      {"its switch behind the holder's frame that is never answered",
       [&](Rig& r) {
         live_connected(r);
         r.encoder.silent = true;
         r.Send(1, kPiRead);
         r.encoder.silent = false;
         r.Send(2, kTaOn);
       },
       kAnswerTime + kStall},
      {"its link check, the service's own never answered",
       [](Rig& r) {
         r.Connect(1);
         r.Begin(1);
         r.Connect(2);
         r.Begin(2, kTaOnSwitch);
         r.encoder.silent = true;
         r.Send(2, kEnqFrame);
         r.encoder.silent = false;
       },
       kAnswerTime + kStall},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    row.setup(rig);
    ASSERT_EQ(rig.arbiter.Status().live.size(), 1u);
    BusyWait(rig, row.held - 1ms);
    EXPECT_FALSE(rig.Logged("stalled"));
    EXPECT_EQ(rig.arbiter.Status().live.size(), 1u);
    BusyWait(rig, 1ms);
    EXPECT_TRUE(rig.Logged("cli[102] stalled for 3000 ms; its transaction ends"));
    EXPECT_TRUE(rig.Logged("cli[102] · Traffic announcement on · ended: the client stalled · "))
        << ::testing::PrintToString(rig.logs);
    EXPECT_TRUE(rig.arbiter.Status().live.empty());
    EXPECT_FALSE(rig.Logged("cli[101] stalled"));
    ASSERT_TRUE(rig.arbiter.Status().holder);
    EXPECT_EQ(rig.arbiter.Status().holder->client, "cli[101]");
    EXPECT_TRUE(rig.closed.empty());
  }
}

// --- Stopping ----------------------------------------------------------------------

// A stop tells clients 2 and 3, who wait, at once that the service stops,
// and ends once what is under way has ended, not before: the holder's frame
// on the line and the rest of its transaction, a live switch between the
// holder's frames, a gone client's frame on the line. Nobody who waited is
// served after the stop, and an operation between two of its steps is
// logged with the steps it had.
TEST(StationArbiterRules, StopWaitsOnlyForWhatIsUnderWay) {
  struct Row {
    const char* name;
    std::function<void(Rig&)> under_way;  // before 2 and 3 wait
    bool waits;                           // the stop waits for what is under way
    std::function<void(Rig&)> finish;     // what is under way ends
    const char* logged;
  };
  const std::vector<Row> rows = {
      {"the holder's frame on the line",
       [](Rig& r) {
         r.Session(1);
         r.encoder.silent = true;
         r.Send(1, kPiRead);
         r.encoder.silent = false;
       },
       true,
       [](Rig& r) {
         r.Apply(r.arbiter.LineBytes(PiAnswer(r)));
         EXPECT_EQ(r.Answers(1).size(), 3u);
         EXPECT_FALSE(r.stopped_at) << "the transaction goes on";
         r.Send(1, kPiRead);
         EXPECT_EQ(r.Answers(1).size(), 4u);
         r.End(1);
       },
       "cli[101] · Read All · ok · 4 frames"},
      {"a live switch between the holder's frames",
       [](Rig& r) {
         r.Session(1);
         r.Connect(4);
         r.Begin(4, kTaOnSwitch);
         r.Send(4, kEnqFrame);
       },
       true,
       [](Rig& r) {
         r.End(1);
         EXPECT_FALSE(r.stopped_at) << "the switch is under way";
         r.Send(4, ConnectWith("%%%%%"));
         r.Send(4, kTaOn);
         EXPECT_EQ(r.line.back(), kTaOn);
         r.End(4);
       },
       "cli[104] · Traffic announcement on · ok · 3 frames"},
      {"a gone client's frame on the line",
       [](Rig& r) {
         r.Session(1);
         r.encoder.silent = true;
         r.Send(1, kPiRead);
         r.Apply(r.arbiter.Gone(1, "ended: the client went away"));
       },
       true,
       [](Rig& r) {
         r.Wait(kAnswerTime - 1ms);
         EXPECT_FALSE(r.stopped_at);
         r.Wait(1ms);
       },
       "cli[101] · Read All · ended: the client went away · 3 frames"},
      {"an operation between two steps, its next one queued",
       [](Rig& r) {
         const TransactionId read_all{TransactionKind::kReadAll};
         r.Connect(5);
         r.Apply(r.arbiter.Received(5, ClientBegin{read_all, 1, 19, std::nullopt}));
         r.Send(5, kEnqFrame);
         r.Send(5, ConnectWith("%%%%%"));
         r.End(5);
         r.Session(1);
         r.Apply(r.arbiter.Received(5, ClientBegin{read_all, 2, 19, std::nullopt}));
       },
       true,
       [](Rig& r) {
         EXPECT_EQ(r.Messages<wire::LineDown>(5).size(), 1u);
         r.End(1);
       },
       "cli[105] · Read All · ended: the station service stopped · 1 of 19 steps · 2 frames"},
      {"the line being opened",
       [](Rig& r) {
         r.open_waits = true;
         r.Apply(r.arbiter.LineLost("the device went away"));
       },
       false, [](Rig& r) { r.Apply(r.arbiter.LineOpened()); },
       "stopping: the transactions under way finish first"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    row.under_way(rig);
    for (const ClientId id : {2, 3}) {
      rig.Connect(id);
      rig.Begin(id);
      ASSERT_FALSE(rig.Granted(id)) << id;
    }
    rig.Apply(rig.arbiter.Stop());
    for (const ClientId id : {2, 3}) {
      ASSERT_EQ(rig.Messages<wire::LineDown>(id).size(), 1u) << id;
      EXPECT_EQ(rig.Messages<wire::LineDown>(id)[0].reason, "the station service is stopping");
    }
    EXPECT_EQ(rig.stopped_at.has_value(), !row.waits);
    row.finish(rig);
    EXPECT_TRUE(rig.stopped_at);
    EXPECT_TRUE(rig.Logged(row.logged)) << ::testing::PrintToString(rig.logs);
    EXPECT_FALSE(rig.Granted(2) || rig.Granted(3));
    EXPECT_EQ(rig.closed.count(2) + rig.closed.count(3), 0u) << "told, not cut off";
  }
}

}  // namespace
}  // namespace corvex
