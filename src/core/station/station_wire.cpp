/*
 * Turns station protocol messages into bytes and back, and cuts a byte stream into messages. A
 * message is a type byte, a two-byte big-endian payload length, then the payload. Writer and
 * Parser go through the same field functions (each message's Fields, StatusFields, HistoryFields),
 * so one listing fixes the field order both ways. EncodeAny and DecodeAny pick the variant
 * alternative by its kType byte. Reader takes a stream whose first byte is the protocol version,
 * buffers what arrives, and hands out whole messages one at a time; after its first error it
 * refuses everything.
 */
#include "core/station/station_wire.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace corvex::wire {

namespace {

// The highest fault byte this side knows; Parser::Fault maps any byte above it to kNoReply.
constexpr std::uint8_t kLastFault = static_cast<std::uint8_t>(ReplyFault::kCancelled);

// Writes the low 16 bits, big-endian: 300 goes out as 0x01 0x2C. Callers clamp or bound the value
// first.
void PutNumber(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// The status and the record may fill a whole message; every other field is
// a line or a frame.
template <class Message>
constexpr bool kLongFields =
    std::is_same_v<Message, StatusReply> || std::is_same_v<Message, LedgerReply> ||
    std::is_same_v<Message, RecordReply>;

// Writes a message's fields in the order its Fields function lists them.
class Writer {
 public:
  // bound is the most bytes one Data or Text field may carry; longer values are cut to it.
  Writer(std::vector<std::uint8_t>& out, std::size_t bound) : out_(out), bound_(bound) {}

  void Byte(std::uint8_t value) { out_.push_back(value); }
  void Flag(bool& value) { Byte(value ? 1 : 0); }
  // Values out of range are clamped, not refused: -5 goes out as 0 and 300 as 255.
  void Small(int& value) { Byte(static_cast<std::uint8_t>(std::clamp(value, 0, 255))); }
  void Number(int& value) {
    PutNumber(out_, static_cast<std::size_t>(std::clamp(value, 0, 65535)));
  }
  void Long(std::uint32_t value) {
    // Big-endian, shift 24 first: 0x01020304 goes out as 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) Byte(static_cast<std::uint8_t>(value >> shift));
  }
  void Count(std::uint32_t& value) { Long(value); }
  void Text(std::string& value) { Data(value); }
  template <class Container>
  void Data(Container& value) {
    // The length prefix gives the cut size, so the reader's length and bytes agree even when the
    // value was longer than the bound.
    const std::size_t size = std::min(value.size(), bound_);
    PutNumber(out_, size);
    out_.insert(out_.end(), value.begin(), value.begin() + static_cast<long>(size));
  }
  void Kind(TransactionKind& kind) { Byte(static_cast<std::uint8_t>(kind)); }
  void Ending(StationEnding& ending) { Byte(static_cast<std::uint8_t>(ending)); }
  // Writes 1 for the RDS charset and 0 for any other; the parser reads 0 back as Windows-1252.
  void Charset(WireCharset& charset) { Byte(charset == WireCharset::kRds ? 1 : 0); }
  void Role(StationClientRole& role) { Byte(static_cast<std::uint8_t>(role)); }
  void Fault(ReplyFault& fault) { Byte(static_cast<std::uint8_t>(fault)); }
  void Seconds(double& seconds) {
    // Sent as whole milliseconds: negatives become 0, 2.5 s becomes 2500, and anything from
    // 0xFFFFFFFF ms up is sent as that maximum.
    const double ms = std::round(std::max(seconds, 0.0) * 1000.0);
    Long(ms >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(ms));
  }
  template <class T, class Each>
  void List(std::vector<T>& items, Each each) {
    // Writes at most 65535 elements, the largest count the two-byte prefix can hold.
    const std::size_t count = std::min<std::size_t>(items.size(), 65535);
    PutNumber(out_, count);
    for (std::size_t i = 0; i < count; ++i) each(items[i]);
  }
  template <class T, class Each>
  void Maybe(std::optional<T>& value, Each each) {
    Byte(value ? 1 : 0);
    if (value) each(*value);
  }
  void Frames(std::vector<Bytes>& frames) {
    List(frames, [this](Bytes& frame) { Data(frame); });
  }
  void Status(StationStatus& status);
  void History(std::vector<HistoryRow>& rows);

 private:
  std::vector<std::uint8_t>& out_;
  std::size_t bound_;
};

// Reads a message's fields in the order its Fields function lists them;
// the first field that does not read well stops it.
class Parser {
 public:
  // long_fields lets Data fields exceed kMaxFieldLength; it is set for the three message types
  // kLongFields names.
  Parser(std::span<const std::uint8_t> payload, bool long_fields)
      : payload_(payload), long_fields_(long_fields) {}

  bool ok() const { return error_.empty(); }
  bool done() const { return at_ == payload_.size(); }
  const std::string& error() const { return error_; }

  // After any failure Have returns false and the value keeps what it held, so later fields read
  // nothing.
  void Byte(std::uint8_t& value) {
    if (!Have(1)) return;
    value = payload_[at_++];
  }
  void Flag(bool& value) {
    std::uint8_t byte = 0;
    Byte(byte);
    // Only 0 and 1 are flags. The check is skipped when the byte itself could not be read, so the
    // first error stands.
    if (ok() && byte > 1) Fail("a flag that is neither 0 nor 1");
    value = byte == 1;
  }
  void Small(int& value) {
    std::uint8_t byte = 0;
    Byte(byte);
    value = byte;
  }
  void Number(int& value) {
    if (!Have(2)) return;
    value = (payload_[at_] << 8) | payload_[at_ + 1];
    at_ += 2;
  }
  // Reads four bytes, big-endian. After a failure the missing bytes count as 0, and the recorded
  // error stands.
  std::uint32_t Long() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t byte = 0;
      Byte(byte);
      value = (value << 8) | byte;
    }
    return value;
  }
  void Count(std::uint32_t& value) { value = Long(); }
  void Text(std::string& value) { Data(value); }
  template <class Container>
  void Data(Container& value) {
    int size = 0;
    Number(size);
    if (!ok()) return;
    // The length is checked before the bytes are awaited: a field must fit kMaxFieldLength unless
    // its message allows long fields.
    if (!long_fields_ && static_cast<std::size_t>(size) > kMaxFieldLength) {
      Fail("a field of " + std::to_string(size) + " bytes is too long (at most " +
           std::to_string(kMaxFieldLength) + ")");
      return;
    }
    if (!Have(static_cast<std::size_t>(size))) return;
    value.assign(payload_.begin() + static_cast<long>(at_),
                 payload_.begin() + static_cast<long>(at_) + size);
    at_ += static_cast<std::size_t>(size);
  }
  void Kind(TransactionKind& kind) {
    std::uint8_t byte = 0;
    Byte(byte);
    if (!ok()) return;
    if (const std::optional<TransactionKind> known = TransactionKindOf(byte)) {
      kind = *known;
    } else {
      Fail("an unknown kind of transaction");
    }
  }
  void Ending(StationEnding& ending) {
    std::uint8_t byte = 0;
    Byte(byte);
    // Accepts any byte up to kCancelled. The value is assigned even on failure, but the error then
    // drops the whole message.
    if (ok() && byte > static_cast<std::uint8_t>(StationEnding::kCancelled)) {
      Fail("an unknown ending of a transaction");
    }
    ending = static_cast<StationEnding>(byte);
  }
  void Charset(WireCharset& charset) {
    bool rds = false;
    Flag(rds);
    charset = rds ? WireCharset::kRds : WireCharset::kWindows1252;
  }
  void Role(StationClientRole& role) {
    std::uint8_t byte = 0;
    Byte(byte);
    if (ok() && byte > static_cast<std::uint8_t>(StationClientRole::kMonitor)) {
      Fail("an unknown role");
    }
    role = static_cast<StationClientRole>(byte);
  }
  void Fault(ReplyFault& fault) {
    std::uint8_t byte = 0;
    Byte(byte);
    // A fault this program does not know is still a fault.
    fault = byte <= kLastFault ? static_cast<ReplyFault>(byte) : ReplyFault::kNoReply;
  }
  // Turns milliseconds back into seconds: 2500 gives 2.5.
  void Seconds(double& seconds) { seconds = static_cast<double>(Long()) / 1000.0; }
  template <class T, class Each>
  void List(std::vector<T>& items, Each each) {
    int count = 0;
    Number(count);
    // Clears the list first, so a read never appends to earlier content.
    items.clear();
    for (int i = 0; i < count && ok(); ++i) {
      // Every element takes at least a byte: a count beyond the payload is
      // refused before anything is made of it.
      if (!Have(1)) return;
      each(items.emplace_back());
    }
  }
  template <class T, class Each>
  void Maybe(std::optional<T>& value, Each each) {
    bool present = false;
    Flag(present);
    // Resets the value first, so an absent value never keeps an old one.
    value.reset();
    if (ok() && present) each(value.emplace());
  }
  void Frames(std::vector<Bytes>& frames) {
    List(frames, [this](Bytes& frame) { Data(frame); });
  }
  void Status(StationStatus& status);
  void History(std::vector<HistoryRow>& rows);

