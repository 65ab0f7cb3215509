#include "core/operations/encoder_ledger.h"

#include <set>
#include <utility>

#include "core/flags/enable_flags.h"
#include "core/link/frame.h"
#include "core/operations/transactions.h"
#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"

namespace corvex {

namespace {

// STX, code, index and ETX, checksum around the payload.
constexpr std::size_t kFrameOverhead = 5;

// A line on which every frame is acknowledged at once, which keeps what was
// written: the commands run exactly as over a real encoder, and nothing waits.
class RecordingLine final : public SerialPort, public Clock, public Pump {
 public:
  bool Open(const PortAddress&, int, std::string&) override { return open_ = true; }
  bool Close() override {
    open_ = false;
    return true;
  }
  bool IsOpen() const override { return open_; }
  bool Write(std::span<const std::uint8_t> bytes) override {
    written.emplace_back(bytes.begin(), bytes.end());
    answer_ = true;
    return true;
  }
  std::size_t BytesWaiting() override { return answer_ ? 1 : 0; }
  Bytes ReadAll() override {
    if (!std::exchange(answer_, false)) return {};
    return Bytes{kAck};
  }
  MonoTime Now() const override { return {}; }
  LocalDateTime LocalNow() const override { return {}; }
  void Run(MonoTime) override {}

  std::vector<Bytes> written;

