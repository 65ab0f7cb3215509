#pragma once
// Send Changes: the items of Send All whose frame differs from what the
// encoder is known to hold (encoder_ledger.h), each with its own command,
// in Send All's order, inside one transaction (link check, connect, the
// frames). An item the ledger does not know is sent. After one edited PS
// segment that is one frame instead of Send All's nineteen transactions.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>

#include "core/operations/encoder_ledger.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex {

struct ChangesSent {
  std::size_t sent = 0;   // frames that went out
  std::size_t items = 0;  // items of Send All, those held back aside
};

// What Send Changes would do from `ledger` as it stands: of the `items` of
// Send All (those held back aside) the ledger knows `known` at all and
// `differing` differ or are not known, so many frames would go out. Nothing
// when Send All refuses the settings. With `known` 0 Send Changes is Send All
// (the held-back items aside), which a window says before it starts.
struct ChangesPlan {
  std::size_t items = 0;
  std::size_t known = 0;
  std::size_t differing = 0;
};
std::optional<ChangesPlan> PlanChanges(const Session& session, EncoderLedger ledger,
                                       const std::set<ItemKey>& held_back = {});

// Refuses as Send All does, with the view on the tab that holds the value
// without a frame, before the port is opened. The settings are normalised as
// Send All would (AF fields that are no frequency become "0", a loop delay
// the list cannot show becomes the one it shows). A ledger for another port
// or character set is dropped first. On success the ledger holds every item
// of Send All but those `held_back`; on any failure or cancel it is dropped.
//
// The items `held_back` never go out, whatever the ledger says of them, and
// the ledger knows nothing of them afterwards: the command line holds back
// the traffic announcement (TrafficAnnouncementItem), a live switch that a
// scheduled push must not end.
//
// An item the ledger knows as wanted but has not confirmed (a station
// service's record kept across its restart) is read back first, in the same
// transaction: sent when the encoder holds something else, else not.
//
// `refresh`, when given, fills the ledger again once the transaction has the
// line (after the link check and connect), and the items are chosen from
// that: a station service's record, which another program's turn may have
// changed while this transaction waited.
using LedgerRefresh = std::function<void(EncoderLedger& ledger)>;
TransactionResult SendChanges(Ports& ports, Session& session, EncoderLedger& ledger,
                              ChangesSent* report = nullptr,
                              const std::set<ItemKey>& held_back = {},
                              const LedgerRefresh& refresh = {});

}  // namespace corvex