 private:
  // at_ never passes the payload size, so the subtraction cannot wrap; the first shortfall becomes
  // the error.
  bool Have(std::size_t size) {
    if (!ok()) return false;
    if (payload_.size() - at_ < size) {
      Fail("a message ends before its fields");
      return false;
    }
    return true;
  }
  // Keeps only the first reason, the one nearest where reading went wrong.
  void Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
  }

  std::span<const std::uint8_t> payload_;
  bool long_fields_;
  std::size_t at_ = 0;
  std::string error_;
};

// The status document, field by field, for both directions.
template <class F>
void ClientFields(F& f, StationClientStatus& client) {
  f.Text(client.client);
  f.Text(client.what);
  f.Seconds(client.seconds);
}

template <class F>
void StatusFields(F& f, StationStatus& status) {
  f.Text(status.service);
  f.Text(status.port);
  f.Number(status.baud);
  f.Charset(status.charset);
  f.Flag(status.line_open);
  f.Text(status.line_reason);
  f.Maybe(status.holder, [&f](StationClientStatus& client) { ClientFields(f, client); });
  f.List(status.live, [&f](StationClientStatus& client) { ClientFields(f, client); });
  f.List(status.queue, [&f](StationClientStatus& client) { ClientFields(f, client); });
  f.List(status.recent, [&f](StationRecord& record) {
    f.Text(record.client);
    f.Text(record.what);
    f.Text(record.result);
    f.Seconds(record.seconds);
    f.Text(record.at);
  });
  f.List(status.ledger, [&f](LedgerSection& section) {
    f.Text(section.section);
    f.Number(section.known);
    f.Number(section.items);
  });
  f.List(status.claims, [&f](StationClaimStatus& claim) {
    // Sends the claim's entry, 1..50, as one byte.
    f.Small(claim.entry);
    f.Text(claim.client);
    f.Maybe(claim.text, [&f](std::string& text) { f.Text(text); });
  });
  f.Maybe(status.ta_kept_on_by, [&f](std::string& client) { f.Text(client); });
}

