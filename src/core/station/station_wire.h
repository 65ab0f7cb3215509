#pragma once
// The wire between the station service (corvexd) and its clients, the
// programs that would otherwise open the encoder's line themselves. No Qt
// here: the service, the clients' port and watcher, the tests and the fuzzer
// share it.
//
// Each side's stream starts with one byte, the protocol version it speaks
// (kStationProtocolVersion), followed by messages:
//
//   type (1 byte) · payload length (2 bytes, big-endian) · payload
//
// Each message type is one struct below. Its fields are listed once, in its
// `Fields` function, which both the writer and the reader walk: a byte, a
// flag (0 or 1), a 16-bit or 32-bit number (big-endian), a text or a byte
// string (its 16-bit length, then its bytes), or a list (its 16-bit count,
// then each element's fields). Trailing bytes beyond the fields are
// refused, so that a message means one thing only. A client's message is at
// most kMaxClientPayload bytes; the service's up to the 16-bit limit.
//
// Client → service: Hello, then any number of transactions (Begin, Frame...,
// End), status, record and entry requests, a claim of a RadioText entry
// (the live feed) and Watch. Service → client: Welcome after Hello; Queued
// while a Begin waits, then Granted or LineDown; an Answer to every Frame;
// Notice at any time within a transaction; StatusReply; LedgerReply;
// EntryHeld; after Watch a LineEvent for every frame and answer on the line;
// Error or NotAllowed before it closes the connection. Added within version
// 2, so that a client hears an older service's refusal of it in words it
// reads: HistoryAsked, answered by HistoryReply.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/ports.h"
#include "core/results.h"
#include "core/session.h"
#include "core/station/journal_sink.h"
#include "core/station/station_status.h"
#include "core/transaction_id.h"

