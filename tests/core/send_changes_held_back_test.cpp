// Send Changes with items held back, as `send-all --changes` holds back the
// traffic announcement: the item never goes out, whatever the ledger knows,
// and the ledger knows nothing of it afterwards; every other item goes as
// without it.

#include <gtest/gtest.h>

#include <vector>

#include "core/link/frame.h"
#include "core/operations/encoder_ledger.h"
#include "core/operations/send_changes.h"
#include "core/operations/transactions.h"
#include "fakes.h"
#include "filled_config.h"

namespace corvex {
namespace {

using testing::B;
using testing::FakeRig;
using testing::FakeSerialPort;

std::vector<Bytes> ItemFramesSent(const FakeRig& rig, std::size_t from) {
  std::vector<Bytes> items;
  for (std::size_t i = from; i < rig.port.frames.size(); ++i) {
    if (ItemKeyOf(rig.port.frames[i])) items.push_back(rig.port.frames[i]);
  }
  return items;
}

bool IsTa(const Bytes& frame) { return frame[1] == static_cast<std::uint8_t>(Command::kTa); }

TEST(SendChangesHeldBack, TrafficAnnouncementNeverGoesAndIsNotRecorded) {
  EXPECT_EQ(TrafficAnnouncementItem(), (ItemKey{static_cast<std::uint8_t>(Command::kTa), 0, 0}));

  FakeRig rig;
  rig.port.responder = [](const Bytes&) { return FakeSerialPort::Reply{B({0x06})}; };
  Session session;
  session.config = testing::FilledConfig();
  session.link.port = PortAddress::Serial("/dev/ttyUSB0");
  const std::size_t all_items = ItemsOf(Rehearse(session, SendAll).frames).size();
  for (const bool known_before : {false, true}) {
    SCOPED_TRACE(known_before ? "TA recorded before, file's TA changed" : "nothing known");
    EncoderLedger ledger;
    if (known_before) {
      NoteTransaction(ledger, session, TransactionResult{},
                      TransactionId{TransactionKind::kSendAll});
      // The file's TA now differs from what the ledger recorded: still not sent.
      session.config.basic.traffic_announce = !session.config.basic.traffic_announce;
    }
    const std::size_t from = rig.port.frames.size();
    ChangesSent report;
    ASSERT_TRUE(SendChanges(rig.ports, session, ledger, &report, {TrafficAnnouncementItem()}));
    const std::vector<Bytes> sent = ItemFramesSent(rig, from);
    for (const Bytes& frame : sent) EXPECT_FALSE(IsTa(frame)) << testing::Hex(frame, " ");
    EXPECT_EQ(sent.size(), known_before ? 0u : all_items - 1);
    EXPECT_EQ(report.sent, sent.size());
    EXPECT_EQ(ledger.Known(TrafficAnnouncementItem()), nullptr);
    EXPECT_EQ(ledger.size(), all_items - 1);
  }

  // Without holding back, the same edit sends TA alone.
  EncoderLedger ledger;
  NoteTransaction(ledger, session, TransactionResult{}, TransactionId{TransactionKind::kSendAll});
  session.config.basic.traffic_announce = !session.config.basic.traffic_announce;
  const std::size_t from = rig.port.frames.size();
  ASSERT_TRUE(SendChanges(rig.ports, session, ledger));
  const std::vector<Bytes> sent = ItemFramesSent(rig, from);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(IsTa(sent[0]));
}

}  // namespace
}  // namespace corvex