void Writer::Status(StationStatus& status) { StatusFields(*this, status); }
void Parser::Status(StationStatus& status) { StatusFields(*this, status); }

// A journal row: its kind as a byte that reads as one of the three.
template <class F>
void HistoryFields(F& f, std::vector<HistoryRow>& rows) {
  f.List(rows, [&f](HistoryRow& history) {
    JournalRow& row = history.row;
    f.Count(history.id);
    f.Count(history.time);
    // The kind travels as one byte. On reading, 0 gives a transaction, 1 a write and any other
    // byte an event, so an unknown kind never fails the row.
    int kind = static_cast<int>(row.kind);
    f.Small(kind);
    row.kind = kind == 0   ? JournalKind::kTransaction
               : kind == 1 ? JournalKind::kWrite
                           : JournalKind::kEvent;
    f.Text(row.client);
    f.Text(row.what);
    f.Text(row.result);
    f.Number(row.frames);
    f.Seconds(row.seconds);
    f.Text(row.section);
    f.Text(row.item);
    f.Maybe(row.from, [&f](std::string& from) { f.Text(from); });
    f.Text(row.to);
  });
}

void Writer::History(std::vector<HistoryRow>& rows) { HistoryFields(*this, rows); }
void Parser::History(std::vector<HistoryRow>& rows) { HistoryFields(*this, rows); }

