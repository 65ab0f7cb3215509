// The station service's rules of the line, as tables, without Qt: no client
// state can keep the line, a live switch or a stop waiting past the bounds
// (the stall time, the answer time); the connect frame is answered in any
// order; a live switch goes ahead of the queue and between two frames; the
// claimed RadioText entry is its claimer's from the claim on, and the
// claimer's write goes between two frames as a switch does; the record
// follows what the encoder acknowledged and read; a stop tells the queue and
// waits only for what is under way.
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
using testing::AckAndFrame;
using testing::ConnectWith;
using testing::Frame;
using testing::kAckByte;
using testing::kAnswerTime;
using testing::kEnqFrame;
using testing::kNakByte;
using testing::kOwnConnect;
using testing::kPiRead;
using testing::kStall;
using testing::kTaOff;
using testing::kTaOn;
using testing::PiWrite;
using testing::Rig;
using testing::RtRead;
using testing::RtWrite;

// --- Every hold on the line is bounded ------------------------------------------

// What the holder (client 1) does before it falls silent, and how long after
// that the line can be held by it at most: the stall time from the last
// thing it heard, and before that the answer time of a frame of its own on
// the line that the encoder never answers.
struct Hold {
  const char* name;
  std::function<void(Rig&)> setup;
  std::chrono::milliseconds held;
};

std::vector<Hold> Holds() {
  return {
      {"granted, nothing sent",
       [](Rig& r) {
         r.Connect(1);
         r.Begin(1);
       },
       kStall},
      {"its link check only",
       [](Rig& r) {
         r.Connect(1);
         r.Begin(1);
         r.Send(1, kEnqFrame);
       },
       kStall},
      // A transaction that sent only a link check, then one whose first frame
      // is the connect frame.
      {"the connect frame first",
       [](Rig& r) {
         r.Connect(1);
         r.Begin(1);
         r.Send(1, kEnqFrame);
         r.End(1);
         r.Begin(1);
         r.Send(1, ConnectWith("%%%%%"));
       },
       kStall},
      {"connected, between two frames", [](Rig& r) { r.Session(1); }, kStall},
      {"a frame the encoder never answers",
       [](Rig& r) {
         r.Session(1);
         r.encoder.silent = true;
         r.Send(1, kPiRead);
         r.encoder.silent = false;
       },
       kAnswerTime + kStall},
      {"a frame while the line is lost",
       [](Rig& r) {
         r.Session(1);
         r.line_opens = false;
         r.Apply(r.arbiter.LineLost("the device went away"));
         r.Send(1, kPiRead);
       },
       kAnswerTime + kStall},
  };
}

// A client waiting in the queue gets the line exactly when the holder's
// bound has passed, the holder's transaction logged as stalled; a local and
// a monitor's remote holder alike.
TEST(StationArbiterHolds, SilentHolderLosesTheLineAtItsBound) {
  for (const StationClientRole role : {StationClientRole::kLocal, StationClientRole::kMonitor}) {
    for (const Hold& hold : Holds()) {
      SCOPED_TRACE(std::string(hold.name) +
                   (role == StationClientRole::kMonitor ? ", monitor" : ""));
      Rig rig(role);
      hold.setup(rig);
      const bool line_open = rig.arbiter.line_open();
      rig.Connect(2);
      rig.Begin(2);
      ASSERT_FALSE(rig.Granted(2));
      rig.Wait(hold.held - 1ms);
      EXPECT_FALSE(rig.Logged("stalled"));
      EXPECT_FALSE(rig.Granted(2));
      rig.Wait(1ms);
      EXPECT_TRUE(rig.Logged(" stalled for 3000 ms; its transaction ends"));
      EXPECT_TRUE(rig.Logged(" · ended: the client stalled · "));
      // With the line lost the waiting client was told so at once instead.
      EXPECT_EQ(rig.Granted(2), line_open);
    }
  }
}

