// The station service's read-back verification and the record it keeps
// across restarts, as rule tables on the arbiter: a pass reads back what the
// record says only while the clients leave the line alone, a live switch
// goes between its frames, each difference is told once, an encoder back
// from the factory is one event, repair sends the recorded values back but
// never TA, and a record restored from the last run is trusted only once a
// read agrees.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "arbiter_rig.h"
#include "core/operations/encoder_ledger.h"

namespace corvex::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr seconds kEvery{60};

ArbiterSettings VerifySettings(bool repair = false) {
  ArbiterSettings settings = Rig::Settings();
  settings.verify_every = kEvery;
  settings.verify_every_text = "1m";
  settings.repair_drift = repair;
  return settings;
}

// The rows the arbiter hands its journal, the record's changes counted.
struct CapturedJournal : JournalSink {
  void Note(const JournalRow& row) override { rows.push_back(row); }
  void KeepItem(const ItemKey& key, const Bytes* frame) override {
    if (frame != nullptr) {
      kept[key] = *frame;
    } else {
      kept.erase(key);
    }
  }
  void DropRecord() override { kept.clear(); }
  std::vector<std::string> Events(const std::string& what) const {
    std::vector<std::string> found;
    for (const JournalRow& row : rows) {
      if (row.kind == JournalKind::kEvent && row.what == what) found.push_back(row.result);
    }
    return found;
  }
  std::vector<JournalRow> rows;
  std::map<ItemKey, Bytes> kept;
};

// The record's answer as a client gets it.
wire::RecordReply AskRecord(Rig& rig, ClientId id) {
  rig.Apply(rig.arbiter.Received(id, RecordAsked{}));
  const auto replies = rig.Messages<wire::RecordReply>(id);
  return replies.empty() ? wire::RecordReply{} : replies.back();
}

// A client writes PI "C201" and RadioText entry 4 ("Hello") and ends.
void WriteTwoItems(Rig& rig, ClientId id) {
  rig.Session(id, {TransactionKind::kSendBasic});
  rig.Send(id, PiWrite("C201"));
  rig.Send(id, RtWrite(3, "Hello"));
  rig.End(id);
}

TEST(StationVerify, ReadsBackWhileTheLineIsIdleAndLetsEveryoneElseGoFirst) {
  Rig rig(VerifySettings());
  WriteTwoItems(rig, 1);
  const std::size_t before = rig.line.size();
  rig.Wait(kEvery - seconds{2});
  EXPECT_EQ(rig.line.size(), before) << "no pass before the interval";

  // The pass begins; its first read gets no answer yet.
  rig.encoder.silent = true;
  rig.Wait(seconds{3});
  ASSERT_EQ(rig.LineFrom(before), (std::vector<Bytes>{kPiRead}));
  EXPECT_EQ(rig.arbiter.Status().holder->client, LineArbiter::kVerifyName);

  // A client's transaction waits for this one step only; a live switch goes
  // between two of its frames.
  rig.Connect(2);
  rig.Begin(2, {TransactionKind::kReadBasic});
  EXPECT_FALSE(rig.Granted(2));
  ASSERT_FALSE(rig.Messages<wire::Queued>(2).empty());
  EXPECT_EQ(rig.Messages<wire::Queued>(2).back().holder, "corvexd (verify) (Verify Basic)");
  rig.Connect(3);
  rig.Begin(3, {TransactionKind::kTrafficAnnouncement, 0, true});
  ASSERT_TRUE(rig.Granted(3));
  rig.Send(3, kEnqFrame);
  rig.Send(3, ConnectWith("%%%%%"));
  rig.Send(3, kTaOn);
  rig.encoder.silent = false;
  rig.Apply(rig.arbiter.LineBytes(AckAndFrame(Command::kPi, 0, "C201")));
  rig.End(3);
  EXPECT_EQ(rig.LineFrom(before), (std::vector<Bytes>{kPiRead, kTaOn}));
  EXPECT_TRUE(rig.Granted(2)) << "the Basic step ended: the client's turn";

  // The client's transaction runs; the pass goes on once the line was quiet.
  rig.Send(2, kEnqFrame);
  rig.Send(2, ConnectWith("%%%%%"));
  rig.Send(2, kPiRead);
  rig.End(2);
  const std::size_t after_client = rig.line.size();
  rig.Wait(milliseconds{500});
  EXPECT_EQ(rig.line.size(), after_client);
  rig.Wait(seconds{1});
  EXPECT_EQ(rig.LineFrom(after_client), (std::vector<Bytes>{RtRead(3)}));
  EXPECT_TRUE(rig.Logged("verify: 2 items read back, all as recorded"));
  const wire::RecordReply record = AskRecord(rig, 2);
  EXPECT_EQ(record.verify.result, "ok");
  EXPECT_EQ(record.verify.passes, 1);
}