// Whether some alternative of `Variant` has the type byte `type`.
template <class Variant, std::size_t I = 0>
constexpr bool HasType(std::uint8_t type) {
  if constexpr (I == std::variant_size_v<Variant>) {
    return false;
  } else {
    return static_cast<std::uint8_t>(std::variant_alternative_t<I, Variant>::kType) == type ||
           HasType<Variant, I + 1>(type);
  }
}

std::string UnexpectedType(std::uint8_t type) {
  // "0x", two hex digits and the terminator fit in 8 bytes: type 0x2a gives "unexpected message
  // type 0x2A".
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", type);
  return std::string("unexpected message type ") + hex;
}

template <class Variant>
std::vector<std::uint8_t> EncodeAny(const Variant& message) {
  return std::visit(
      [](const auto& typed) {
        using Message = std::decay_t<decltype(typed)>;
        std::vector<std::uint8_t> payload;
        // The fields are only read: Fields is one function for both ways.
        Writer writer(payload, kLongFields<Message> ? kMaxServicePayload - 2 : kMaxFieldLength);
        const_cast<Message&>(typed).Fields(writer);
        // Cuts the payload to kMaxServicePayload, so the header's length never exceeds that limit.
        if (payload.size() > kMaxServicePayload) payload.resize(kMaxServicePayload);
        std::vector<std::uint8_t> out;
        // Three header bytes go before the payload: the type and the two-byte length.
        out.reserve(payload.size() + 3);
        out.push_back(static_cast<std::uint8_t>(Message::kType));
        PutNumber(out, payload.size());
        out.insert(out.end(), payload.begin(), payload.end());
        return out;
      },
      message);
}

// The alternative of `Variant` whose type byte is `type`, read from `payload`.
template <class Variant, std::size_t I = 0>
std::optional<Variant> DecodeAny(std::uint8_t type, std::span<const std::uint8_t> payload,
                                 std::string& error) {
  if constexpr (I == std::variant_size_v<Variant>) {
    error = UnexpectedType(type);
    return std::nullopt;
  } else {
    using Message = std::variant_alternative_t<I, Variant>;
    // Not this alternative, so the next is tried; past the last one the type is refused.
    if (static_cast<std::uint8_t>(Message::kType) != type) {
      return DecodeAny<Variant, I + 1>(type, payload, error);
    }
    Message message;
    Parser parser(payload, kLongFields<Message>);
    message.Fields(parser);
    // A message must use up its payload exactly. Trailing bytes are checked only when parsing went
    // well, so a parser's own reason wins otherwise.
    if (parser.ok() && !parser.done()) {
      error = "a message has bytes beyond its fields";
      return std::nullopt;
    }
    if (!parser.ok()) {
      error = parser.error();
      return std::nullopt;
    }
    return Variant(std::move(message));
  }
}

template <class Variant>
constexpr std::size_t kPayloadLimit =
    std::is_same_v<Variant, ClientMessage> ? kMaxClientPayload : kMaxServicePayload;

}  // namespace

std::vector<std::uint8_t> Encode(const ClientMessage& message) { return EncodeAny(message); }
std::vector<std::uint8_t> Encode(const ServiceMessage& message) { return EncodeAny(message); }

std::optional<ClientMessage> DecodeClient(std::uint8_t type, std::span<const std::uint8_t> payload,
                                          std::string& error) {
  return DecodeAny<ClientMessage>(type, payload, error);
}

