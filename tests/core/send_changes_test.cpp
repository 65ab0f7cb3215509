// Send Changes and the ledger of what the encoder holds: the items are Send
// All's frames byte for byte, only differing items go out, whatever makes
// the record doubtful drops it, and reads record only what they decide.

#include "core/operations/send_changes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/basic/basic_codec.h"
#include "core/link/frame.h"
#include "core/operations/encoder_ledger.h"
#include "core/operations/transactions.h"
#include "core/ps/ps_codec.h"
#include "fakes.h"
#include "filled_config.h"
#include "memory_encoder.h"

namespace corvex {
namespace {

using testing::B;
using testing::FakeRig;
using testing::FakeSerialPort;
using testing::FilledConfig;
using testing::Hex;
using testing::MemoryEncoder;

constexpr char kCode[] = "QZ7#K";

struct Bench {
  FakeRig rig;
  MemoryEncoder encoder;
  Session session;
  EncoderLedger ledger;

  Bench() {
    encoder.AnswerOn(rig);
    session.config = FilledConfig();
    session.link.port = PortAddress::Serial("/dev/ttyUSB0");
    session.link.connect_code = kCode;
  }
  // The frames after the link check and connect of the last transaction.
  std::vector<Bytes> Sent(std::size_t from) const {
    const auto& frames = rig.port.frames;
    return {frames.begin() + static_cast<std::ptrdiff_t>(from + 2), frames.end()};
  }
  std::vector<Bytes> RunChanges() {
    const std::size_t from = rig.port.frames.size();
    EXPECT_TRUE(SendChanges(rig.ports, session, ledger));
    return Sent(from);
  }
};

std::vector<Bytes> FramesOf(const std::vector<LedgerItem>& items) {
  std::vector<Bytes> frames;
  for (const LedgerItem& item : items) frames.push_back(item.frame);
  return frames;
}

std::vector<LedgerItem> SendAllItems(const Session& session) {
  return ItemsOf(Rehearse(session, SendAll).frames);
}

TEST(SendAllItems, AreWhatSendAllSendsByteForByte) {
  for (const bool send_ct : {false, true}) {
    FakeRig rig;
    rig.port.responder = [](const Bytes&) { return FakeSerialPort::Reply{B({0x06})}; };
    Session session;
    session.config = FilledConfig(send_ct);
    session.config.basic.af[2] = "not a frequency";  // Send All makes it "0"
    session.link.connect_code = kCode;
    const Rehearsal rehearsal = Rehearse(session, SendAll);
    ASSERT_TRUE(SendAll(rig.ports, session));

    std::vector<Bytes> items_sent;
    for (const Bytes& f : rig.port.frames) {
      if (f.size() > 1 && f[1] != static_cast<std::uint8_t>(Command::kConnect)) {
        items_sent.push_back(f);
      }
    }
    EXPECT_EQ(rehearsal.frames, items_sent);
    EXPECT_EQ(rehearsal.after.config.basic.af, session.config.basic.af);
    // 32 flags, PI TP TA PTY MS (CT) DI AF, every page's segments, 200
    // schedule slots, 50 RadioText entries; the flag bank and spare slots
    // each once.
    const std::size_t segments = kPsPages * kPsSegments;
    EXPECT_EQ(ItemsOf(rehearsal.frames).size(),
              32u + 7u + (send_ct ? 1u : 0u) + segments + 200u + 50u);
    for (const Bytes& f : rehearsal.frames) {
      EXPECT_EQ(Hex(f).find(Hex(B(kCode))), std::string::npos);
    }
  }
}

TEST(ItemKeys, NameTheItemAndRefuseWhatIsNone) {
  const MessageBuffer segment = *EncodePsSegment(7, 3, 5, "ABCDEFGH");
  const std::optional<ItemKey> key = ItemKeyOf(segment.view());
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, (ItemKey{0x1C, 3, '7'}));
  Bytes bad(segment.view().begin(), segment.view().end());
  bad.back() ^= 0x01;
  EXPECT_FALSE(ItemKeyOf(bad));
  EXPECT_FALSE(ItemKeyOf(BuildFrame(Command::kConnect, 0, kCode).view()));
  EXPECT_FALSE(ItemKeyOf(B({0x05})));
}

// One edit after a Send Changes that left the ledger full: exactly the edited
// item goes out, as Send All would send it.
TEST(SendChanges, SendsOnlyTheEditedItem) {
  struct Case {
    const char* what;
    std::function<void(EncoderConfig&)> edit;
    ItemKey key;
  };
  const std::vector<Case> cases = {
      {"PS segment", [](EncoderConfig& c) { c.ps.Segment(2, 5) = "EDITED  "; }, {0x1C, 5, '2'}},
      {"PI", [](EncoderConfig& c) { c.basic.pi = "D3A1"; }, {0x01, 0, 0}},
      {"AF", [](EncoderConfig& c) { c.basic.af[1] = "90.2"; }, {0x05, 0, 0}},
      {"schedule hour",
       [](EncoderConfig& c) {
         c.schedule.days[2].At(8, 1) = c.schedule.days[2].At(8, 1) == "4" ? "5" : "4";
       },
       {0x1F, 2 * 24 + 7, 0}},
      {"RadioText entry",
       [](EncoderConfig& c) { c.radiotext.grid.At(11, 2) = "Now on air"; },
       {0x07, 10, 0}},
      {"clock flag", [](EncoderConfig& c) { c.clock_enable = !c.clock_enable; }, {0x09, 4, 0}},
  };
  for (const Case& c : cases) {
    Bench bench;
    bench.RunChanges();
    c.edit(bench.session.config);
    const std::vector<Bytes> sent = bench.RunChanges();
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(ItemKeyOf(sent[0]), c.key) << c.what;
    for (const LedgerItem& item : SendAllItems(bench.session)) {
      if (item.key == c.key) {
        EXPECT_EQ(item.frame, sent[0]) << c.what;
      }
    }
    // The encoder now holds what Send All would have left there.
    EXPECT_EQ(bench.encoder.held.at(c.key), std::string(sent[0].begin() + 3, sent[0].end() - 2));
  }
}

TEST(SendChanges, LoopDelayResendsThePagesSegmentsInUse) {
  Bench bench;
  bench.RunChanges();
  bench.session.config.ps.loop_delay[4] = 42;
  const std::vector<Bytes> sent = bench.RunChanges();
  std::size_t in_use = 0;
  for (int s = 0; s < kPsSegments; ++s)
    in_use += bench.session.config.ps.Segment(4, s).empty() ? 0 : 1;
  ASSERT_EQ(sent.size(), in_use);
  for (const Bytes& f : sent) {
    EXPECT_EQ(f[3], '4');
    EXPECT_EQ(std::string(f.begin() + 4, f.begin() + 6), "42");
  }
}

TEST(SendChanges, EmptyLedgerSendsEverythingOnceAndNothingChangedSendsNothing) {
  Bench bench;
  const std::vector<LedgerItem> items = SendAllItems(bench.session);
  ChangesSent report;
  const std::size_t from = bench.rig.port.frames.size();
  ASSERT_TRUE(SendChanges(bench.rig.ports, bench.session, bench.ledger, &report));
  EXPECT_EQ(bench.Sent(from), FramesOf(items));
  EXPECT_EQ(report.sent, items.size());
  EXPECT_EQ(report.items, items.size());
  EXPECT_EQ(bench.ledger.size(), items.size());

  // The link check and connect still run, so the operator learns the link works.
  const std::size_t before = bench.rig.port.frames.size();
  EXPECT_EQ(bench.RunChanges(), std::vector<Bytes>{});
  EXPECT_EQ(bench.rig.port.frames.size(), before + 2);
}

TEST(SendChanges, FailureOrCancelDropsTheLedger) {
  for (const bool cancel : {false, true}) {
    Bench bench;
    bench.RunChanges();
    bench.session.config.ps.Segment(0, 1) = "CHANGED ";
    bench.session.config.basic.pi = "ABCD";
    std::atomic<bool> cancelled{false};
    bench.rig.link.set_cancel_flag(&cancelled);
    // The first changed item goes out; the encoder is silent on the second,
    // or the operator cancels after the first.
    bench.encoder.silent = [&](const Bytes& f) {
      if (f.size() > 1 && f[1] == 0x01) cancelled = cancel;
      return !cancel && f.size() > 1 && f[1] == 0x1C;
    };
    const TransactionResult result = SendChanges(bench.rig.ports, bench.session, bench.ledger);
    EXPECT_EQ(result.status, cancel ? TransactionStatus::kCancelled : TransactionStatus::kNoAnswer);
    EXPECT_TRUE(bench.ledger.empty()) << cancel;
  }
}

TEST(SendChanges, RefusesAsSendAllDoesAndKeepsTheLedger) {
  Bench bench;
  bench.RunChanges();
  const std::size_t known = bench.ledger.size();
  bench.session.config.schedule.days[3].At(5, 1) = "11";
  bench.session.view.main_tab = MainTab::kRadioText;
  const std::size_t frames = bench.rig.port.frames.size();
  const TransactionResult result = SendChanges(bench.rig.ports, bench.session, bench.ledger);
  EXPECT_EQ(result.status, TransactionStatus::kRefused);
  EXPECT_NE(result.reason.find("Thursday"), std::string::npos) << result.reason;
  EXPECT_EQ(bench.session.view.main_tab, MainTab::kSchedule);
  EXPECT_EQ(bench.session.view.schedule_day, 3);
  EXPECT_EQ(bench.rig.port.frames.size(), frames);
  EXPECT_EQ(bench.ledger.size(), known);
  EXPECT_EQ(bench.rig.ui.messages.size(), 1u);
}

TEST(SendChanges, NormalisesTheSettingsAsSendAllDoes) {
  Bench bench;
  bench.session.config.basic.af[0] = "12.5";
  bench.session.config.ps.loop_delay[1] = 300;  // the list shows 1 for it
  bench.RunChanges();
  EXPECT_EQ(bench.session.config.basic.af[0], "0");
  EXPECT_EQ(bench.session.config.ps.loop_delay[1], 1);
}

TEST(SendChanges, LedgerOfAnotherPortOrCharsetIsDropped) {
  for (const bool other_port : {true, false}) {
    Bench bench;
    bench.RunChanges();
    if (other_port) {
      bench.session.link.port = PortAddress::Serial("/dev/ttyUSB1");
    } else {
      bench.session.link.charset = WireCharset::kRds;
    }
    EXPECT_EQ(bench.RunChanges().size(), SendAllItems(bench.session).size()) << other_port;
  }
}

// After Read All from an encoder that holds the settings, what a read cannot
// decide is still sent: the flags it never reads, the clock, the later
// segments' delays, the schedule (only page and the day's flag are read).
TEST(LedgerAfterReads, ReadAllRecordsOnlyWhatTheAnswersDecide) {
  Bench bench;
  const Session sent = bench.session;
  ASSERT_TRUE(SendAll(bench.rig.ports, bench.session));
  ASSERT_TRUE(ReadAll(bench.rig.ports, bench.session));
  NoteTransaction(bench.ledger, bench.session, TransactionResult{},
                  TransactionId{TransactionKind::kReadAll});
  bench.session.config = sent.config;  // the file's settings, as the encoder holds them

  std::map<int, int> by_command;
  for (const Bytes& f : bench.RunChanges()) {
    ++by_command[f[1]];
    if (f[1] == 0x09) {
      EXPECT_TRUE(f[2] != 2 && f[2] != 4);
    }
    if (f[1] == 0x1C) {
      EXPECT_NE(f[2], 0);
    }
  }
  int later_segments_in_use = 0;
  for (int p = 0; p < kPsPages; ++p) {
    for (int s = 1; s < kPsSegments; ++s)
      later_segments_in_use += sent.config.ps.Segment(p, s).empty() ? 0 : 1;
  }
  EXPECT_EQ(by_command, (std::map<int, int>{
                            {0x09, 30}, {0x10, 1}, {0x1C, later_segments_in_use}, {0x1F, 200}}));
}

TEST(LedgerAfterReads, TextsAreNotTakenFromAReadUnderTheRdsCharset) {
  Bench bench;
  bench.session.link.charset = WireCharset::kRds;
  ASSERT_TRUE(SendAll(bench.rig.ports, bench.session));
  ASSERT_TRUE(ReadRadioText(bench.rig.ports, bench.session));
  NoteTransaction(bench.ledger, bench.session, TransactionResult{},
                  TransactionId{TransactionKind::kReadRadioText});
  // The two switches, and the entries not in use.
  std::size_t unused = 0;
  for (int r = 1; r <= kRadioTextEntries; ++r)
    unused += bench.session.config.radiotext.grid.At(r, 2).empty() ? 1 : 0;
  EXPECT_EQ(bench.ledger.size(), 2 + unused);
}

TEST(LedgerAfterReads, AReadThatFindsOtherValuesDropsTheRecord) {
  Bench bench;
  bench.RunChanges();
  ASSERT_EQ(bench.ledger.size(), SendAllItems(bench.session).size());
  // Another program changed the PI; the encoder's answer says so.
  bench.encoder.held[ItemKey{0x01, 0, 0}] = "D3A1";
  ASSERT_TRUE(ReadBasic(bench.rig.ports, bench.session));
  NoteTransaction(bench.ledger, bench.session, TransactionResult{},
                  TransactionId{TransactionKind::kReadBasic});
  EXPECT_EQ(bench.session.config.basic.pi, "D3A1");
  // Left: only what the Basic read itself decided.
  EXPECT_EQ(bench.ledger.size(), 7u + 2u);
  const Bytes* pi = bench.ledger.Known(ItemKey{0x01, 0, 0});
  ASSERT_NE(pi, nullptr);
  const MessageBuffer expected_pi = *EncodePI("D3A1");
  EXPECT_EQ(*pi, Bytes(expected_pi.view().begin(), expected_pi.view().end()));

  // A read that confirms the record keeps it.
  bench.RunChanges();
  const std::size_t full = bench.ledger.size();
  ASSERT_TRUE(ReadPSN(bench.rig.ports, bench.session, 6));
  NoteTransaction(bench.ledger, bench.session, TransactionResult{},
                  TransactionId{TransactionKind::kReadPsn, 6});
  EXPECT_EQ(bench.ledger.size(), full);
}

TEST(LedgerAfterTransactions, SendsRecordFailuresDropRefusalsKeep) {
  Bench bench;
  ASSERT_TRUE(SendPSN(bench.rig.ports, bench.session, 3));
  NoteTransaction(bench.ledger, bench.session, TransactionResult{},
                  TransactionId{TransactionKind::kSendPsn, 3});
  EXPECT_EQ(bench.ledger.size(), std::size_t{kPsSegments});
  ASSERT_TRUE(SendTrafficAnnouncement(bench.rig.ports, bench.session));
  NoteTransaction(bench.ledger, bench.session, TransactionResult{},
                  TransactionId{TransactionKind::kTrafficAnnouncement});
  EXPECT_NE(bench.ledger.Known(ItemKey{0x0E, 0, 0}), nullptr);
  EXPECT_EQ(bench.ledger.size(), std::size_t{kPsSegments} + 1);

  NoteTransaction(bench.ledger, bench.session, TransactionResult::Refused("no"),
                  TransactionId{TransactionKind::kSendAll});
  EXPECT_EQ(bench.ledger.size(), std::size_t{kPsSegments} + 1);
  TransactionResult failed;
  failed.status = TransactionStatus::kNoAnswer;
  NoteTransaction(bench.ledger, bench.session, failed, TransactionId{TransactionKind::kCheck});
  EXPECT_TRUE(bench.ledger.empty());
}

// The record follows a transaction by its kind and page, day or entry: a
// successful one on an entry or page that does not exist went out in a way
// the record cannot follow; those that keep it themselves, read into a copy
// or write no item leave it alone.
TEST(LedgerAfterTransactions, WhatTheRecordCannotFollow) {
  const struct {
    TransactionId id;
    bool kept;
  } cases[] = {
      {{TransactionKind::kSendRadioTextEntry, 50}, false},
      {{TransactionKind::kReadRadioTextEntry, -1}, false},
      {{TransactionKind::kSendPsn, 10}, false},
      {{TransactionKind::kSendSchedule, 7}, false},
      {{TransactionKind::kMakeActive, 4}, true},
      {{TransactionKind::kCheck}, true},
      {{TransactionKind::kSendChanges}, true},
      {{TransactionKind::kCompare}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ServiceName(c.id));
    Bench bench;
    ASSERT_TRUE(SendPSN(bench.rig.ports, bench.session, 3));
    NoteTransaction(bench.ledger, bench.session, TransactionResult{},
                    TransactionId{TransactionKind::kSendPsn, 3});
    NoteTransaction(bench.ledger, bench.session, TransactionResult{}, c.id);
    EXPECT_EQ(bench.ledger.size(), c.kept ? std::size_t{kPsSegments} : std::size_t{0});
  }
}

}  // namespace
}  // namespace corvex