// What one pass finds, told in the log and the journal once; a second pass
// that finds the same tells nothing new.
TEST(StationVerify, TellsWhatThePassFoundOnce) {
  struct Row {
    const char* name;
    std::function<void(Encoder&)> change;  // what happened to the encoder past the service
    std::string result;
    std::string event;  // the journal's event ("" none)
    std::string logged;
    int differing;
  };
  const std::vector<Row> rows = {
      {"nothing", [](Encoder&) {}, "ok", "", "verify: 2 items read back, all as recorded", 0},
      {"the front panel changed PI",
       [](Encoder& e) {
         e.held[{0x01, 0}] = "D301";
       },
       "differs", "drift found", "verify: Basic PI holds 'D301', the record says 'C201'", 1},
      {"restarted blank",
       [](Encoder& e) {
         e.held[{0x01, 0}] = *FactoryPayload({0x01, 0, 0});
         e.held[{0x07, 3}] = *FactoryPayload({0x07, 3, 0});
       },
       "reset", "memory reset",
       "verify: the encoder's memory was reset: 2 of 2 items hold their factory values", 2},
      {"silent", [](Encoder& e) { e.silent = true; }, "failed", "verify failed",
       "verify: failed: no answer to PI read", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig(VerifySettings());
    CapturedJournal journal;
    rig.arbiter.set_journal(&journal);
    WriteTwoItems(rig, 1);
    row.change(rig.encoder);
    rig.Wait(kEvery + seconds{5});
    EXPECT_TRUE(rig.Logged(row.logged)) << ::testing::PrintToString(rig.logs);
    const wire::RecordReply record = AskRecord(rig, 1);
    EXPECT_EQ(record.verify.result, row.result);
    EXPECT_EQ(record.differing, row.differing);
    const std::size_t events = row.event.empty() ? 0 : journal.Events(row.event).size();
    // A difference leaves the record as it said, unconfirmed.
    const ItemKey pi{0x01, 0, 0};
    EXPECT_EQ(*rig.arbiter.ledger().Known(pi), PiWrite("C201"));
    EXPECT_EQ(rig.arbiter.ledger().Unconfirmed(pi), row.differing > 0);

    const std::size_t logs = rig.logs.size();
    rig.Wait(kEvery + seconds{5});
    EXPECT_EQ(AskRecord(rig, 1).verify.passes, 2);
    EXPECT_EQ(rig.logs.size(), logs) << "the second pass found the same";
    EXPECT_EQ(events, row.event.empty() ? 0u : 1u);
    if (!row.event.empty()) {
      EXPECT_EQ(journal.Events(row.event).size(), 1u);
    }
  }
}

TEST(StationVerify, DifferencesAreNamedAsDiffNamesThem) {
  Rig rig(VerifySettings());
  rig.Session(1, {TransactionKind::kSendPsn, 1});
  rig.Send(1, Frame(Command::kPsSegment, 6, "100MORNING "));
  rig.End(1);
  // The rig's encoder keys by command and index: the page is in the payload.
  rig.encoder.held[{0x1C, 6}] = "100NEWS    ";
  rig.Wait(kEvery + seconds{5});
  EXPECT_TRUE(
      rig.Logged("verify: PS page 2 segment 7 holds 'NEWS    ', the record says 'MORNING '"));
  const wire::RecordReply record = AskRecord(rig, 1);
  ASSERT_EQ(record.verify.differences.size(), 1u);
  const VerifyDifference& difference = record.verify.differences[0];
  EXPECT_EQ(difference.section, "PSN page 2");
  EXPECT_EQ(difference.item, "Segment 7");
  EXPECT_EQ(difference.page, 2);
  EXPECT_EQ(difference.segment, 7);
  EXPECT_EQ(difference.encoder, "NEWS    ");
  EXPECT_EQ(difference.record, "MORNING ");
}

// Repair sends the recorded values back after the pass, a claimed entry with
// its claimer's text, and never the traffic announcement.
TEST(StationVerify, RepairSendsTheRecordBackButNeverTa) {
  Rig rig(VerifySettings(/*repair=*/true));
  CapturedJournal journal;
  rig.arbiter.set_journal(&journal);
  WriteTwoItems(rig, 1);
  rig.Session(1, {TransactionKind::kTrafficAnnouncement, 0, true});
  rig.Send(1, kTaOn);
  rig.End(1);
  rig.Connect(2);
  rig.Claim(2, 3);
  rig.Begin(2, {TransactionKind::kFeedEntry, 3});
  rig.Send(2, kEnqFrame);
  rig.Send(2, ConnectWith("%%%%%"));
  const Bytes song = RtWrite(3, "Artist - Title");
  rig.Send(2, song);
  rig.End(2);
  // Restarted blank.
  rig.encoder.held.clear();
  for (const ItemKey key : {ItemKey{0x01, 0, 0}, ItemKey{0x07, 3, 0}, ItemKey{0x0E, 0, 0}}) {
    rig.encoder.held[{key.command, key.index}] = *FactoryPayload(key);
  }
  const std::size_t before = rig.line.size();
  rig.Wait(kEvery + seconds{5});
  std::vector<Bytes> writes;
  for (const Bytes& frame : rig.LineFrom(before)) {
    const std::optional<SentFrame> sent = ReadSentFrame(frame);
    if (sent && sent->role == FrameRole::kWrite) writes.push_back(frame);
  }
  EXPECT_EQ(writes, (std::vector<Bytes>{PiWrite("C201"), song}));
  EXPECT_EQ(rig.encoder.held[std::make_pair(0x0E, 0)], "0") << "TA stays as the studio left it";
  EXPECT_EQ(journal.Events("memory reset").size(), 1u);
  EXPECT_EQ(journal.Events("drift repaired"), (std::vector<std::string>{"2 items sent back"}));
  EXPECT_EQ(*rig.arbiter.ledger().Known(ItemKey{0x0E, 0, 0}), kTaOff)
      << "the record takes the TA the encoder holds";
  EXPECT_EQ(AskRecord(rig, 1).verify.repaired, 2);
  // The next pass finds everything as recorded.
  rig.Wait(kEvery + seconds{5});
  EXPECT_EQ(AskRecord(rig, 1).verify.result, "ok");
}

// A record restored from the last run: kept in the journal as it changes,
// trusted by nobody until a read agrees, and one item's read that disagrees
// puts nothing else in doubt.
TEST(StationVerify, ARestoredRecordIsTrustedOnlyOnceReadBack) {
  Rig rig;  // verification off
  CapturedJournal journal;
  rig.Apply(rig.arbiter.RestoreRecord({PiWrite("C201"), RtWrite(3, "Hello"), kTaOn}));
  rig.arbiter.set_journal(&journal);
  EXPECT_TRUE(rig.Logged("record: 3 items kept from the last run, unconfirmed until read back"));
  rig.Connect(1);
  wire::RecordReply record = AskRecord(rig, 1);
  ASSERT_EQ(record.items.size(), 3u);
  for (const wire::RecordedItem& item : record.items) EXPECT_FALSE(item.confirmed);
  EXPECT_EQ(record.sections,
            (std::vector<wire::SectionConfirmation>{{"Basic", "unconfirmed since restart"},
                                                    {"Radiotext", "unconfirmed since restart"}}));
  rig.Apply(rig.arbiter.Received(1, LedgerAsked{}));
  EXPECT_TRUE(rig.Messages<wire::LedgerReply>(1).back().frames.empty())
      << "who asks the old way trusts all it is given";

  rig.encoder.held[{0x01, 0}] = "C201";
  rig.encoder.held[{0x07, 3}] = "00Bye" + std::string(61, ' ');
  rig.Begin(1, {TransactionKind::kReadBasic});
  rig.Send(1, kEnqFrame);
  rig.Send(1, ConnectWith("%%%%%"));
  rig.Send(1, kPiRead);
  rig.Send(1, RtRead(3));
  rig.End(1);
  EXPECT_FALSE(rig.Logged("the record starts again"));
  record = AskRecord(rig, 1);
  EXPECT_EQ(record.items, (std::vector<wire::RecordedItem>{
                              {PiWrite("C201"), true}, {RtWrite(3, "Bye"), true}, {kTaOn, false}}));
  EXPECT_EQ(record.sections[0], (wire::SectionConfirmation{"Basic", "unconfirmed since restart"}));
  EXPECT_EQ(record.sections[1], (wire::SectionConfirmation{"Radiotext", "confirmed 09:07"}));
  EXPECT_EQ(journal.kept.at(ItemKey{0x07, 3, 0}), RtWrite(3, "Bye"));
  rig.Apply(rig.arbiter.Received(1, LedgerAsked{}));
  EXPECT_EQ(rig.Messages<wire::LedgerReply>(1).back().frames,
            (std::vector<Bytes>{PiWrite("C201"), RtWrite(3, "Bye")}));
}

}  // namespace
}  // namespace corvex::testing
