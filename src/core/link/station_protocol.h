#pragma once
// The wire between the station service (corvexd) and its clients: the
// programs that would otherwise open the encoder's line themselves. No Qt
// here: the service, the client's port adapter and the fuzzer share it.
//
// Each side's stream starts with one byte, the protocol version it speaks
// (kStationProtocolVersion), followed by messages:
//
//   type (1 byte) · payload length (2 bytes, big-endian) · payload
//
// A payload is a sequence of fields: a byte, a 16-bit number (big-endian) or
// a text (its 16-bit length, then its bytes). Each message type has a fixed
// list of fields; trailing bytes beyond them are refused, so that a message
// means one thing only. A client's message is at most kMaxClientPayload
// bytes; the service's (status documents) up to the 16-bit limit.
//
// Client → service: Hello, then any number of transactions (Begin, Frame...,
// End), status and ledger requests, a claim of a RadioText entry (the live
// feed), and Watch. Service → client: Welcome after Hello; Queued while a
// Begin waits, then Granted or LineDown; an Answer to every Frame; Notice at
// any time within a transaction; Status; Ledger; after Watch a LineEvent for
// every frame and answer on the line; Error before it closes the
// connection.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvex {

// 2: the Welcome names the client's role, the End says whether the client
// cancelled its transaction.
inline constexpr std::uint8_t kStationProtocolVersion = 2;
inline constexpr std::size_t kMaxClientPayload = 1024;
inline constexpr std::size_t kMaxServicePayload = 65535;
// A text or byte field of any message but the status document is cut to
// this length when encoded, and a longer one is refused when read.
inline constexpr std::size_t kMaxFieldLength = 4096;

enum class StationMessageType : std::uint8_t {
  // client → service
  kHello = 'H',          // name, code given (0/1)
  kBegin = 'B',          // kind, what
  kFrame = 'F',          // bytes: one frame (or the lone ENQ) as the link writes it
  kEnd = 'E',            // flag: how the client ended it (StationEnding)
  kStatus = 'S',         // (nothing)
  kLedgerRequest = 'L',  // (nothing): what the service knows the encoder holds
  kClaim = 'C',          // flag: a RadioText entry (0..49) this client keeps while connected
  kWatch = 'M',          // (nothing): every frame and answer on the line from now on
  // service → client
  kWelcome = 'W',      // service version, charset, port, baud, role (StationClientRole)
  kQueued = 'Q',       // ahead, holder
  kGranted = 'G',      // (nothing)
  kLineDown = 'D',     // reason
  kAnswer = 'A',       // bytes: what the encoder answered (possibly nothing: no answer in time)
  kNotice = 'N',       // text
  kStatusReply = 'T',  // a JSON document
  kError = 'X',        // reason; the connection closes after it
  kLedger = 'K',       // bytes: the ledger's frames, each led by its length (one byte)
  kLineEvent = 'V',    // name (the client), flag (0 sent, 1 answer), bytes, expected, fault
  kNotAllowed = 'Z',   // reason: the token or its role does not allow it; the connection closes
};

// How a client ended its transaction (kEnd's flag): the service logs a
// transaction its client cancelled as cancelled, whatever its frames did.
enum class StationEnding : std::uint8_t {
  kDone = 0,
  kCancelled = 1,
};

// What the service lets this client do (kWelcome's role): a local client
// may do everything its socket's mode lets it reach; across the network the
// token's role decides.
enum class StationClientRole : std::uint8_t {
  kLocal = 0,
  kOperator = 1,
  kMonitor = 2,
};

// What a client's transaction is to the queue.
enum class StationTransactionKind : std::uint8_t {
  kOrdinary = 0,  // waits its turn; atomic on the line
  kLive = 1,      // TA, clock enable, RadioText enable: goes between two frames of another's
};

struct StationMessage {
  StationMessageType type = StationMessageType::kEnd;
  // The fields that the type carries; the others stay empty.
  std::string name;   // kHello: the client program; kQueued: the holder
  std::string text;   // kBegin: what; kLineDown, kNotice, kError: reason; kStatusReply: JSON;
                      // kWelcome: the service's version
  std::string port;   // kWelcome
  std::string token;  // kHello: the client's token across the network
  std::vector<std::uint8_t> bytes;  // kFrame, kAnswer
  std::uint8_t flag = 0;    // kHello: code given; kBegin: kind; kWelcome: charset (0 1252, 1 rds);
                            // kEnd: StationEnding
  std::uint16_t ahead = 0;  // kQueued: transactions before this one, the holder's included
  std::uint16_t baud = 0;   // kWelcome
  std::uint16_t expected = 0;  // kLineEvent: the answer's length awaited
  std::uint8_t fault = 0;      // kLineEvent: the answer's ReplyFault (0: good)
  std::uint8_t role = 0;       // kWelcome: StationClientRole
  friend bool operator==(const StationMessage&, const StationMessage&) = default;
};

// A message of `type` with its fields empty.
inline StationMessage MessageOf(StationMessageType type) {
  StationMessage message;
  message.type = type;
  return message;
}

// The ledger's frames in one kLedger payload and back (each frame led by its
// length; a frame is never longer than 255 bytes). Nothing when the bytes do
// not split exactly.
std::vector<std::uint8_t> JoinFrames(const std::vector<std::vector<std::uint8_t>>& frames);
std::optional<std::vector<std::vector<std::uint8_t>>> SplitFrames(
    std::span<const std::uint8_t> bytes);

// Whether a message of this type goes from the client to the service.
bool IsClientMessage(StationMessageType type);

// The message's bytes (type, length, payload); the caller writes the version
// byte once before the first.
std::vector<std::uint8_t> EncodeStationMessage(const StationMessage& message);

// Reads one side's stream as it comes in pieces. `from_client` decides which
// message types are allowed and the payload limit. After an error it takes
// nothing more: the connection is to be closed.
class StationMessageReader {
 public:
  explicit StationMessageReader(bool from_client) : from_client_(from_client) {}

  // Appends bytes; then call Next() until it gives nothing.
  void Feed(std::span<const std::uint8_t> bytes);
  // The next whole message, or nothing when it has not all come (or after an
  // error).
  std::optional<StationMessage> Next();

  bool failed() const { return !error_.empty(); }
  // Why the stream was refused: "protocol version 7 is not spoken here",
  // "unknown message type 0x41", "a message of 2000 bytes is too long", ...
  const std::string& error() const { return error_; }
  // The version byte has come (the first byte of the stream).
  bool has_version() const { return version_seen_; }

 private:
  bool Fail(std::string reason);

  bool from_client_;
  bool version_seen_ = false;
  std::vector<std::uint8_t> pending_;
  std::size_t start_ = 0;  // where the unread bytes begin in pending_
  std::string error_;
};

// Decodes one message of `type` from its payload; nothing, with `error`
// set, when the fields do not read exactly.
std::optional<StationMessage> DecodeStationMessage(StationMessageType type,
                                                   std::span<const std::uint8_t> payload,
                                                   std::string& error);

}  // namespace corvex