// `ta on` from another client reaches the line whatever the holder is in
// the middle of: at once, or once the holder's frame on the line has its
// answer or its time-out. Where the encoder session is not open, the service
// opens it with its own link check and connect (its own code).
TEST(StationArbiterHolds, LiveSwitchReachesTheLineWhateverTheHolderDoes) {
  struct Row {
    const char* hold;
    std::vector<Bytes> before_ta;  // what the service itself puts on the line first
    std::chrono::milliseconds wait;
  };
  const std::vector<Row> rows = {
      {"granted, nothing sent", {kEnqFrame, kOwnConnect}, 0ms},
      {"its link check only", {kOwnConnect}, 0ms},
      {"the connect frame first", {}, 0ms},  // the service opened the session for that frame
      {"connected, between two frames", {}, 0ms},
      {"a frame the encoder never answers", {kEnqFrame, kOwnConnect}, kAnswerTime},
  };
  std::map<std::string, Hold> holds;
  for (const Hold& hold : Holds()) holds.emplace(hold.name, hold);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hold);
    Rig rig;
    holds.at(row.hold).setup(rig);
    const std::size_t from = rig.line.size();
    rig.Connect(2);
    rig.Begin(2, {TransactionKind::kTrafficAnnouncement, 0, true});
    ASSERT_TRUE(rig.Granted(2));
    rig.Send(2, kEnqFrame);
    rig.Wait(row.wait);
    rig.Send(2, ConnectWith("%%%%%"));
    rig.Send(2, kTaOn);
    std::vector<Bytes> expected = row.before_ta;
    expected.push_back(kTaOn);
    EXPECT_EQ(rig.LineFrom(from), expected);
    EXPECT_EQ(rig.Answers(2), (std::vector<Bytes>{{kAckByte}, {kAckByte}, {kAckByte}}));
    rig.End(2);
    EXPECT_TRUE(rig.Logged("cli[102] · Traffic announcement on · ok · 3 frames"));
    EXPECT_EQ(rig.encoder.held[std::make_pair(0x0E, 0)], "1");
  }
}

// A stop waits for the transactions under way, and for no hold longer than
// its bound.
TEST(StationArbiterHolds, StopEndsWithinTheHoldersBound) {
  for (const Hold& hold : Holds()) {
    SCOPED_TRACE(hold.name);
    Rig rig;
    hold.setup(rig);
    rig.Apply(rig.arbiter.Stop());
    EXPECT_FALSE(rig.stopped_at);
    const MonoTime stop = rig.clock.now;
    rig.Wait(hold.held);
    ASSERT_TRUE(rig.stopped_at);
    EXPECT_LE(*rig.stopped_at - stop, hold.held);
  }
}

// A frame that cannot go out is answered with nothing once it waited the
// answer time (the line lost under the holder): its client's wait ends.
TEST(StationArbiterHolds, WaitingFrameIsAnsweredWithinTheAnswerTime) {
  Rig rig;
  rig.Session(1);
  rig.line_opens = false;
  rig.Apply(rig.arbiter.LineLost("the device went away"));
  EXPECT_EQ(rig.Notices(1), std::vector<std::string>{"the line is lost: the device went away"});
  rig.Send(1, kPiRead);
  rig.Wait(kAnswerTime - 1ms);
  EXPECT_EQ(rig.Answers(1).size(), 2u);
  rig.Wait(1ms);
  ASSERT_EQ(rig.Answers(1).size(), 3u);
  EXPECT_TRUE(rig.Answers(1).back().empty());
  rig.End(1);
  EXPECT_TRUE(rig.Logged(
      "cli[101] · Read All · failed: the line is lost: the device went away · 3 frames"));
}

