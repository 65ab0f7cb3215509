#pragma once
// What the encoder holds, item by item, as far as this program knows it: for
// each item of Send All (a Basic value, a flag, a PS segment, a schedule
// slot, a RadioText entry) the write frame the encoder last acknowledged, or
// the frame that would send the value it last reported on a read. Send
// Changes (send_changes.h) sends only the items whose frame differs from the
// one recorded here; an item not recorded is sent.
//
// The record belongs to one port and one wire character set. Whatever makes
// it doubtful drops all of it: another port or character set, a transaction
// that failed or was cancelled part way (the encoder may hold any part of
// it), a read that finds the encoder holding something else than recorded
// (another program or the front panel changed it).
//
// The record never holds the connect code: no connect frame is ever an item.

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/results.h"
#include "core/session.h"
#include "core/transaction_id.h"

namespace corvex {

// Which value of the encoder a write frame sets: the command, the index byte
// and, for a PS segment, the page the payload names.
struct ItemKey {
  std::uint8_t command = 0;
  std::uint8_t index = 0;
  std::uint8_t page = 0;
  friend auto operator<=>(const ItemKey&, const ItemKey&) = default;
};

// The item a well-formed write frame sets; nothing for the link check, the
// connect frame and anything that is not a whole frame with a good checksum.
std::optional<ItemKey> ItemKeyOf(std::span<const std::uint8_t> frame);

struct LedgerItem {
  ItemKey key;
  Bytes frame;
};

// Every frame `transaction` would send for `session`, in its order, found by
// running it against a line that acknowledges everything (so the bytes are the
// real commands', with the same normalising of the settings: AF fields, loop
// delays); link checks and connect frames left out. `after` receives the
// session as the transaction would leave it. A refusal before the port opens
// comes back with no frames.
struct Rehearsal {
  TransactionResult result;
  std::vector<Bytes> frames;
  Session after;
};
using SessionTransaction = std::function<TransactionResult(Ports&, Session&)>;
Rehearsal Rehearse(const Session& session, const SessionTransaction& transaction);

// The items of Send All for `session`, each once, in the order Send All first
// sends them (Send All sends the flag bank twice and the spare schedule slots
// with every day).
std::vector<LedgerItem> ItemsOf(const std::vector<Bytes>& frames);

class EncoderLedger {
 public:
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  const PortAddress& port() const { return port_; }
  WireCharset charset() const { return charset_; }

  void Clear() {
    items_.clear();
    unconfirmed_.clear();
  }
  // The record now speaks of `link`'s port and character set; what it held
  // for another one is dropped.
  void BindTo(const LinkSettings& link);
  // The frame recorded for `key`, or null when nothing is known.
  const Bytes* Known(const ItemKey& key) const;
  // What the encoder was just seen to hold (it acknowledged the write, or a
  // read answered it): recorded and confirmed.
  void Record(const LedgerItem& item) {
    items_[item.key] = item.frame;
    unconfirmed_.erase(item.key);
  }
  void Forget(const ItemKey& key) {
    items_.erase(key);
    unconfirmed_.erase(key);
  }
  // An item recorded from an earlier life of the record (a restart, a line
  // that was lost and came back): the encoder may hold something else now,
  // so it is read back before anyone trusts it.
  bool Unconfirmed(const ItemKey& key) const { return unconfirmed_.contains(key); }
  std::size_t unconfirmed() const { return unconfirmed_.size(); }
  void MarkUnconfirmed(const ItemKey& key) {
    if (items_.contains(key)) unconfirmed_.insert(key);
  }
  void UnconfirmAll() {
    for (const auto& [key, frame] : items_) unconfirmed_.insert(key);
  }
  void Confirm(const ItemKey& key) { unconfirmed_.erase(key); }
  // Every recorded item with its frame, in item order.
  const std::map<ItemKey, Bytes>& items() const { return items_; }
  // Every recorded frame, in item order (for the state file).
  std::vector<Bytes> Frames() const;
  // A record for `port` and `charset` from saved frames; frames that are no
  // item are left out.
  void Restore(const PortAddress& port, WireCharset charset, const std::vector<Bytes>& frames);

 private:
  PortAddress port_;  // none until bound: no link's port
  WireCharset charset_ = WireCharset::kWindows1252;
  std::map<ItemKey, Bytes> items_;
  std::set<ItemKey> unconfirmed_;
};

// The read request that asks the encoder for the item `frame` writes, and the
// length of the reply's payload: the write's own payload length, as every
// command's read answers in its write's form. A PS segment's request names
// the page the write names.
struct ReadBack {
  Bytes request;
  std::size_t payload_length = 0;
};
std::optional<ReadBack> ReadBackOf(std::span<const std::uint8_t> write_frame);

// The payload of a write frame (between the index byte and ETX).
std::string PayloadOf(std::span<const std::uint8_t> write_frame);

// What an encoder fresh from the factory answers for the item `key`, as a
// read's payload: nothing in use, an empty AF list, every flag off with the
// bank and code the program uses for it. Nothing for the clock time, which
// runs on.
std::optional<std::string> FactoryPayload(const ItemKey& key);

// Brings the ledger up to date after the transaction `id` ran on `session`.
// A refusal changes nothing (nothing went out); any other failure drops the
// record, as does a transaction on a page, day or entry that does not exist.
// Send Changes (which keeps the record itself), Compare (which reads into a
// copy) and the transactions that write no item (Make Active, Check) leave
// it as it is. A send records the frames it sent. A read records the items whose
// frame the encoder's answer decides entirely: not the schedule (a read takes
// only the page and the day's flag of a slot), not the clock time (the
// encoder's clock runs on), not the flags other than clock and RadioText
// (never read), not a PS segment's delay after the first of its page (only
// the first segment's is kept), and no text under the rds wire character set
// (a code Windows-1252 lacks comes back as a stand-in). A read that finds an
// item different from the record drops the record first.
void NoteTransaction(EncoderLedger& ledger, const Session& session, const TransactionResult& result,
                     const TransactionId& id);

// Drops what the record says of the three live switches (traffic
// announcement, clock enable, RadioText enable). A record kept beside a
// settings file cannot know of the live commands, which switch them on air
// without any file, so Send Changes from such a record sends the clock and
// RadioText enable always; the traffic announcement it holds back instead
// (TrafficAnnouncementItem).
void ForgetLiveSwitches(EncoderLedger& ledger, const Session& session);

// The item of the traffic announcement (TA) frame.
ItemKey TrafficAnnouncementItem();

}  // namespace corvex