namespace corvex {

// 2: transactions named by their identity (kind, page, day or entry) and
// the step of Read All / Send All they are; the End says whether the client
// cancelled; the Welcome names the client's role; the status as typed
// fields; a request for one RadioText entry of the record.
inline constexpr std::uint8_t kStationProtocolVersion = 2;
inline constexpr std::size_t kMaxClientPayload = 1024;
inline constexpr std::size_t kMaxServicePayload = 65535;
// A text or byte field of any message but the status and the record is cut
// to this length when written, and a longer one is refused when read.
inline constexpr std::size_t kMaxFieldLength = 4096;

// How a client ended its transaction: the service logs a transaction its
// client cancelled as cancelled, whatever its frames did.
enum class StationEnding : std::uint8_t {
  kDone = 0,
  kCancelled = 1,
};

// What the service lets a client do: a local client everything its socket's
// mode lets it reach; across the network the token's role decides.
enum class StationClientRole : std::uint8_t {
  kLocal = 0,
  kOperator = 1,
  kMonitor = 2,
};

namespace wire {

// --- Client → service -------------------------------------------------------

struct Hello {
  static constexpr char kType = 'H';
  std::string name{};  // the program: "corvex-cli"
  bool code_given = false;
  std::string token{};  // across the network: the client's token
  template <class F>
  void Fields(F& f) {
    f.Text(name);
    f.Flag(code_given);
    f.Text(token);
  }
  friend bool operator==(const Hello&, const Hello&) = default;
};

struct Begin {
  static constexpr char kType = 'B';
  TransactionId what{};
  // Read All, Send All and Compare are one transaction a step: which step
  // this is (1-based) and how many there are; 0 and 0 for a transaction on
  // its own.
  int step = 0;
  int steps = 0;
  template <class F>
  void Fields(F& f) {
    f.Kind(what.kind);
    f.Small(what.index);
    f.Flag(what.on);
    f.Small(step);
    f.Small(steps);
  }
  friend bool operator==(const Begin&, const Begin&) = default;
};

struct Frame {
  static constexpr char kType = 'F';
  Bytes bytes{};  // one frame, or the lone ENQ, as the link writes it
  template <class F>
  void Fields(F& f) {
    f.Data(bytes);
  }
  friend bool operator==(const Frame&, const Frame&) = default;
};

struct End {
  static constexpr char kType = 'E';
  StationEnding ending = StationEnding::kDone;
  template <class F>
  void Fields(F& f) {
    f.Ending(ending);
  }
  friend bool operator==(const End&, const End&) = default;
};

struct StatusAsked {
  static constexpr char kType = 'S';
  template <class F>
  void Fields(F&) {}
  friend bool operator==(const StatusAsked&, const StatusAsked&) = default;
};

// What the service knows the encoder holds, every item.
struct LedgerAsked {
  static constexpr char kType = 'L';
  template <class F>
  void Fields(F&) {}
  friend bool operator==(const LedgerAsked&, const LedgerAsked&) = default;
};

// What the service knows RadioText entry `entry` (0..49) holds.
struct EntryAsked {
  static constexpr char kType = 'R';
  int entry = 0;
  template <class F>
  void Fields(F& f) {
    f.Small(entry);
  }
  friend bool operator==(const EntryAsked&, const EntryAsked&) = default;
};

// RadioText entry `entry` (0..49) is this client's while it is connected.
struct Claim {
  static constexpr char kType = 'C';
  int entry = 0;
  template <class F>
  void Fields(F& f) {
    f.Small(entry);
  }
  friend bool operator==(const Claim&, const Claim&) = default;
};

// Every frame and answer on the line from now on.
struct Watch {
  static constexpr char kType = 'M';
  template <class F>
  void Fields(F&) {}
  friend bool operator==(const Watch&, const Watch&) = default;
};

// What the service's journal kept, newest first: rows at or after `since`
// (seconds since 1970, UTC; 0: all), of the item named `item` (empty: all
// rows; a name as JournalItemName makes it), with an id below `before` (0:
// from the newest), at most `most` of them (0: only whether a journal is
// kept). The service gives at most kMostHistoryRows in one answer.
struct HistoryAsked {
  static constexpr char kType = 'Y';
  std::uint32_t since = 0;
  std::string item{};
  std::uint32_t before = 0;
  int most = 0;
  template <class F>
  void Fields(F& f) {
    f.Count(since);
    f.Text(item);
    f.Count(before);
    f.Number(most);
  }
  friend bool operator==(const HistoryAsked&, const HistoryAsked&) = default;
};

// What the record holds with what of it is confirmed, and what read-back
// verification found (RecordReply).
struct RecordAsked {
  static constexpr char kType = 'O';
  template <class F>
  void Fields(F&) {}
  friend bool operator==(const RecordAsked&, const RecordAsked&) = default;
};

using ClientMessage = std::variant<Hello, Begin, Frame, End, StatusAsked, LedgerAsked, EntryAsked,
                                   Claim, Watch, HistoryAsked, RecordAsked>;

// --- Service → client -------------------------------------------------------

struct Welcome {
  static constexpr char kType = 'W';
  std::string version{};  // "corvexd 1.4.0"
  WireCharset charset = WireCharset::kWindows1252;
  std::string port{};  // the line it owns
  int baud = 9600;
  StationClientRole role = StationClientRole::kLocal;
  template <class F>
  void Fields(F& f) {
    f.Text(version);
    f.Charset(charset);
    f.Text(port);
    f.Number(baud);
    f.Role(role);
  }
  friend bool operator==(const Welcome&, const Welcome&) = default;
};

struct Queued {
  static constexpr char kType = 'Q';
  int ahead = 0;         // transactions before this one, the holder's included
  std::string holder{};  // "corvex-cli[4711] (Send All)"
  template <class F>
  void Fields(F& f) {
    f.Number(ahead);
    f.Text(holder);
  }
  friend bool operator==(const Queued&, const Queued&) = default;
};

struct Granted {
  static constexpr char kType = 'G';
  template <class F>
  void Fields(F&) {}
  friend bool operator==(const Granted&, const Granted&) = default;
};

struct LineDown {
  static constexpr char kType = 'D';
  std::string reason{};
  template <class F>
  void Fields(F& f) {
    f.Text(reason);
  }
  friend bool operator==(const LineDown&, const LineDown&) = default;
};

// What the encoder answered a Frame (possibly nothing: no answer in time).
struct Answer {
  static constexpr char kType = 'A';
  Bytes bytes{};
  template <class F>
  void Fields(F& f) {
    f.Data(bytes);
  }
  friend bool operator==(const Answer&, const Answer&) = default;
};

struct Notice {
  static constexpr char kType = 'N';
  std::string text{};
  template <class F>
  void Fields(F& f) {
    f.Text(text);
  }
  friend bool operator==(const Notice&, const Notice&) = default;
};

struct StatusReply {
  static constexpr char kType = 'T';
  StationStatus status{};
  template <class F>
  void Fields(F& f) {
    f.Status(status);
  }
  friend bool operator==(const StatusReply&, const StatusReply&) = default;
};

// The record's write frames, each an item the encoder is known to hold.
struct LedgerReply {
  static constexpr char kType = 'K';
  std::vector<Bytes> frames{};
  template <class F>
  void Fields(F& f) {
    f.Frames(frames);
  }
  friend bool operator==(const LedgerReply&, const LedgerReply&) = default;
};

// The record's frame of the entry asked for; empty while it is not known.
struct EntryHeld {
  static constexpr char kType = 'J';
  Bytes frame{};
  template <class F>
  void Fields(F& f) {
    f.Data(frame);
  }
  friend bool operator==(const EntryHeld&, const EntryHeld&) = default;
};

// The connection closes after it.
struct Error {
  static constexpr char kType = 'X';
  std::string reason{};
  template <class F>
  void Fields(F& f) {
    f.Text(reason);
  }
  friend bool operator==(const Error&, const Error&) = default;
};

// A frame that went on the line, or the answer to it, for whoever watches.
struct LineEvent {
  static constexpr char kType = 'V';
  std::string client{};  // "corvex-cli[4711]"
  bool answer = false;   // false: a frame went out
  Bytes bytes{};         // a connect frame's code shows as "*****"
  int expected = 0;      // an answer: how many bytes were awaited
  ReplyFault fault = ReplyFault::kNone;
  template <class F>
  void Fields(F& f) {
    f.Text(client);
    f.Flag(answer);
    f.Data(bytes);
    f.Number(expected);
    f.Fault(fault);
  }
  friend bool operator==(const LineEvent&, const LineEvent&) = default;
};

// The token or its role does not allow what the client asked; the
// connection closes after it.
struct NotAllowed {
  static constexpr char kType = 'Z';
  std::string reason{};
  template <class F>
  void Fields(F& f) {
    f.Text(reason);
  }
  friend bool operator==(const NotAllowed&, const NotAllowed&) = default;
};

// One row of the journal as a history answer carries it.
struct HistoryRow {
  std::uint32_t id = 0;
  std::uint32_t time = 0;  // seconds since 1970, UTC
  JournalRow row{};
  friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

// The journal's rows asked for, newest first. `kept`: the service keeps a
// journal; `state` says where, or why not, or what went wrong with it.
// `more`: older rows that match were left out (ask again with `before` the
// last row's id).
struct HistoryReply {
  static constexpr char kType = 'U';
  bool kept = false;
  std::string state{};
  std::vector<HistoryRow> rows{};
  bool more = false;
  template <class F>
  void Fields(F& f) {
    f.Flag(kept);
    f.Text(state);
    f.History(rows);
    f.Flag(more);
  }
  friend bool operator==(const HistoryReply&, const HistoryReply&) = default;
};

// The most rows one HistoryReply carries; fewer when they would not fit in
// one message.
inline constexpr int kMostHistoryRows = 100;

// One item of the record: its write frame, and whether the encoder was seen
// to hold it since the record's last restart or loss of the line.
struct RecordedItem {
  Bytes frame{};
  bool confirmed = false;
  friend bool operator==(const RecordedItem&, const RecordedItem&) = default;
};

// How far a section of the record is confirmed: "confirmed 12:03" (every
// item it knows, the oldest confirmation's time), "unconfirmed since
// restart", "unconfirmed since the line was lost"; empty while it knows
// nothing.
struct SectionConfirmation {
  std::string section{};
  std::string state{};
  friend bool operator==(const SectionConfirmation&, const SectionConfirmation&) = default;
};

// The most differences one RecordReply lists; `differing` counts them all.
inline constexpr int kMostVerifyDifferences = 100;

struct RecordReply {
  static constexpr char kType = 'P';
  std::vector<RecordedItem> items{};
  std::vector<SectionConfirmation> sections{};
  StationVerifyStatus verify{};
  int differing = 0;
  template <class F>
  void Fields(F& f) {
    f.List(items, [&f](RecordedItem& item) {
      f.Data(item.frame);
      f.Flag(item.confirmed);
    });
    f.List(sections, [&f](SectionConfirmation& section) {
      f.Text(section.section);
      f.Text(section.state);
    });
    f.Flag(verify.enabled);
    f.Text(verify.every);
    f.Text(verify.last);
    std::uint32_t last_unix = static_cast<std::uint32_t>(verify.last_unix);
    f.Count(last_unix);
    verify.last_unix = last_unix;
    f.Text(verify.result);
    f.List(verify.differences, [&f](VerifyDifference& difference) {
      f.Text(difference.section);
      f.Text(difference.item);
      f.Small(difference.page);
      f.Small(difference.segment);
      f.Text(difference.encoder);
      f.Text(difference.record);
    });
    f.Number(verify.passes);
    f.Number(verify.repaired);
    f.Flag(verify.pass_running);
    f.Number(differing);
  }
  friend bool operator==(const RecordReply&, const RecordReply&) = default;
};

using ServiceMessage =
    std::variant<Welcome, Queued, Granted, LineDown, Answer, Notice, StatusReply, LedgerReply,
                 EntryHeld, Error, LineEvent, NotAllowed, HistoryReply, RecordReply>;

// --- Writing and reading ----------------------------------------------------

// The message's bytes (type, length, payload); the caller writes the version
// byte once before the first.
std::vector<std::uint8_t> Encode(const ClientMessage& message);
std::vector<std::uint8_t> Encode(const ServiceMessage& message);
// The version byte a side starts its stream with.
inline std::vector<std::uint8_t> VersionByte() { return {kStationProtocolVersion}; }

// The message of `type` from its payload; nothing, with `error` set, when
// the type is not one this side hears or the fields do not read exactly.
std::optional<ClientMessage> DecodeClient(std::uint8_t type, std::span<const std::uint8_t> payload,
                                          std::string& error);
std::optional<ServiceMessage> DecodeService(std::uint8_t type,
                                            std::span<const std::uint8_t> payload,
                                            std::string& error);

// Reads one side's stream as it comes in pieces. After an error it takes
// nothing more: the connection is to be closed.
template <class Message>
class Reader {
 public:
  // Appends bytes; then call Next() until it gives nothing.
  void Feed(std::span<const std::uint8_t> bytes);
  // The next whole message, or nothing when it has not all come (or after an
  // error).
  std::optional<Message> Next();

  bool failed() const { return !error_.empty(); }
  // Why the stream was refused: "protocol version 7 is not spoken here
  // (version 2)", "unexpected message type 0x41", "a message of 2000 bytes
  // is too long (at most 1024)", ...
  const std::string& error() const { return error_; }
  // The version the other side speaks, once its first byte came.
  std::optional<std::uint8_t> version() const { return version_; }

 private:
  bool Fail(std::string reason);

  std::optional<std::uint8_t> version_;
  std::vector<std::uint8_t> pending_;
  std::size_t start_ = 0;  // where the unread bytes begin in pending_
  std::string error_{};
};

// The service reads its clients, a client its service.
using ClientReader = Reader<ClientMessage>;
using ServiceReader = Reader<ServiceMessage>;

// Why a service and a client of different versions cannot talk: "the
// station service speaks protocol version 2, this client version 1:
// corvexd and its clients must come from the same release".
std::string VersionRefusal(std::uint8_t service, std::uint8_t client);

// The message type's name in a log line ("Begin").
const char* TypeName(const ClientMessage& message);

}  // namespace wire
}  // namespace corvex
