#pragma once
// The station service's decisions about the one encoder line it owns, without
// Qt: who holds the line, who waits in the queue, which live switches go
// between two frames of another's transaction, the encoder session that the
// service keeps open (link check and connect), the TA hold, the RadioText
// entries that clients claim, the record of what the encoder holds and the
// last transactions.
//
// It is driven by events (a client came, said hello, began a transaction,
// sent a frame, ended it, went away; the line's answer bytes; the answer's
// time-out; a tick of the clock; the line opened, failed or was lost; stop)
// and answers each with actions (write these bytes to the line, send this
// message to that client, log this line, close that client's connection,
// arm or stop the answer timer, open the line, stopped). It never waits and
// never reads a clock of its own: the clock is given, so that its rules run
// as tables in a test.
//
// Every hold on the line is bounded. A frame on the line ends by its answer
// or the answer time-out; a client's frame that waits to go out is answered
// (with nothing) once it has waited the answer time; a client with the line
// that sends nothing for the stall time loses it, whatever it was in the
// middle of; a live switch goes out between two frames of whatever runs, and
// when the encoder session is not open the service opens it with its own
// link check and connect; a stop waits for the transactions under way at
// most kStopGrace.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/link/frame_rules.h"
#include "core/operations/encoder_ledger.h"
#include "core/ports.h"
#include "core/session.h"
#include "core/station/journal_sink.h"
#include "core/station/station_status.h"
#include "core/station/station_wire.h"
#include "core/transaction_id.h"

