/*
 * Turns station messages into bytes and back, driven by one table of field layouts. kLayouts gives
 * each message type its direction and field kinds in wire order, and RefsOf points those fields at
 * members of a StationMessage, so encoding and decoding walk the same list and read or write
 * through the same pointers. StationMessageReader buffers one side's stream as it arrives: it
 * checks the version byte once, then Next takes off one type, length and payload at a time and
 * hands the payload to DecodeStationMessage. JoinFrames and SplitFrames pack ledger frames, each
 * led by a one-byte length.
 */
#include "core/link/station_protocol.h"

#include <algorithm>
#include <array>

namespace corvex {

namespace {

// kByte fills the message's flag and kSecondByte its second_flag, so a type such as kWelcome or
// kLineEvent can carry two single-byte fields.
enum class Field : std::uint8_t { kByte, kSecondByte, kNumber, kText, kBytes };

// The fields of each message type, in order. kBytes is a text's shape
// holding raw bytes.
struct Layout {
  StationMessageType type;
  bool from_client;
  // Entries past `count` value-initialize to kByte and are never read, because every loop stops at
  // `count`.
  std::array<Field, 5> fields;
  std::size_t count;
};

// Each layout's texts must follow RefsOf's texts[0], texts[1] order, and it may have at most one
// kBytes, one kNumber, one kByte and one kSecondByte, because FieldRefs has one pointer for each
// of these.
constexpr std::array<Layout, 19> kLayouts{{
    {StationMessageType::kNotAllowed, false, {Field::kText}, 1},
    {StationMessageType::kLedgerRequest, true, {}, 0},
    {StationMessageType::kClaim, true, {Field::kByte}, 1},
    {StationMessageType::kWatch, true, {}, 0},
    {StationMessageType::kLedger, false, {Field::kBytes}, 1},
    {StationMessageType::kLineEvent,
     false,
     {Field::kText, Field::kByte, Field::kBytes, Field::kNumber, Field::kSecondByte},
     5},
    {StationMessageType::kHello, true, {Field::kText, Field::kByte, Field::kText}, 3},
    {StationMessageType::kBegin, true, {Field::kByte, Field::kText}, 2},
    {StationMessageType::kFrame, true, {Field::kBytes}, 1},
    {StationMessageType::kEnd, true, {Field::kByte}, 1},
    {StationMessageType::kStatus, true, {}, 0},
    {StationMessageType::kWelcome,
     false,
     {Field::kText, Field::kByte, Field::kText, Field::kNumber, Field::kSecondByte},
     5},
    {StationMessageType::kQueued, false, {Field::kNumber, Field::kText}, 2},
    {StationMessageType::kGranted, false, {}, 0},
    {StationMessageType::kLineDown, false, {Field::kText}, 1},
    {StationMessageType::kAnswer, false, {Field::kBytes}, 1},
    {StationMessageType::kNotice, false, {Field::kText}, 1},
    {StationMessageType::kStatusReply, false, {Field::kText}, 1},
    {StationMessageType::kError, false, {Field::kText}, 1},
}};

// A linear search over the 19 entries; a byte that matches no type gives nullptr, which both the
// reader and the decoder refuse.
const Layout* LayoutOf(std::uint8_t type) {
  for (const Layout& layout : kLayouts) {
    if (static_cast<std::uint8_t>(layout.type) == type) return &layout;
  }
  return nullptr;
}

// The message's fields in layout order, as pointers into it.
struct FieldRefs {
  std::string* texts[2] = {nullptr, nullptr};
  std::vector<std::uint8_t>* bytes = nullptr;
  std::uint8_t* flag = nullptr;
  std::uint8_t* second_flag = nullptr;
  std::uint16_t* number = nullptr;
};

// Every field kind in a type's layout needs its pointer set here, because encoding and decoding
// dereference these pointers without checking them.
FieldRefs RefsOf(StationMessage& m) {
  FieldRefs refs;
  switch (m.type) {
    case StationMessageType::kHello:
      refs.texts[0] = &m.name;
      refs.flag = &m.flag;
      refs.texts[1] = &m.token;
      break;
    case StationMessageType::kBegin:
      refs.flag = &m.flag;
      refs.texts[0] = &m.text;
      break;
    case StationMessageType::kFrame:
    case StationMessageType::kAnswer:
    case StationMessageType::kLedger:
      refs.bytes = &m.bytes;
      break;
    case StationMessageType::kClaim:
    case StationMessageType::kEnd:
      refs.flag = &m.flag;
      break;
    case StationMessageType::kLineEvent:
      refs.texts[0] = &m.name;
      refs.flag = &m.flag;
      refs.bytes = &m.bytes;
      refs.number = &m.expected;
      refs.second_flag = &m.fault;
      break;
    case StationMessageType::kWelcome:
      refs.texts[0] = &m.text;
      refs.flag = &m.flag;
      refs.texts[1] = &m.port;
      refs.number = &m.baud;
      refs.second_flag = &m.role;
      break;
    case StationMessageType::kQueued:
      refs.number = &m.ahead;
      refs.texts[0] = &m.name;
      break;
    case StationMessageType::kLineDown:
    case StationMessageType::kNotAllowed:
    case StationMessageType::kNotice:
    case StationMessageType::kStatusReply:
    case StationMessageType::kError:
      refs.texts[0] = &m.text;
      break;
    case StationMessageType::kStatus:
    case StationMessageType::kGranted:
    case StationMessageType::kLedgerRequest:
    case StationMessageType::kWatch:
      break;
  }
  return refs;
}

// The status document and the ledger may fill a whole message.
bool LongFieldAllowed(StationMessageType type) {
  // For these two types a field may run up to kMaxServicePayload - 2 bytes, which leaves room for
  // the field's own 2-byte length within the 16-bit payload length.
  return type == StationMessageType::kStatusReply || type == StationMessageType::kLedger;
}

// Writes only the low 16 bits, high byte first: 4096 becomes 0x10 0x00. Callers keep the value
// within 65535.
void PutNumber(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

}  // namespace

// Frames that are empty or longer than 255 bytes are skipped, because one length byte cannot state
// them and SplitFrames refuses a zero length. For example, {01 02} and {03} join to 02 01 02 01
// 03.
std::vector<std::uint8_t> JoinFrames(const std::vector<std::vector<std::uint8_t>>& frames) {
  std::vector<std::uint8_t> out;
  for (const auto& frame : frames) {
    if (frame.empty() || frame.size() > 255) continue;
    out.push_back(static_cast<std::uint8_t>(frame.size()));
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

std::optional<std::vector<std::vector<std::uint8_t>>> SplitFrames(
    std::span<const std::uint8_t> bytes) {
  std::vector<std::vector<std::uint8_t>> frames;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t size = bytes[at++];
    // The bound is tested as a subtraction from what remains, so `at + size` never passes the end:
    // 02 01 gives size 2 with 1 byte left, so the result is nothing.
    if (size == 0 || bytes.size() - at < size) return std::nullopt;
    frames.emplace_back(bytes.begin() + static_cast<long>(at),
                        bytes.begin() + static_cast<long>(at + size));
    at += size;
  }
  return frames;
}

bool IsClientMessage(StationMessageType type) {
  const Layout* layout = LayoutOf(static_cast<std::uint8_t>(type));
  return layout != nullptr && layout->from_client;
}

std::vector<std::uint8_t> EncodeStationMessage(const StationMessage& message) {
  // The copy lets RefsOf hand out non-const pointers; this function only reads through them.
  StationMessage copy = message;
  const Layout* layout = LayoutOf(static_cast<std::uint8_t>(message.type));
  std::vector<std::uint8_t> payload;
  // A type with no layout still encodes, as its type byte and a zero length.
  if (layout != nullptr) {
    FieldRefs refs = RefsOf(copy);
    // Each field within a bound that keeps the whole payload within what its
    // 16-bit length can say: the status document alone may be long, frames
    // and answers are short and texts a line (a line that floods the
    // service with bytes is cut, not relayed whole).
    const std::size_t bound =
        LongFieldAllowed(message.type) ? kMaxServicePayload - 2 : kMaxFieldLength;
    // Counts the text fields used so far, so the first kText reads texts[0] and the second reads
    // texts[1].
    int text = 0;
    for (std::size_t i = 0; i < layout->count; ++i) {
      switch (layout->fields[i]) {
        case Field::kByte:
          payload.push_back(*refs.flag);
          break;
        case Field::kSecondByte:
          payload.push_back(*refs.second_flag);
          break;
        case Field::kNumber:
          PutNumber(payload, *refs.number);
          break;
        case Field::kText: {
          const std::string& value = *refs.texts[text++];
          // A text longer than the bound is cut: a 5000-byte Notice sends its first 4096 bytes.
          const std::size_t size = std::min(value.size(), bound);
          PutNumber(payload, size);
          payload.insert(payload.end(), value.begin(), value.begin() + static_cast<long>(size));
          break;
        }
        case Field::kBytes: {
          const std::size_t size = std::min(refs.bytes->size(), bound);
          PutNumber(payload, size);
          payload.insert(payload.end(), refs.bytes->begin(),
                         refs.bytes->begin() + static_cast<long>(size));
          break;
        }
      }
    }
  }
  std::vector<std::uint8_t> out;
  out.reserve(payload.size() + 3);
  out.push_back(static_cast<std::uint8_t>(message.type));
  // The payload stays within 16 bits: a long field is at most 65533 bytes plus its 2-byte length,
  // and other types hold only a few short fields.
  PutNumber(out, payload.size());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

std::optional<StationMessage> DecodeStationMessage(StationMessageType type,
                                                   std::span<const std::uint8_t> payload,
                                                   std::string& error) {
  const Layout* layout = LayoutOf(static_cast<std::uint8_t>(type));
  if (layout == nullptr) {
    error = "unknown message type";
    return std::nullopt;
  }
  StationMessage message;
  message.type = type;
  FieldRefs refs = RefsOf(message);
  std::size_t at = 0;
  // `at` never passes payload.size(), so this subtraction cannot wrap.
  auto number = [&](std::uint16_t& value) {
    if (payload.size() - at < 2) return false;
    value = static_cast<std::uint16_t>((payload[at] << 8) | payload[at + 1]);
    at += 2;
    return true;
  };
  int text = 0;
  for (std::size_t i = 0; i < layout->count; ++i) {
    std::uint16_t size = 0;
    switch (layout->fields[i]) {
      case Field::kByte:
      case Field::kSecondByte:
        if (at >= payload.size()) {
          error = "a message ends before its fields";
          return std::nullopt;
        }
        *(layout->fields[i] == Field::kByte ? refs.flag : refs.second_flag) = payload[at++];
        break;
      case Field::kNumber:
        if (!number(*refs.number)) {
          error = "a message ends before its fields";
          return std::nullopt;
        }
        break;
      case Field::kText:
      case Field::kBytes:
        // The length must fit in what remains before any bytes are copied.
        if (!number(size) || payload.size() - at < size) {
          error = "a message ends before its fields";
          return std::nullopt;
        }
        // Only kStatusReply and kLedger may exceed kMaxFieldLength; a longer field in any other
        // type fails the whole message.
        if (!LongFieldAllowed(type) && size > kMaxFieldLength) {
          error = "a field of " + std::to_string(size) + " bytes is too long (at most " +
                  std::to_string(kMaxFieldLength) + ")";
          return std::nullopt;
        }
        if (layout->fields[i] == Field::kText) {
          refs.texts[text++]->assign(payload.begin() + static_cast<long>(at),
                                     payload.begin() + static_cast<long>(at + size));
        } else {
          refs.bytes->assign(payload.begin() + static_cast<long>(at),
                             payload.begin() + static_cast<long>(at + size));
        }
        at += size;
        break;
    }
  }
  // Bytes left after the last field refuse the message, so each payload reads in one way only.
  if (at != payload.size()) {
    error = "a message has bytes beyond its fields";
    return std::nullopt;
  }
  return message;
}

// Clears the buffer so a failed reader holds nothing. failed() depends on error_ being non-empty,
// and every reason given here is.
bool StationMessageReader::Fail(std::string reason) {
  error_ = std::move(reason);
  pending_.clear();
  start_ = 0;
  return false;
}

void StationMessageReader::Feed(std::span<const std::uint8_t> bytes) {
  // An empty feed does not count as the version byte; the version is the first byte of the first
  // non-empty feed.
  if (failed() || bytes.empty()) return;
  if (!version_seen_) {
    version_seen_ = true;
    if (bytes[0] != kStationProtocolVersion) {
      Fail("protocol version " + std::to_string(bytes[0]) + " is not spoken here (version " +
           std::to_string(kStationProtocolVersion) + ")");
      return;
    }
    bytes = bytes.subspan(1);
  }
  // Bytes already read are dropped before new ones are added, so that the
  // buffer holds at most one message and a piece of the next.
  if (start_ > 0) {
    // Drops the bytes already taken by Next before appending, so the buffer does not grow with
    // every message read.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(start_));
    start_ = 0;
  }
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

std::optional<StationMessage> StationMessageReader::Next() {
  if (failed()) return std::nullopt;
  const std::size_t available = pending_.size() - start_;
  if (available < 1) return std::nullopt;
  const std::uint8_t type = pending_[start_];
  const Layout* layout = LayoutOf(type);
  // The type is checked as soon as its byte arrives, before the length, so a stream of the wrong
  // direction or an unknown type fails at once. For example, a service reader given 'H' fails with
  // "0x48".
  if (layout == nullptr || layout->from_client != from_client_) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name = "0x";
    name += kHex[type >> 4];
    name += kHex[type & 0xF];
    Fail("unexpected message type " + name);
    return std::nullopt;
  }
  // The 2-byte length has not all come yet.
  if (available < 3) return std::nullopt;
  const std::size_t length =
      (static_cast<std::size_t>(pending_[start_ + 1]) << 8) | pending_[start_ + 2];
  // A client may send at most 1024 bytes; the service may send up to 65535.
  const std::size_t limit = from_client_ ? kMaxClientPayload : kMaxServicePayload;
  if (length > limit) {
    Fail("a message of " + std::to_string(length) + " bytes is too long (at most " +
         std::to_string(limit) + ")");
    return std::nullopt;
  }
  // The payload has not all come yet; the header stays unread until it has.
  if (available < 3 + length) return std::nullopt;
  std::string error;
  auto message = DecodeStationMessage(
      static_cast<StationMessageType>(type),
      std::span<const std::uint8_t>(pending_).subspan(start_ + 3, length), error);
  if (!message) {
    Fail(error);
    return std::nullopt;
  }
  // Moves past type, length and payload; when nothing is left, the buffer is emptied at once
  // instead of waiting for the next Feed.
  start_ += 3 + length;
  if (start_ == pending_.size()) {
    pending_.clear();
    start_ = 0;
  }
  return message;
}

}  // namespace corvex
