#include "core/operations/send_changes.h"

#include <algorithm>
#include <vector>

#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "core/ps/ps_pages.h"

namespace corvex {

namespace {

MessageBuffer BufferOf(const Bytes& frame) {
  MessageBuffer buffer;
  buffer.length = std::min(frame.size(), MessageBuffer::kCapacity);
  std::copy_n(frame.begin(), buffer.length, buffer.bytes.begin());
  return buffer;
}

// What Send All changes in the settings as it sends: the AF fields and the
// loop delays, shown at once.
void TakeNormalised(Ports& ports, Session& session, const Session& sent) {
  if (session.config.basic.af != sent.config.basic.af) {
    session.config.basic.af = sent.config.basic.af;
    ports.ui.Changed(Section::kBasic);
  }
  for (int page = 0; page < kPsPages; ++page) {
    if (session.config.ps.loop_delay[page] != sent.config.ps.loop_delay[page]) {
      session.config.ps.loop_delay[page] = sent.config.ps.loop_delay[page];
      ports.ui.Changed(Section::kLoopDelay, page);
    }
  }
}

std::size_t HeldBackAmong(const std::vector<LedgerItem>& items,
                          const std::set<ItemKey>& held_back) {
  return static_cast<std::size_t>(
      std::count_if(items.begin(), items.end(),
                    [&](const LedgerItem& item) { return held_back.contains(item.key); }));
}

}  // namespace

std::optional<ChangesPlan> PlanChanges(const Session& session, EncoderLedger ledger,
                                       const std::set<ItemKey>& held_back) {
  const Rehearsal all = Rehearse(session, SendAll);
  if (!all.result) return std::nullopt;
  ledger.BindTo(session.link);
  ChangesPlan plan;
  for (const LedgerItem& item : ItemsOf(all.frames)) {
    if (held_back.contains(item.key)) continue;
    ++plan.items;
    const Bytes* known = ledger.Known(item.key);
    if (known != nullptr) ++plan.known;
    if (known == nullptr || *known != item.frame) ++plan.differing;
  }
  return plan;
}

TransactionResult SendChanges(Ports& ports, Session& session, EncoderLedger& ledger,
                              ChangesSent* report, const std::set<ItemKey>& held_back,
                              const LedgerRefresh& refresh) {
  const Rehearsal all = Rehearse(session, SendAll);
  if (!all.result) {
    // Send All's own refusal, with the view where Send All leaves it.
    session.view.main_tab = all.after.view.main_tab;
    session.view.schedule_day = all.after.view.schedule_day;
    ports.ui.Changed(Section::kSelection);
    ports.ui.ReportFailure(all.result);
    return all.result;
  }
  TakeNormalised(ports, session, all.after);

  ledger.BindTo(session.link);
  const std::vector<LedgerItem> items = ItemsOf(all.frames);
  std::vector<const LedgerItem*> changed;
  // Items the record says the encoder holds as wanted, but from an earlier
  // life of the record (a station service that restarted): read back first.
  std::vector<const LedgerItem*> to_confirm;
  auto decide = [&] {
    changed.clear();
    to_confirm.clear();
    for (const LedgerItem& item : items) {
      if (held_back.contains(item.key)) continue;
      const Bytes* known = ledger.Known(item.key);
      if (known == nullptr || *known != item.frame) {
        changed.push_back(&item);
      } else if (ledger.Unconfirmed(item.key)) {
        to_confirm.push_back(&item);
      }
    }
    if (report != nullptr)
      *report = {changed.size(), items.size() - HeldBackAmong(items, held_back)};
  };
  decide();

  TransactionResult result = RunTransaction(ports, session.link, [&] {
    // What the encoder holds may have changed while the transaction waited
    // for the line (another program's turn): asked again now that the line
    // is this transaction's.
    if (refresh) {
      refresh(ledger);
      ledger.BindTo(session.link);
      decide();
    }
    if (!to_confirm.empty()) {
      // The reads decide every item: its read answers the write's own
      // payload, so what differs is sent and the rest is confirmed.
      for (const LedgerItem* item : to_confirm) {
        const std::optional<ReadBack> read = ReadBackOf(item->frame);
        if (!read) {
          ledger.Forget(item->key);
          continue;
        }
        const std::optional<std::string> held =
            ports.link.ReadCommand(BufferOf(read->request), read->payload_length);
        if (!held) return false;
        if (*held == PayloadOf(item->frame)) {
          ledger.Confirm(item->key);
        } else {
          ledger.Forget(item->key);
        }
      }
      decide();
    }
    for (const LedgerItem* item : changed) {
      if (!ports.link.SendCommand(BufferOf(item->frame))) return false;
    }
    return true;
  });
  if (result) {
    for (const LedgerItem& item : items) {
      if (held_back.contains(item.key)) {
        ledger.Forget(item.key);
      } else {
        ledger.Record(item);
      }
    }
  } else {
    // Any part of the frames may have reached the encoder.
    ledger.Clear();
  }
  return result;
}

}  // namespace corvex