std::optional<ServiceMessage> DecodeService(std::uint8_t type,
                                            std::span<const std::uint8_t> payload,
                                            std::string& error) {
  return DecodeAny<ServiceMessage>(type, payload, error);
}

template <class Message>
bool Reader<Message>::Fail(std::string reason) {
  error_ = std::move(reason);
  pending_.clear();
  start_ = 0;
  return false;
}

template <class Message>
void Reader<Message>::Feed(std::span<const std::uint8_t> bytes) {
  if (failed() || bytes.empty()) return;
  // The first byte the stream gives is the protocol version. It is stored even when it differs, so
  // it is checked only once.
  if (!version_) {
    version_ = bytes[0];
    if (bytes[0] != kStationProtocolVersion) {
      Fail("protocol version " + std::to_string(bytes[0]) + " is not spoken here (version " +
           std::to_string(kStationProtocolVersion) + ")");
      return;
    }
    // The rest of that first chunk holds message bytes.
    bytes = bytes.subspan(1);
  }
  // Bytes already read are dropped before new ones are added, so that the
  // buffer holds at most one message and a piece of the next.
  if (start_ > 0) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(start_));
    start_ = 0;
  }
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

template <class Message>
std::optional<Message> Reader<Message>::Next() {
  if (failed()) return std::nullopt;
  // start_ marks the first unread byte; the bytes before it belong to messages already returned.
  const std::size_t available = pending_.size() - start_;
  if (available < 1) return std::nullopt;
  // A type this side never hears is refused from its first byte.
  if (!HasType<Message>(pending_[start_])) {
    Fail(UnexpectedType(pending_[start_]));
    return std::nullopt;
  }
  // The type byte and both length bytes must be present before the length is read.
  if (available < 3) return std::nullopt;
  const std::uint8_t* head = pending_.data() + start_;
  const std::size_t length = static_cast<std::size_t>((head[1] << 8) | head[2]);
  // The limit holds before the payload is awaited, so that a client cannot
  // make the service keep a long message.
  if (length > kPayloadLimit<Message>) {
    Fail("a message of " + std::to_string(length) + " bytes is too long (at most " +
         std::to_string(kPayloadLimit<Message>) + ")");
    return std::nullopt;
  }
  // With an incomplete payload, everything stays in place until a later Feed adds the rest.
  if (available < 3 + length) return std::nullopt;
  std::string error;
  std::optional<Message> message;
  // Client readers decode with DecodeClient and service readers with DecodeService, chosen at
  // compile time.
  if constexpr (std::is_same_v<Message, ClientMessage>) {
    message = DecodeClient(head[0], std::span(head + 3, length), error);
  } else {
    message = DecodeService(head[0], std::span(head + 3, length), error);
  }
  // A message that does not decode fails the whole reader rather than being skipped.
  if (!message) {
    Fail(error);
    return std::nullopt;
  }
  // Moves past header and payload; once all is consumed the buffer is emptied and start_ reset.
  start_ += 3 + length;
  if (start_ == pending_.size()) {
    pending_.clear();
    start_ = 0;
  }
  return message;
}

// Reader's members are defined in this file, so both readers are instantiated here.
template class Reader<ClientMessage>;
template class Reader<ServiceMessage>;

// Puts both version bytes in the text as decimal numbers.
std::string VersionRefusal(std::uint8_t service, std::uint8_t client) {
  return "the station service speaks protocol version " + std::to_string(service) +
         ", this client version " + std::to_string(client) +
         ": corvexd and its clients must come from the same release";
}

const char* TypeName(const ClientMessage& message) {
  // The index of the held alternative picks the name, so these names follow the order of
  // ClientMessage's alternatives.
  static constexpr const char* kNames[] = {"Hello", "Begin", "Frame", "End",     "Status", "Ledger",
                                           "Entry", "Claim", "Watch", "History", "Record"};
  return kNames[message.index()];
}

}  // namespace corvex::wire
