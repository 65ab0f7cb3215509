// A transaction's identity and the names each program gives it: the window's
// status bar, the command line's messages and the station service's queue
// and log, all made from the kind and its page, day or entry.

#include "core/transaction_id.h"

#include <gtest/gtest.h>

#include <set>

namespace corvex {
namespace {

using Kind = TransactionKind;

// Indexes show one higher (page 2 reads "page 3", entry 49 reads "entry 50"), and days run from 0
// Monday to 6 Sunday. Only the service name adds "on" or "off" to a switch. kOther has an empty
// caption and operation but "transaction" as its service name.
TEST(TransactionId, EveryKindHasItsNames) {
  const struct {
    TransactionId id;
    const char* caption;
    const char* operation;
    const char* service;
  } cases[] = {
      {{Kind::kOther}, "", "", "transaction"},
      {{Kind::kCheck}, "Check", "Check", "Check"},
      {{Kind::kReadAll}, "Read All", "Read All", "Read All"},
      {{Kind::kSendAll}, "Send All", "Send All", "Send All"},
      {{Kind::kSendChanges}, "Send Changes", "Send Changes", "Send Changes"},
      {{Kind::kCompare}, "Compare with Encoder", "Compare", "Compare"},
      {{Kind::kReadBasic}, "Read Basic", "Read Basic", "Read Basic"},
      {{Kind::kSendBasic}, "Send Basic", "Send Basic", "Send Basic"},
      {{Kind::kReadPsn, 2}, "Read PSN", "Read PSN page 3", "Read PSN page 3"},
      {{Kind::kSendPsn, 9}, "Send PSN", "Send PSN page 10", "Send PSN page 10"},
      {{Kind::kMakeActive, 3}, "Make Active", "Activate page 4", "Activate page 4"},
      {{Kind::kReadSchedule, 0}, "Read Schedule", "Read Schedule Monday", "Read Schedule Monday"},
      {{Kind::kSendSchedule, 6}, "Send Schedule", "Send Schedule Sunday", "Send Schedule Sunday"},
      {{Kind::kReadRadioText}, "Read Radiotext", "Read Radiotext", "Read Radiotext"},
      {{Kind::kSendRadioText}, "Send Radiotext", "Send Radiotext", "Send Radiotext"},
      {{Kind::kReadRadioTextEntry, 0},
       "Read Radiotext entry 1",
       "Read Radiotext entry 1",
       "Read Radiotext entry 1"},
      {{Kind::kSendRadioTextEntry, 49},
       "Send Radiotext entry 50",
       "Send Radiotext entry 50",
       "Send Radiotext entry 50"},
      {{Kind::kTrafficAnnouncement, 0, true},
       "Traffic announcement",
       "Traffic announcement",
       "Traffic announcement on"},
      {{Kind::kClockSwitch, 0, false}, "Clock", "Clock enable", "Clock enable off"},
      {{Kind::kRadioTextSwitch, 0, true}, "Radiotext", "RadioText enable", "RadioText enable on"},
      {{Kind::kFeedEntry, 6},
       "feed, Radiotext entry 7",
       "feed, Radiotext entry 7",
       "feed, Radiotext entry 7"},
      {{Kind::kFleetCheck}, "fleet check", "fleet check", "fleet check"},
      {{Kind::kFleetDiff}, "fleet diff", "fleet diff", "fleet diff"},
      {{Kind::kFleetSendAll}, "fleet send-all", "fleet send-all", "fleet send-all"},
      {{Kind::kFleetReadAll}, "fleet read-all", "fleet read-all", "fleet read-all"},
      {{Kind::kFeedPsPage, 1}, "feed, PS page 2", "feed, PS page 2", "feed, PS page 2"},
  };
  // Gathers each kind the table uses; a repeated kind is kept once.
  std::set<Kind> covered;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.service);
    EXPECT_EQ(Caption(c.id), c.caption);
    EXPECT_EQ(OperationName(c.id), c.operation);
    EXPECT_EQ(ServiceName(c.id), c.service);
    covered.insert(c.id.kind);
  }
  // Every kind is in the table: a new one gets its row.
  for (int number = 0; number <= kLastTransactionKind; ++number) {
    // Each number from 0 to kLastTransactionKind is cast to a kind, so a kind added without a row
    // fails and names its number.
    EXPECT_TRUE(covered.contains(static_cast<Kind>(number))) << number;
  }
}

// The kind travels as its number: every number of a kind reads back as that
// kind, any other as none.
TEST(TransactionId, KindsByNumber) {
  // All 256 byte values: those up to kLastTransactionKind must read back as the kind with that
  // number, and the rest as nullopt, as the wire's refusal of kind 200 relies on.
  for (int number = 0; number <= 255; ++number) {
    const std::optional<Kind> kind = TransactionKindOf(static_cast<std::uint8_t>(number));
    EXPECT_EQ(kind.has_value(), number <= kLastTransactionKind) << number;
    if (kind) {
      EXPECT_EQ(static_cast<int>(*kind), number);
    }
  }
}

TEST(TransactionId, PagesDaysAndEntriesInRange) {
  const struct {
    TransactionId id;
    bool valid;
  } cases[] = {
      {{Kind::kReadPsn, 0}, true},
      {{Kind::kReadPsn, 9}, true},
      {{Kind::kSendPsn, 10}, false},
      {{Kind::kMakeActive, -1}, false},
      {{Kind::kReadSchedule, 6}, true},
      {{Kind::kSendSchedule, 7}, false},
      {{Kind::kSendRadioTextEntry, 49}, true},
      {{Kind::kReadRadioTextEntry, 50}, false},
      {{Kind::kFeedEntry, -1}, false},
      {{Kind::kSendAll, 0}, true},
      {{Kind::kReadBasic, 1}, false},
  };
  // PSN pages 0 to 9, days 0 to 6 and Radiotext entries 0 to 49 are valid, and negative indexes
  // are not. A kind with no page, such as Send All or Read Basic, accepts index 0 only.
  for (const auto& c : cases) {
    // A failure names the id by its service name and raw index, so the row at fault is plain.
    EXPECT_EQ(HasValidIndex(c.id), c.valid) << ServiceName(c.id) << " " << c.id.index;
  }
}

}  // namespace
}  // namespace corvex