// The connect frame, in any order it comes: after the client's own link
// check it goes on the line with the service's code; first of all, or after
// the session is open, the service answers it (opening the session itself
// when it must); a wrong code given by the client is refused as the encoder
// would, and nothing goes to the line.
TEST(StationArbiterRules, ConnectFrameIsAnsweredInAnyOrder) {
  struct Row {
    const char* name;
    bool code_given;
    std::vector<Bytes> frames;
    std::vector<Bytes> line;
    std::vector<Bytes> answers;
  };
  const Bytes ack{kAckByte};
  const std::vector<Row> rows = {
      {"link check, connect",
       false,
       {kEnqFrame, ConnectWith("%%%%%")},
       {kEnqFrame, kOwnConnect},
       {ack, ack}},
      {"connect first",
       false,
       {ConnectWith("%%%%%"), kPiRead},
       {kEnqFrame, kOwnConnect, kPiRead},
       {ack, AckAndFrame(Command::kPi, 0, "0000")}},
      {"connect twice",
       false,
       {kEnqFrame, ConnectWith("%%%%%"), ConnectWith("%%%%%")},
       {kEnqFrame, kOwnConnect},
       {ack, ack, ack}},
      {"the right code given",
       true,
       {kEnqFrame, ConnectWith("ABCDE")},
       {kEnqFrame, kOwnConnect},
       {ack, ack}},
      {"a wrong code given",
       true,
       {kEnqFrame, ConnectWith("%%%%%")},
       {kEnqFrame},
       {ack, Bytes{kNakByte}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    rig.Apply(rig.arbiter.Connected(1, ClientOrigin{false, 101, {}}));
    rig.Apply(rig.arbiter.Received(1, ClientHello{"cli", row.code_given, {}, {}}));
    rig.Begin(1);
    for (const Bytes& frame : row.frames) rig.Send(1, frame);
    EXPECT_EQ(rig.line, row.line);
    EXPECT_EQ(rig.Answers(1), row.answers);
  }
}

// No answer tells the encoder's connect code. Across the network the token
// says who a client is: its connect frame is answered by the service's
// session whatever code it holds. A local client's wrong codes are counted:
// after ten in a minute no code is taken, the right one neither, until the
// minute has passed.
TEST(StationArbiterRules, NoAnswerTellsTheConnectCode) {
  const Bytes ack{kAckByte};
  const Bytes nak{kNakByte};
  for (const char* code : {"ABCDE", "%%%%%"}) {
    SCOPED_TRACE(std::string("across the network: ") + code);
    Rig rig;
    rig.Apply(rig.arbiter.Connected(1, ClientOrigin{true, 101, "192.0.2.7"}));
    rig.Apply(
        rig.arbiter.Received(1, ClientHello{"cli", true, StationClientRole::kMonitor, "mon"}));
    rig.Begin(1);
    rig.Send(1, kEnqFrame);
    rig.Send(1, ConnectWith(code));
    EXPECT_EQ(rig.line, (std::vector<Bytes>{kEnqFrame, kOwnConnect}));
    EXPECT_EQ(rig.Answers(1), (std::vector<Bytes>{ack, ack}));
  }

  Rig rig;
  const auto try_code = [&rig](ClientId id, const std::string& code) {
    rig.Apply(rig.arbiter.Connected(id, ClientOrigin{false, 100 + id, {}}));
    rig.Apply(rig.arbiter.Received(id, ClientHello{"cli", true, {}, {}}));
    rig.Begin(id);
    rig.Send(id, kEnqFrame);
    rig.Send(id, ConnectWith(code));
    rig.End(id);
    return rig.Answers(id).back();
  };
  ClientId id = 1;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(try_code(id++, "%%%%%"), nak) << i;
  EXPECT_TRUE(rig.Logged("wrong connect codes: 10 in a minute"));
  EXPECT_EQ(try_code(id++, "ABCDE"), nak);
  rig.Wait(kFailureWindow);
  EXPECT_EQ(try_code(id++, "ABCDE"), ack);
}

// A live switch goes ahead of every client that waits in the queue, between
// two frames of the holder's transaction, and the queue keeps its order:
// TA on and off, the clock's and RadioText's enable flags alike.
TEST(StationArbiterRules, LiveSwitchGoesAheadOfQueuedClients) {
  struct Row {
    const char* name;
    TransactionId what;
    Bytes frame;
    const char* logged;
  };
  const std::vector<Row> rows = {
      {"TA on",
       {TransactionKind::kTrafficAnnouncement, 0, true},
       kTaOn,
       "cli[104] · Traffic announcement on · ok · 3 frames"},
      {"TA off",
       {TransactionKind::kTrafficAnnouncement, 0, false},
       kTaOff,
       "cli[104] · Traffic announcement off · ok · 3 frames"},
      {"clock enable",
       {TransactionKind::kClockSwitch, 0, true},
       Frame(Command::kEnableFlag, 4, "0001"),
       "cli[104] · Clock enable on · ok · 3 frames"},
      {"RadioText enable",
       {TransactionKind::kRadioTextSwitch, 0, false},
       Frame(Command::kEnableFlag, 2, "0000"),
       "cli[104] · RadioText enable off · ok · 3 frames"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    rig.Session(1);
    rig.Send(1, kPiRead);
    for (const ClientId id : {2, 3}) {
      rig.Connect(id);
      rig.Begin(id);
    }
    EXPECT_EQ(rig.Messages<wire::Queued>(3).back().ahead, 2);
    rig.Connect(4);
    rig.Begin(4, row.what);
    EXPECT_TRUE(rig.Granted(4));
    rig.Send(4, kEnqFrame);
    rig.Send(4, ConnectWith("%%%%%"));
    rig.Send(4, row.frame);
    rig.End(4);
    rig.Send(1, kPiRead);
    // Between the holder's two reads, with no link check or connect of its own.
    EXPECT_EQ(rig.LineFrom(2), (std::vector<Bytes>{kPiRead, row.frame, kPiRead}));
    EXPECT_EQ(rig.Answers(4), (std::vector<Bytes>(3, Bytes{kAckByte})));
    EXPECT_TRUE(rig.Logged(row.logged)) << ::testing::PrintToString(rig.logs);
    EXPECT_FALSE(rig.Granted(2));
    rig.End(1);
    EXPECT_TRUE(rig.Granted(2));
    EXPECT_FALSE(rig.Granted(3));
    EXPECT_EQ(rig.Messages<wire::Queued>(3).back().ahead, 1);
  }
}

// A live client that begins and then says nothing loses its place after the
// stall time; the holder's transaction goes on untouched.
TEST(StationArbiterRules, LiveClientThatStallsLosesItsPlace) {
  Rig rig;
  rig.Session(1);
  rig.Connect(2);
  rig.Begin(2, {TransactionKind::kTrafficAnnouncement, 0, true});
  rig.Send(2, kEnqFrame);
  for (int i = 0; i < 4; ++i) {
    rig.Wait(1000ms);
    rig.Send(1, kPiRead);
  }
  EXPECT_TRUE(
      rig.Logged("cli[102] · Traffic announcement on · ended: the client stalled · 1 frames"));
  EXPECT_FALSE(rig.Logged("cli[101] · Read All ·"));
  EXPECT_EQ(rig.Answers(1).size(), 6u);
  EXPECT_EQ(rig.arbiter.Status().live, std::vector<StationClientStatus>{});
}

// A live switch may switch TA, the clock and RadioText; the live feed may
// write the RadioText entry it claims and nothing else; anything else drops
// the client.
TEST(StationArbiterRules, WhatALiveTransactionMaySend) {
  const TransactionId ta{TransactionKind::kTrafficAnnouncement, 0, true};
  const TransactionId feed{TransactionKind::kFeedEntry, 2};
  struct Row {
    const char* name;
    TransactionId what;
    Bytes frame;
    bool claims_entry;
    bool allowed;
  };
  const std::vector<Row> rows = {
      {"TA", ta, kTaOn, false, true},
      {"RadioText enable",
       {TransactionKind::kRadioTextSwitch, 0, true},
       Frame(Command::kEnableFlag, 2, "0001"),
       false,
       true},
      {"PI from a switch", ta, PiWrite("C201"), false, false},
      {"an entry from a switch", ta, RtWrite(2, "Song"), true, false},
      {"the feed's claimed entry", feed, RtWrite(2, "Song"), true, true},
      {"an entry the feed does not claim", feed, RtWrite(2, "Song"), false, false},
      {"another entry than the feed's own",
       {TransactionKind::kFeedEntry, 3},
       RtWrite(2, "Song"),
       true,
       false},
      {"a read of the feed's claimed entry", feed, RtRead(2), true, false},
      {"a switch from the feed", feed, kTaOn, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    rig.Session(1);
    rig.Connect(2);
    if (row.claims_entry) rig.Claim(2, 2);
    rig.Begin(2, row.what);
    rig.Send(2, kEnqFrame);
    rig.Send(2, ConnectWith("%%%%%"));
    rig.Send(2, row.frame);
    EXPECT_EQ(rig.Count(row.frame), row.allowed ? 1u : 0u);
    EXPECT_EQ(rig.closed.count(2), row.allowed ? 0u : 1u);
    if (!row.allowed) {
      ASSERT_EQ(rig.Messages<wire::Error>(2).size(), 1u);
      EXPECT_TRUE(rig.Messages<wire::Error>(2)[0].reason.starts_with(
          row.what.kind == TransactionKind::kFeedEntry
              ? "a live feed may only write the Radiotext entry it keeps (it sent "
              : "a live transaction may only switch TA, clock or RadioText (it sent "));
    }
  }
}

// --- The feed's entry ----------------------------------------------------------

// A claimed entry is its claimer's from the claim on: another client's write
// of it goes out with the claimer's text, or is acknowledged and not sent
// before the claimer sent any; the writer is told either way and its
// transaction ends well. A claim taken over by a second claimer is the
// second's, whether the first had sent or not, and stays the second's when
// the first goes away; a claimer that went away keeps nothing. The record
// (what the feed asks before it sends) holds what went on the line, not
// what the writer asked for.
TEST(StationArbiterRules, ClaimedEntryIsTheClaimersFromTheClaimOn) {
  const Bytes feed_text = RtWrite(0, "Feed - Now");
  const Bytes other_text = RtWrite(0, "Someone else");
  struct Row {
    const char* name;
    std::function<void(Rig&)> claims;  // clients 2 and 3 are claimers or not
    std::optional<Bytes> on_line;      // what the write of client 1 put on the line
    bool told;
    std::optional<Bytes> recorded;  // what the record then holds of the entry
  };
  const auto feed_sends = [&](Rig& r, ClientId id) {
    r.Begin(id, {TransactionKind::kFeedEntry, 0});
    r.Send(id, kEnqFrame);
    r.Send(id, ConnectWith("%%%%%"));
    r.Send(id, feed_text);
    r.End(id);
  };
  const std::vector<Row> rows = {
      {"no claim", [](Rig&) {}, other_text, false, other_text},
      {"claimed, nothing sent yet", [](Rig& r) { r.Claim(2, 0); }, std::nullopt, true,
       std::nullopt},
      {"claimed and sent",
       [&](Rig& r) {
         r.Claim(2, 0);
         feed_sends(r, 2);
       },
       feed_text, true, feed_text},
      {"taken over by a second claimer",
       [&](Rig& r) {
         r.Claim(2, 0);
         feed_sends(r, 2);
         r.Claim(3, 0);
       },
       std::nullopt, true, feed_text},
      {"a second claimer before the first sent any",
       [](Rig& r) {
         r.Claim(2, 0);
         r.Claim(3, 0);
       },
       std::nullopt, true, std::nullopt},
      {"taken over, then the first claimer went away",
       [&](Rig& r) {
         r.Claim(2, 0);
         feed_sends(r, 2);
         r.Claim(3, 0);
         r.Apply(r.arbiter.Gone(2, "ended: the client went away"));
       },
       std::nullopt, true, feed_text},
      {"the claimer went away",
       [&](Rig& r) {
         r.Claim(2, 0);
         feed_sends(r, 2);
         r.Apply(r.arbiter.Gone(2, "ended: the client went away"));
       },
       other_text, false, other_text},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    rig.Connect(2);
    rig.Connect(3);
    row.claims(rig);
    const std::size_t from = rig.line.size();
    rig.Session(1);
    rig.Send(1, other_text);
    rig.End(1);
    const std::vector<Bytes> line = rig.LineFrom(from);
    ASSERT_GE(line.size(), 2u);
    if (row.on_line) {
      EXPECT_EQ(line.size(), 3u);
      EXPECT_EQ(line.back(), *row.on_line);
    } else {
      EXPECT_EQ(line.size(), 2u) << "nothing of the write goes out";
    }
    EXPECT_EQ(rig.Answers(1).back(), Bytes{kAckByte});
    const std::string note = "Radiotext entry 1 is kept by the live feed";
    EXPECT_EQ(rig.Notices(1),
              row.told ? std::vector<std::string>{note} : std::vector<std::string>{});
    EXPECT_TRUE(
        rig.Logged("cli[101] · Read All · ok" + (row.told ? "; " + note : "") + " · 3 frames"));
    const Bytes* known = rig.arbiter.ledger().Known(ItemKey{0x07, 0, 0});
    EXPECT_EQ(known != nullptr ? std::optional<Bytes>(*known) : std::nullopt, row.recorded);
    rig.Apply(rig.arbiter.Received(1, EntryAsked{0}));
    ASSERT_EQ(rig.Messages<wire::EntryHeld>(1).size(), 1u);
    EXPECT_EQ(rig.Messages<wire::EntryHeld>(1)[0].frame, row.recorded.value_or(Bytes{}));
  }
}

// Who may keep an entry: a local client and an operator's remote one; a
// monitor's token is refused and counted against its address; an entry that
// does not exist drops the client.
TEST(StationArbiterRules, WhoMayKeepAnEntry) {
  enum class Outcome { kKept, kRefused, kDropped };
  struct Row {
    const char* name;
    StationClientRole role;
    int entry;  // 0-based, as on the wire
    Outcome outcome;
    const char* said;  // the log line, or the reason the client is given
  };
  const std::vector<Row> rows = {
      {"local", StationClientRole::kLocal, 0, Outcome::kKept, "cli[101] keeps Radiotext entry 1"},
      {"operator, the last entry", StationClientRole::kOperator, 49, Outcome::kKept,
       "cli[tok@192.0.2.7] keeps Radiotext entry 50"},
      {"monitor", StationClientRole::kMonitor, 0, Outcome::kRefused,
       "a monitor token may not keep a Radiotext entry"},
      {"an entry past the last", StationClientRole::kLocal, 50, Outcome::kDropped,
       "a claim of a Radiotext entry that does not exist"},
      {"an entry before the first", StationClientRole::kOperator, -1, Outcome::kDropped,
       "a claim of a Radiotext entry that does not exist"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig(row.role);
    rig.Connect(1);
    rig.Claim(1, row.entry);
    const std::vector<StationClaimStatus> claims = rig.arbiter.Status().claims;
    switch (row.outcome) {
      case Outcome::kKept:
        EXPECT_TRUE(rig.Logged(row.said)) << ::testing::PrintToString(rig.logs);
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].entry, row.entry + 1);
        EXPECT_FALSE(claims[0].text) << "nothing sent yet";
        EXPECT_TRUE(rig.closed.empty());
        break;
      case Outcome::kRefused:
        ASSERT_EQ(rig.Messages<wire::NotAllowed>(1).size(), 1u);
        EXPECT_EQ(rig.Messages<wire::NotAllowed>(1)[0].reason, row.said);
        EXPECT_EQ(rig.closed, (std::map<ClientId, bool>{{1, true}}));
        EXPECT_TRUE(rig.Logged(std::string("refused 192.0.2.7 (token tok): ") + row.said));
        EXPECT_TRUE(claims.empty());
        break;
      case Outcome::kDropped:
        ASSERT_EQ(rig.Messages<wire::Error>(1).size(), 1u);
        EXPECT_EQ(rig.Messages<wire::Error>(1)[0].reason, row.said);
        EXPECT_EQ(rig.closed, (std::map<ClientId, bool>{{1, false}}));
        EXPECT_TRUE(claims.empty());
        break;
    }
  }
}

// The claimer's write of its entry goes between two frames of another
// client's transaction, as a live switch does: right after the frame in
// flight, not after the other's whole step.
TEST(StationArbiterRules, ClaimersWriteGoesBetweenTwoFramesOfAnother) {
  Rig rig;
  rig.Session(1);
  rig.Connect(2);
  rig.Claim(2, 4);
  rig.encoder.silent = true;
  rig.Send(1, RtRead(0));  // in flight: the encoder takes its time
  rig.Begin(2, {TransactionKind::kFeedEntry, 4});
  rig.Send(2, kEnqFrame);
  rig.Send(2, ConnectWith("%%%%%"));
  const Bytes track = RtWrite(4, "Artist - Title");
  rig.Send(2, track);
  EXPECT_EQ(rig.line.back(), RtRead(0)) << "the frame in flight is the floor";
  rig.encoder.silent = false;
  rig.Apply(rig.arbiter.LineBytes(rig.encoder.AnswerTo(RtRead(0)).value()));
  EXPECT_EQ(rig.line.back(), track) << ::testing::PrintToString(rig.logs);
  rig.End(2);
  rig.Send(1, RtRead(1));
  EXPECT_EQ(rig.LineFrom(2), (std::vector<Bytes>{RtRead(0), track, RtRead(1)}));
  EXPECT_TRUE(rig.Logged("cli[102] · feed, Radiotext entry 5 · ok · 3 frames"));
  ASSERT_EQ(rig.arbiter.Status().claims.size(), 1u);
  EXPECT_EQ(rig.arbiter.Status().claims[0].text,
            "Artist - Title" + std::string(64 - std::string("Artist - Title").size(), ' '));
}

// --- The record ------------------------------------------------------------------

// The record follows the line: an acknowledged write is what the encoder
// holds, a write not acknowledged (refused, unanswered, answered with
// anything else) leaves the item unknown, not at its old value, whether its
// client is still there or not; a read records what the encoder answered,
// a read that finds something else than recorded starts the record again,
// and a garbled answer or the running clock says nothing. A lost line
// leaves what was acknowledged recorded but unconfirmed: whatever comes
// back at the other end is read back before anyone trusts it.
TEST(StationArbiterRules, RecordFollowsTheLine) {
  const ItemKey pi{0x01, 0, 0};
  const ItemKey ta{0x0E, 0, 0};
  struct Row {
    const char* name;
    std::function<void(Rig&)> then;  // after PI "C201" and TA "1" were acknowledged
    std::optional<std::string> pi_known;
    bool ta_known;
    bool started_again;
    bool ta_unconfirmed = false;
  };
  const std::vector<Row> rows = {
      {"nothing more", [](Rig&) {}, "C201", true, false},
      {"a refused write",
       [](Rig& r) {
         r.encoder.refuses = true;
         r.Send(1, PiWrite("D301"));
       },
       std::nullopt, true, false},
      {"a write without an answer",
       [](Rig& r) {
         r.encoder.silent = true;
         r.Send(1, PiWrite("D301"));
         r.Wait(kAnswerTime);
       },
       std::nullopt, true, false},
      {"a write answered with neither ACK nor NAK",
       [](Rig& r) {
         r.encoder.silent = true;
         r.Send(1, PiWrite("D301"));
         r.Apply(r.arbiter.LineBytes(Bytes{0x3F}));
       },
       std::nullopt, true, false},
      // The write's exchange ends after its client: the record follows the
      // line, not the client.
      {"the writer went away, no answer came",
       [](Rig& r) {
         r.encoder.silent = true;
         r.Send(1, PiWrite("D301"));
         r.Apply(r.arbiter.Gone(1, "ended: the client went away"));
         r.Wait(kAnswerTime);
       },
       std::nullopt, true, false},
      {"the writer went away, then the encoder acknowledged",
       [](Rig& r) {
         r.encoder.silent = true;
         r.Send(1, PiWrite("D301"));
         r.Apply(r.arbiter.Gone(1, "ended: the client went away"));
         r.Apply(r.arbiter.LineBytes(Bytes{kAckByte}));
       },
       "D301", true, false},
      {"the line lost under a write",
       [](Rig& r) {
         r.encoder.silent = true;
         r.line_opens = false;
         r.Send(1, PiWrite("D301"));
         r.Apply(r.arbiter.LineLost("the device went away"));
       },
       std::nullopt, true, false, true},
      {"a read that agrees", [](Rig& r) { r.Send(1, kPiRead); }, "C201", true, false},
      {"a read of an item not recorded", [](Rig& r) { r.Send(1, RtRead(3)); }, "C201", true, false},
      {"a read that disagrees",
       [](Rig& r) {
         r.encoder.held[{0x01, 0}] = "D301";
         r.Send(1, kPiRead);
       },
       "D301", false, true},
      {"a read that disagrees, its answer garbled",
       [](Rig& r) {
         r.encoder.silent = true;
         r.Send(1, kPiRead);
         Bytes answer = AckAndFrame(Command::kPi, 0, "D301");
         answer.back() ^= 0x01;
         r.Apply(r.arbiter.LineBytes(answer));
       },
       "C201", true, false},
      // The encoder's clock runs on: what a read finds is never what was
      // written, and says nothing of the rest.
      {"a clock read after a clock write",
       [](Rig& r) {
         r.Send(1, Frame(Command::kClockTime, 0, "26030509070004000"));
         r.encoder.held[{0x10, 0}] = "26030509070904000";
         r.Send(1, Frame(Command::kClockTime, 0, ""));
       },
       "C201", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    rig.Session(1);
    rig.Send(1, PiWrite("C201"));
    rig.Send(1, Frame(Command::kTa, 0, "1"));
    row.then(rig);
    const Bytes* known = rig.arbiter.ledger().Known(pi);
    EXPECT_EQ(known != nullptr, row.pi_known.has_value());
    if (known != nullptr && row.pi_known) {
      EXPECT_EQ(*known, PiWrite(*row.pi_known));
    }
    EXPECT_EQ(rig.arbiter.ledger().Known(ta) != nullptr, row.ta_known);
    EXPECT_EQ(rig.arbiter.ledger().Unconfirmed(ta), row.ta_unconfirmed);
    EXPECT_EQ(rig.Logged("the encoder holds another PI than the service recorded: the record "
                         "starts again"),
              row.started_again);
  }
}

// --- Stopping ----------------------------------------------------------------------

// A stop tells every queued client that the service stops, refuses new
// transactions, and ends once the holder's transaction has.
TEST(StationArbiterRules, StoppingWithClientsQueued) {
  Rig rig;
  rig.Session(1);
  for (const ClientId id : {2, 3}) {
    rig.Connect(id);
    rig.Begin(id);
  }
  rig.Connect(4);
  rig.Apply(rig.arbiter.Stop());
  for (const ClientId id : {2, 3}) {
    ASSERT_EQ(rig.Messages<wire::LineDown>(id).size(), 1u) << id;
    EXPECT_EQ(rig.Messages<wire::LineDown>(id)[0].reason, "the station service is stopping");
  }
  rig.Begin(4);
  EXPECT_EQ(rig.Messages<wire::LineDown>(4).size(), 1u);
  EXPECT_FALSE(rig.stopped_at);
  rig.Send(1, kPiRead);
  EXPECT_EQ(rig.Answers(1).size(), 3u) << "the transaction under way goes on";
  rig.End(1);
  EXPECT_TRUE(rig.stopped_at);
  EXPECT_FALSE(rig.Granted(2) || rig.Granted(3) || rig.Granted(4));
}

// A holder that keeps sending holds a stopping service no longer than the
// stop's grace.
TEST(StationArbiterRules, StopGraceEndsABusyHolder) {
  Rig rig;
  rig.Session(1);
  rig.Apply(rig.arbiter.Stop());
  while (!rig.stopped_at && rig.clock.now - MonoTime{} < 2h) {
    rig.Wait(1000ms);
    if (!rig.stopped_at) rig.Send(1, kPiRead);
  }
  ASSERT_TRUE(rig.stopped_at);
  EXPECT_EQ(*rig.stopped_at - (MonoTime{} + 1h), LineArbiter::kStopGrace);
  EXPECT_TRUE(rig.Logged("cli[101] · Read All · ended: the station service stopped"));
}

// --- The line ------------------------------------------------------------------

// A transaction that begins while the line is closed has it opened first;
// when it cannot be, the client is told why and the refusal logged.
TEST(StationArbiterRules, BeginWhileTheLineIsClosed) {
  Rig rig;
  rig.line_opens = false;
  rig.Apply(rig.arbiter.LineLost("the device went away"));
  rig.Connect(1);
  rig.Begin(1);
  ASSERT_EQ(rig.Messages<wire::LineDown>(1).size(), 1u);
  EXPECT_EQ(rig.Messages<wire::LineDown>(1)[0].reason, "No such file or directory");
  EXPECT_TRUE(
      rig.Logged("line /dev/ttyS0 cannot be opened: No such file or directory; trying again"));
  EXPECT_TRUE(rig.Logged("cli[101] · Read All · refused: No such file or directory"));
  rig.line_opens = true;
  rig.Begin(1);
  EXPECT_TRUE(rig.Granted(1));
  EXPECT_TRUE(rig.arbiter.Status().line_open);
}

// A device server's connect ends long after the Begin that asked for it.
// Whoever begins meanwhile waits for that open (nothing is answered yet),
// the status says why the line is not open (no reason yet before the first
// open ends), and once the open ends every waiting client hears how it
// went, as when an open ends at once.
TEST(StationArbiterRules, BeginWhileTheOpenIsUnderWay) {
  struct Row {
    const char* name;
    bool lost_before;    // the line was open and was lost; else never opened yet
    bool opens;          // how the open ends
    const char* reason;  // the status's while the open is under way
  };
  const Row rows[] = {
      {"first open fails", false, false, "the first open is under way"},
      {"first open succeeds", false, true, "the first open is under way"},
      {"open after a loss fails", true, false, "the line is lost: the device went away"},
      {"open after a loss succeeds", true, true, "the line is lost: the device went away"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig(StationClientRole::kLocal, /*line_open=*/row.lost_before);
    rig.open_waits = true;
    if (row.lost_before) rig.Apply(rig.arbiter.LineLost("the device went away"));
    rig.Connect(1);
    rig.Connect(2);
    rig.Begin(1);
    rig.Begin(2, {TransactionKind::kReadBasic});
    EXPECT_GE(rig.opens_asked, 1);
    for (const ClientId id : {1, 2}) {
      EXPECT_FALSE(rig.Granted(id)) << id;
      EXPECT_TRUE(rig.Messages<wire::LineDown>(id).empty()) << id;
    }
    StationStatus status = rig.arbiter.Status();
    EXPECT_FALSE(status.line_open);
    EXPECT_EQ(status.line_reason, row.reason);

    if (row.opens) {
      rig.Apply(rig.arbiter.LineOpened());
      EXPECT_TRUE(rig.Granted(1));
      EXPECT_FALSE(rig.Granted(2));
      EXPECT_FALSE(rig.Messages<wire::Queued>(2).empty());
      EXPECT_TRUE(rig.arbiter.Status().line_open);
      continue;
    }
    rig.Apply(rig.arbiter.LineFailed("No connection within 2 s"));
    for (const ClientId id : {1, 2}) {
      ASSERT_EQ(rig.Messages<wire::LineDown>(id).size(), 1u) << id;
      EXPECT_EQ(rig.Messages<wire::LineDown>(id)[0].reason, "No connection within 2 s");
    }
    EXPECT_TRUE(rig.Logged("cli[101] · Read All · refused: No connection within 2 s"));
    EXPECT_TRUE(rig.Logged("cli[102] · Read Basic · refused: No connection within 2 s"));
    status = rig.arbiter.Status();
    EXPECT_FALSE(status.line_open);
    EXPECT_EQ(status.line_reason, "No connection within 2 s");
  }
}

// --- Operations of many steps ---------------------------------------------------

// Read All is one transaction a step; the log and the last transactions
// hold one line for the operation, its steps counted, however it ends.
TEST(StationArbiterRules, AnOperationIsOneLineWithItsStepsCounted) {
  const TransactionId read_all{TransactionKind::kReadAll};
  struct Row {
    const char* name;
    int steps_ok;      // steps that go through
    bool last_fails;   // the step after them fails (the encoder refuses)
    bool then_other;   // the client then begins something else
    bool then_gone;    // the client then goes away
    const char* line;  // the one line the operation leaves
  };
  const std::vector<Row> rows = {
      {"all 19 steps", 19, false, false, false, "cli[101] · Read All · ok · 19 steps · 38 frames"},
      {"the eighth step fails", 7, true, false, false,
       "cli[101] · Read All · failed: refused: link check · 8 of 19 steps · 15 frames"},
      {"the client goes away after three", 3, false, false, true,
       "cli[101] · Read All · ended: the client went away · 3 of 19 steps · 6 frames"},
      {"another transaction after two", 2, false, true, false,
       "cli[101] · Read All · ended early · 2 of 19 steps · 4 frames"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    rig.Connect(1);
    for (int step = 1; step <= row.steps_ok + (row.last_fails ? 1 : 0); ++step) {
      rig.encoder.refuses = step > row.steps_ok;
      rig.Apply(rig.arbiter.Received(1, ClientBegin{read_all, step, 19, std::nullopt}));
      rig.Send(1, kEnqFrame);
      if (!rig.encoder.refuses) rig.Send(1, ConnectWith("%%%%%"));
      rig.End(1);
    }
    if (row.then_other) {
      rig.Begin(1, {TransactionKind::kCheck});
      rig.End(1);
    }
    if (row.then_gone) rig.Apply(rig.arbiter.Gone(1, "ended: the client went away"));
    const auto mentions = [&rig](const std::string& text) {
      return std::count_if(rig.logs.begin(), rig.logs.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
      });
    };
    EXPECT_EQ(mentions(" · Read All · "), 1) << ::testing::PrintToString(rig.logs);
    EXPECT_TRUE(rig.Logged(row.line)) << ::testing::PrintToString(rig.logs);
    const std::vector<StationRecord> recent = rig.arbiter.Status().recent;
    EXPECT_EQ(std::count_if(recent.begin(), recent.end(),
                            [](const StationRecord& r) { return r.what == "Read All"; }),
              1);
  }
}

}  // namespace
}  // namespace corvex