namespace corvex {

using ClientId = int;

// Failures before a wait: an address's refused tokens, handshakes and
// garbled clients across the network (admission), and the local clients'
// wrong connect codes (the arbiter). After this many in the window every
// further try waits until the oldest has left it.
inline constexpr std::size_t kMostFailuresPerWindow = 10;
inline constexpr std::chrono::milliseconds kFailureWindow{60'000};

struct ArbiterSettings {
  LinkSettings link;    // the line's port, baud, connect code and character set
  std::string version;  // what the service calls itself: "corvexd 1.4.0"
  // A client with the line that sends nothing for this long loses it.
  std::chrono::milliseconds stall{3000};
  // How long the encoder has for an answer; a client's frame that cannot go
  // out within it is answered with nothing.
  std::chrono::milliseconds answer_time{2500};
  // Read-back verification: a pass over the record this long after the last
  // one ended (0: never), and whether drift is sent back (else reported).
  std::chrono::milliseconds verify_every{0};
  std::string verify_every_text = "off";  // as the option gave it: "15m"
  bool repair_drift = false;
  // Seconds since 1970 now, for the time of the last pass in metrics (the
  // arbiter reads no clock of its own).
  std::function<std::int64_t()> unix_now = [] { return std::int64_t{0}; };
};

// --- Events: what the service heard ---------------------------------------

// Where a connection came from: the local socket (the process id the system
// gives) or the network (the peer's address).
struct ClientOrigin {
  bool remote = false;
  long pid = 0;
  std::string address;
};

// A client's hello, once its token (across the network) was found good.
struct ClientHello {
  std::string name;  // the program, "corvex-cli"
  bool code_given = false;
  StationClientRole role = StationClientRole::kLocal;
  std::string token_name;  // across the network: the token's name in the file
};
struct ClientBegin {
  TransactionId what;
  // The step of Read All, Send All or Compare (1-based) and how many there
  // are; 0 and 0 for a transaction on its own.
  int step = 0;
  int steps = 0;
  // The role the client's token has now (it may have changed since hello).
  std::optional<StationClientRole> role;
};
struct ClientFrame {
  Bytes bytes;  // one frame, or the lone ENQ, as the link writes it
};
struct ClientEnd {
  StationEnding ending = StationEnding::kDone;
};
struct StatusAsked {};
struct LedgerAsked {};
// What the record knows of one RadioText entry.
struct EntryAsked {
  int entry = 0;  // 0..49
};
struct EntryClaimed {
  int entry = 0;  // 0..49
};
struct WatchAsked {};
struct RecordAsked {};
// What the journal kept (any role may read it: it tells no secret). The
// service's side answers it from the journal once the arbiter took it.
struct JournalAsked {
  wire::HistoryAsked asked;
};

using ClientEvent =
    std::variant<ClientHello, ClientBegin, ClientFrame, ClientEnd, StatusAsked, LedgerAsked,
                 EntryAsked, EntryClaimed, WatchAsked, JournalAsked, RecordAsked>;

// The event a client's message stands for (a hello as the local socket's:
// across the network the token decides its role).
ClientEvent EventOf(const wire::ClientMessage& message);

// --- Actions: what the service is to do -----------------------------------

struct WriteLine {
  Bytes bytes;
  // Whatever waits on the line is read and dropped first: it belongs to no
  // exchange (a late answer of one that timed out).
  bool drop_waiting = false;
};
struct SendMessage {
  ClientId client = 0;
  wire::ServiceMessage message;
};
struct LogLine {
  std::string text;
};
// The client is gone from the arbiter: its connection is to be closed once
// what was sent to it went out. `failure`: it counts against its address.
struct CloseClient {
  ClientId client = 0;
  bool failure = false;
};
struct ArmReplyTimer {
  std::chrono::milliseconds after{0};
};
struct StopReplyTimer {};
// The line is wanted and is not open: try now, and say how it went.
struct OpenLine {};
// Every transaction under way has ended after a stop.
struct Stopped {};
using ArbiterAction = std::variant<WriteLine, SendMessage, LogLine, CloseClient, ArmReplyTimer,
                                   StopReplyTimer, OpenLine, Stopped>;
using ArbiterActions = std::vector<ArbiterAction>;

class LineArbiter {
 public:
  // How long a stop waits for the transactions under way: the longest step
  // of a Read All or Send All at 2400 baud takes about 17 s.
  static constexpr std::chrono::seconds kStopGrace{30};
  // The name under which the service's own exchanges (the session it opens
  // for a live switch) appear to those who watch the line.
  static constexpr const char* kOwnName = "corvexd";
  // The name of the service's read-back verification on the line, in the
  // queue and in the journal.
  static constexpr const char* kVerifyName = "corvexd (verify)";
  // Why the line is not open in the status while its first open has not
  // ended (a device server's connect may take its 2 s, and the service
  // answers meanwhile).
  static constexpr const char* kFirstOpenUnderWay = "the first open is under way";

  LineArbiter(ArbiterSettings settings, const Clock& clock);

  // Where the journal's rows go as they happen (null: nowhere). The sink
  // hears a row before the action that tells anyone of it is taken.
  void set_journal(JournalSink* journal) { journal_ = journal; }
  // The record as a journal kept it from the service's last run: what the
  // encoder held then, trusted by nobody until a read confirms it.
  ArbiterActions RestoreRecord(const std::vector<Bytes>& frames);

  // A connection was accepted; `id` is new.
  ArbiterActions Connected(ClientId id, const ClientOrigin& origin);
  // A whole message from the client.
  ArbiterActions Received(ClientId id, const ClientEvent& event);
  // The client's stream cannot be read (`reason`): it is dropped.
  ArbiterActions Garbled(ClientId id, const std::string& reason);
  // The service refuses the client what it asked (an unknown or removed
  // token): "not allowed: reason", and the connection ends.
  ArbiterActions Refuse(ClientId id, const std::string& reason);
  // The connection ended (`ending` for the transaction it was in, e.g.
  // "ended: the client went away").
  ArbiterActions Gone(ClientId id, const std::string& ending);

  // Bytes that came from the line, all that were waiting.
  ArbiterActions LineBytes(std::span<const std::uint8_t> bytes);
  // The answer timer ran out.
  ArbiterActions AnswerTimedOut();
  // The clock passed NextTick().
  ArbiterActions Tick();

  ArbiterActions LineOpened();
  ArbiterActions LineFailed(const std::string& error);
  ArbiterActions LineLost(const std::string& reason);

  // Takes no new transactions; the queue is told the service stops.
  ArbiterActions Stop();

  // When Tick() has something to do next (a stall, a frame's wait, the end
  // of a stop's grace); nothing while nobody has the line.
  std::optional<MonoTime> NextTick() const;
  // How many more bytes the answer on the line needs to be whole; 0 when no
  // answer is awaited. Before its first byte: 1, so that a refusal is heard
  // at once.
  std::size_t BytesAwaited() const;

  bool said_hello(ClientId id) const;
  bool line_open() const { return line_open_; }
  bool stopping() const { return stopping_; }
  const EncoderLedger& ledger() const { return ledger_; }
  StationStatus Status() const;
  // The read-back verification's last pass and what it found.
  const StationVerifyStatus& verify_status() const { return verify_status_; }
  // The record with what of it is confirmed and the verification, as a
  // client's RecordAsked is answered (the web page's status asks it here).
  wire::RecordReply Record() const { return RecordOf(); }

 private:
  enum class State { kIdle, kQueued, kAwaitingLine, kHolder, kLive };
  // The encoder's session as the line left it: nothing, a link check
  // answered, or connected (commands are taken).
  enum class Session { kClosed, kChecked, kConnected };
  struct Client {
    ClientId id = 0;
    ClientOrigin origin;
    std::string label;  // "corvex-cli[4711]"
    bool hello = false;
    bool code_given = false;
    StationClientRole role = StationClientRole::kLocal;
    std::string token_name;
    State state = State::kIdle;
    TransactionId what;
    int step = 0;  // of Read All, Send All or Compare; 0 on its own
    int steps = 0;
    std::optional<SentFrame> pending;  // a frame not yet answered
    MonoTime pending_since{};
    bool session_started = false;  // this transaction's own link check went to the line
    MonoTime began{};
    MonoTime quiet_since{};  // since the client last sent or was answered
    int frames = 0;
    std::string result;  // the first fault of the transaction; empty: ok so far
    std::vector<std::string> notes;
    // Read All, Send All and Compare are one operation of many steps: one
    // line in the log and the last transactions for all of them.
    struct Operation {
      TransactionId what;
      int steps = 0;
      int done = 0;  // steps that ended
      int frames = 0;
      MonoTime began{};
      std::vector<std::string> notes;
    };
    std::optional<Operation> operation;
  };
  struct Exchange {
    ClientId client = 0;  // 0: the service's own
    SentFrame frame;      // as the client sent it
    Bytes line;           // what went on the line
    Bytes got;
  };
  // A RadioText entry that a client (the live feed) keeps while connected.
  struct EntryClaim {
    ClientId client = 0;
    std::string label;
    std::optional<Bytes> frame;  // the claimer's last acknowledged write of the entry
  };

  Client* Find(ClientId id);
  const Client* Find(ClientId id) const;
  bool HasLine(const Client& client) const {
    return client.state == State::kHolder || client.state == State::kLive;
  }
  void Log(std::string text) { out_.push_back(LogLine{std::move(text)}); }
  void Send(const Client& client, wire::ServiceMessage message) {
    out_.push_back(SendMessage{client.id, std::move(message)});
  }
  void Notice(Client& client, const std::string& text);
  ArbiterActions Take();

  void OnHello(Client& client, const ClientHello& hello);
  void OnBegin(Client& client, const ClientBegin& begin);
  void OnFrame(Client& client, const ClientFrame& frame);
  void OnEnd(Client& client, const ClientEnd& end);
  void OnClaim(Client& client, const EntryClaimed& claim);
  void Admit(Client& client);
  void Drop(ClientId id, const std::string& reason);
  void NotAllowed(ClientId id, const std::string& reason);
  void LetGo(ClientId id, const std::string& ending, bool failure);
  void EndTransaction(Client& client, const std::string& ending);
  // Logs a transaction, or the operation it ended, and keeps it among the
  // last transactions.
  void Record(const Client& client, const std::string& what, const std::string& result, int frames,
              const std::string& counted, double seconds);
  // Ends the operation the client's steps were part of, once no further
  // step comes (`ending` says why).
  void EndOperation(Client& client, const std::string& ending);
  bool IsLiveTransaction(const Client& client) const { return IsLive(client.what); }
  void GrantNext();
  void TellQueue();
  std::string HolderLabel() const;
  void Schedule();
  bool Serve(Client& client, bool line_free);
  bool IsLiveFrame(const Client& client, const SentFrame& frame) const;
  void AnswerHere(Client& client, Bytes bytes);
  void StartExchange(ClientId client, const SentFrame& frame, Bytes line);
  void OpenSessionFor(Client& client);
  void FinishExchange(bool timed_out);
  void NoteInLedger(const Exchange& done, bool acknowledged, ReplyFault fault);
  void Broadcast(const std::string& client, bool sent, const Bytes& bytes, std::size_t expected,
                 ReplyFault fault);
  void Forget(ClientId id);
  void MaybeFinishStop();
  std::string NowText() const;
  double SecondsSince(MonoTime then) const;
  void Journal(const JournalRow& row) {
    if (journal_ != nullptr) journal_->Note(row);
  }
  // A client as the journal names it: its label on the local socket,
  // TOKEN@ADDRESS across the network.
  static std::string JournalName(const Client& client);

  // Whether a local client's connect code is taken: the right one, unless
  // too many wrong ones came in the last minute (then no code is, so that
  // the answer tells nothing). A wrong one is counted.
  bool CodeTaken(const std::string& code);

  ArbiterSettings settings_;
  const Clock& clock_;
  JournalSink* journal_ = nullptr;
  std::deque<MonoTime> wrong_codes_;  // the local clients' wrong codes, oldest first
  ArbiterActions out_;

  std::map<ClientId, Client> clients_;
  bool line_open_ = false;
  std::string line_error_;
  std::optional<Exchange> inflight_;
  Session session_ = Session::kClosed;
  // The client whose waiting frame the service opens the session for (0:
  // none).
  ClientId opening_for_ = 0;
  ClientId holder_ = 0;  // 0: nobody
  std::deque<ClientId> queue_;
  std::vector<ClientId> live_;
  std::vector<ClientId> awaiting_line_;  // began while the line was closed
  ClientId ta_hold_ = 0;                 // the client whose live switch put TA on (0: none)
  std::string ta_hold_label_;
  std::deque<StationRecord> recent_;
  EncoderLedger ledger_;
  std::map<int, EntryClaim> claims_;  // by entry, 0..49
  std::vector<ClientId> watchers_;
  bool scheduling_ = false;
  bool stopping_ = false;
  bool stopped_ = false;
  MonoTime stop_deadline_{};
  // --- The record and read-back verification ---
  // What the encoder was seen to hold (recorded and confirmed now), an item
  // no longer known, the whole record dropped: the journal keeps the record
  // in step.
  void Remember(const LedgerItem& item);
  void Unremember(const ItemKey& key);
  void ForgetRecord();
  wire::RecordReply RecordOf() const;

  static constexpr ClientId kVerifier = -1;
  struct Drift {
    ItemKey key;
    Bytes encoder;  // the item's frame as the encoder holds it
    Bytes record;   // as the record held it
  };
  struct VerifyPass {
    std::deque<std::vector<ItemKey>> steps;  // sections still to read
    std::deque<ItemKey> step;                // the current step's items left
    std::optional<ItemKey> reading;          // the item whose read is on the line
    std::deque<Bytes> repairs;               // the current repair step's frames left
    std::deque<std::vector<Bytes>> repair_steps;
    int compared = 0;
    bool all_factory = true;
    std::vector<Drift> drift;
    std::string failure;  // why the pass could not read; empty: none
    bool repairing = false;
    int repaired = 0;
  };
  bool VerifyEnabled() const { return settings_.verify_every.count() > 0; }
  // Nobody else wants the line, nor will at once (a client between steps).
  bool LineIdleForVerify() const;
  // Starts the next verification step when nobody else wants the line.
  void MaybeVerify();
  void StartPass();
  void NextVerifyFrame();
  void OnVerifyAnswer(const Exchange& done, bool acknowledged, ReplyFault fault);
  void EndVerifyStep();
  void FinishPass();
  void StartRepairs();
  std::string VerifyStepName() const;

  StationVerifyStatus verify_status_;
  std::optional<VerifyPass> pass_;
  bool verify_ready_ = false;  // the verifier holds the line and its next frame may go
  std::string verify_step_name_;
  MonoTime next_pass_{};
  bool pass_scheduled_ = false;  // next_pass_ was set (first open or a restored record)
  // A client's last exchange began or ended then: a verification step
  // starts only after the clients left the line quiet for kVerifyQuiet, so
  // that a client's next step or command is never kept waiting by one.
  MonoTime line_used_{};
  static constexpr std::chrono::milliseconds kVerifyQuiet{1000};
  std::map<ItemKey, std::string> confirmed_at_;  // "12:03"
  // What the last pass found differing (the encoder's frame): told once,
  // not again while it stays so.
  std::map<ItemKey, Bytes> reported_;
  std::string unconfirmed_since_ = "since restart";
};

}  // namespace corvex