 private:
  bool open_ = false;
  bool answer_ = false;
};

bool IsTextFree(const Bytes& frame) {
  // A PS segment or RadioText entry not in use: "00" after the page digit or
  // at the start of the payload.
  const std::size_t at = frame[1] == static_cast<std::uint8_t>(Command::kPsSegment) ? 4 : 3;
  return frame.size() > at + 1 && frame[at] == '0' && frame[at + 1] == '0';
}

// Whether a successful read has told the whole of this item's frame (see
// NoteTransaction).
bool ReadDecides(const LedgerItem& item, WireCharset charset) {
  const bool plain = charset == WireCharset::kWindows1252;
  switch (static_cast<Command>(item.key.command)) {
    case Command::kPi:
    case Command::kTp:
    case Command::kTa:
    case Command::kPty:
    case Command::kMs:
    case Command::kDi:
    case Command::kAf:
      return true;
    case Command::kEnableFlag:
      return item.key.index == kClockFlag || item.key.index == kRadioTextFlag;
    case Command::kPsSegment:
      return IsTextFree(item.frame) || (item.key.index == 0 && plain);
    case Command::kRadioTextEntry:
      return IsTextFree(item.frame) || plain;
    default:
      return false;
  }
}

// The send whose frames write what the transaction `id` sent or read, or
// nothing for one that writes no item.
SessionTransaction SendOf(const TransactionId& id) {
  const int index = id.index;
  switch (id.kind) {
    case TransactionKind::kSendAll:
      return SendAll;
    case TransactionKind::kSendBasic:
    case TransactionKind::kReadBasic:
      return SendBasic;
    case TransactionKind::kSendPsn:
    case TransactionKind::kReadPsn:
    case TransactionKind::kFeedPsPage:
      return [index](Ports& p, Session& s) { return SendPSN(p, s, index); };
    case TransactionKind::kSendSchedule:
      return [index](Ports& p, Session& s) { return SendSchedule(p, s, index); };
    case TransactionKind::kSendRadioText:
    case TransactionKind::kReadRadioText:
      return SendRadioText;
    case TransactionKind::kSendRadioTextEntry:
    case TransactionKind::kReadRadioTextEntry:
    case TransactionKind::kFeedEntry:
      return [index](Ports& p, Session& s) { return SendOneRadioTextEntry(p, s, index); };
    case TransactionKind::kTrafficAnnouncement:
      return SendTrafficAnnouncement;
    case TransactionKind::kClockSwitch:
      return SendClockEnable;
    case TransactionKind::kRadioTextSwitch:
      return SendRadioTextEnable;
    default:
      break;
  }
  return nullptr;
}

// The items a successful read has told, from the sends that would write the
// tabs it read (the clock is never one of them, so it is left out of the
// rehearsal and cannot refuse it).
std::vector<LedgerItem> ReadItems(const Session& session, const TransactionId& id) {
  std::vector<SessionTransaction> sends;
  if (id.kind == TransactionKind::kReadAll) {
    sends.push_back(SendBasic);
    for (int page = 0; page < kPsPages; ++page) {
      sends.push_back(SendOf({TransactionKind::kReadPsn, page}));
    }
    sends.push_back(SendRadioText);
  } else if (SessionTransaction send = SendOf(id)) {
    sends.push_back(std::move(send));
  }
  Session plain = session;
  plain.config.clock.send_ct = CheckState::kUnchecked;
  std::vector<LedgerItem> told;
  for (const SessionTransaction& send : sends) {
    const Rehearsal rehearsal = Rehearse(plain, send);
    if (!rehearsal.result) continue;  // a value the encoder reported that has no frame
    for (LedgerItem& item : ItemsOf(rehearsal.frames)) {
      if (ReadDecides(item, session.link.charset)) told.push_back(std::move(item));
    }
  }
  return told;
}

}  // namespace

std::optional<ItemKey> ItemKeyOf(std::span<const std::uint8_t> frame) {
  if (frame.size() < kFrameOverhead || frame[0] != kStx || frame[frame.size() - 2] != kEtx) {
    return std::nullopt;
  }
  if (CalcChecksum(frame.first(frame.size() - 1)) != frame.back()) return std::nullopt;
  const auto command = static_cast<Command>(frame[1]);
  if (command == Command::kConnect) return std::nullopt;
  ItemKey key{frame[1], frame[2], 0};
  if (command == Command::kPsSegment) {
    if (frame.size() == kFrameOverhead) return std::nullopt;
    key.page = frame[3];
  }
  return key;
}

Rehearsal Rehearse(const Session& session, const SessionTransaction& transaction) {
  RecordingLine line;
  SilentUi ui;
  EncoderLink link(line, line, line);
  Ports ports{link, ui, line};
  Rehearsal rehearsal{TransactionResult{}, {}, session};
  // The connect frame is dropped below; the code never even reaches the line.
  rehearsal.after.link.connect_code = "00000";
  rehearsal.result = transaction(ports, rehearsal.after);
  rehearsal.after.link.connect_code = session.link.connect_code;
  for (Bytes& frame : line.written) {
    if (ItemKeyOf(frame)) rehearsal.frames.push_back(std::move(frame));
  }
  return rehearsal;
}

std::vector<LedgerItem> ItemsOf(const std::vector<Bytes>& frames) {
  std::vector<LedgerItem> items;
  std::set<ItemKey> seen;
  for (const Bytes& frame : frames) {
    const std::optional<ItemKey> key = ItemKeyOf(frame);
    if (key && seen.insert(*key).second) items.push_back({*key, frame});
  }
  return items;
}

void EncoderLedger::BindTo(const LinkSettings& link) {
  if (link.port != port_ || link.charset != charset_) Clear();
  port_ = link.port;
  charset_ = link.charset;
}

const Bytes* EncoderLedger::Known(const ItemKey& key) const {
  const auto it = items_.find(key);
  return it == items_.end() ? nullptr : &it->second;
}

std::vector<Bytes> EncoderLedger::Frames() const {
  std::vector<Bytes> frames;
  frames.reserve(items_.size());
  for (const auto& [key, frame] : items_) frames.push_back(frame);
  return frames;
}

void EncoderLedger::Restore(const PortAddress& port, WireCharset charset,
                            const std::vector<Bytes>& frames) {
  Clear();
  port_ = port;
  charset_ = charset;
  for (const LedgerItem& item : ItemsOf(frames)) Record(item);
}

std::string PayloadOf(std::span<const std::uint8_t> write_frame) {
  if (write_frame.size() < kFrameOverhead) return {};
  return std::string(write_frame.begin() + 3, write_frame.end() - 2);
}

std::optional<ReadBack> ReadBackOf(std::span<const std::uint8_t> write_frame) {
  const std::optional<ItemKey> key = ItemKeyOf(write_frame);
  if (!key) return std::nullopt;
  const auto command = static_cast<Command>(key->command);
  // The clock runs on and the active page has no read: neither can be
  // read back as written.
  if (command == Command::kClockTime || command == Command::kActivePage) return std::nullopt;
  const std::string page =
      command == Command::kPsSegment ? std::string(1, static_cast<char>(key->page)) : "";
  const MessageBuffer request = BuildFrame(command, key->index, page);
  return ReadBack{Bytes(request.view().begin(), request.view().end()),
                  write_frame.size() - kFrameOverhead};
}

std::optional<std::string> FactoryPayload(const ItemKey& key) {
  switch (static_cast<Command>(key.command)) {
    case Command::kPi:
      return "0000";
    case Command::kTp:
    case Command::kTa:
    case Command::kDi:
      return "0";
    case Command::kMs:
      return "1";
    case Command::kPty:
      return "00";
    case Command::kAf: {
      std::string af = "E0";
      for (int i = 0; i < 25; ++i) af += "CD";
      return af;
    }
    case Command::kEnableFlag: {
      const int flag = key.index;
      const char* code = flag == 0 ? "04" : flag == 2 ? "02" : flag == 4 ? "01" : "00";
      return std::string(flag < 16 ? "0" : "1") + "0" + code;
    }
    case Command::kPsSegment:
      return std::string(1, static_cast<char>(key.page)) + "00" + std::string(8, ' ');
    case Command::kRadioTextEntry:
      return "00" + std::string(64, ' ');
    case Command::kScheduleEntry:
      return std::string(20, '0');
    default:
      return std::nullopt;
  }
}

void NoteTransaction(EncoderLedger& ledger, const Session& session, const TransactionResult& result,
                     const TransactionId& id) {
  // Send Changes keeps the record itself; Compare reads into a copy.
  if (id.kind == TransactionKind::kSendChanges || id.kind == TransactionKind::kCompare) return;
  if (result.status == TransactionStatus::kRefused) return;
  // A page, day or entry that does not exist: what went out is nothing the
  // record can follow.
  if (!result || !HasValidIndex(id)) {
    ledger.Clear();
    return;
  }
  ledger.BindTo(session.link);
  if (IsRead(id.kind)) {
    const std::vector<LedgerItem> told = ReadItems(session, id);
    for (const LedgerItem& item : told) {
      const Bytes* known = ledger.Known(item.key);
      if (known != nullptr && *known != item.frame) {
        ledger.Clear();
        break;
      }
    }
    for (const LedgerItem& item : told) ledger.Record(item);
    return;
  }
  const SessionTransaction send = SendOf(id);
  if (!send) return;
  const Rehearsal rehearsal = Rehearse(session, send);
  for (const LedgerItem& item : ItemsOf(rehearsal.frames)) ledger.Record(item);
}

void ForgetLiveSwitches(EncoderLedger& ledger, const Session& session) {
  for (const TransactionKind kind :
       {TransactionKind::kTrafficAnnouncement, TransactionKind::kClockSwitch,
        TransactionKind::kRadioTextSwitch}) {
    for (const LedgerItem& item : ItemsOf(Rehearse(session, SendOf({kind})).frames)) {
      ledger.Forget(item.key);
    }
  }
}

ItemKey TrafficAnnouncementItem() {
  return ItemsOf(Rehearse(Session{}, SendTrafficAnnouncement).frames).front().key;
}

}  // namespace corvex
