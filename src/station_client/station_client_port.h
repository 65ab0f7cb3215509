#pragma once
// The encoder's line through the station service (corvexd): a port named
// "unix:PATH" is the service's local socket. Each Open asks the service for
// the line (one transaction; it may wait in the service's queue), Write sends
// one frame, the answers come back as the encoder gave them, and Close ends
// the transaction. The connection itself stays up between transactions, so
// that a program that runs many (Read All, the feed) is one client.
//
// What a serial port cannot carry goes through the rest of this class: the
// kind of the next transaction and what it is, the service's character set,
// its notices and the place in its queue.

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/operations/encoder_ledger.h"
#include "core/ports.h"
#include "core/session.h"
#include "core/station/station_wire.h"
#include "station_client/station_connection.h"

namespace corvex {

// Why a transaction ended when the connection to the service ended under
// it, without an answer or a word from the service (corvexd was killed, the
// network dropped the connection).
inline constexpr char kStationServiceWentAway[] = "the station service went away";

// A warning about the client's token file at `path` when others than this
// program's user may read the token: its group or other users may read it
// (its mode), or another user owns it. The line names the file and what to
// do ("warning: the token file F can be read by other users (mode 0644):
// chmod 600 F"); empty when the file is this user's own and only it may read
// it (or it cannot be looked at: reading it then says why). Access control
// lists are not looked into. POSIX only: empty on Windows.
std::string TokenFileWarning(const std::string& path);

// What the service said about itself when the client said hello.
struct StationWelcome {
  std::string version;  // "corvexd 1.4.0"
  WireCharset charset = WireCharset::kWindows1252;
  std::string port;  // the line it owns, "/dev/ttyUSB0"
  int baud = 9600;
  // What the service lets this program do (a token's role across the
  // network).
  StationClientRole role = StationClientRole::kLocal;
};

// Hears what the service tells a waiting or running transaction.
class StationEvents {
 public:
  virtual ~StationEvents() = default;
  // The transaction waits: `holder` has the line, `ahead` transactions come
  // first (the holder's included).
  virtual void Waiting(const std::string& holder, int ahead) = 0;
  // A note about the transaction ("TA kept on: ...", "the line is lost: ...").
  virtual void Notice(const std::string& text) = 0;
};

// Whether `error` is an older service's refusal of a history request (it
// knows no such message).
bool IsHistoryRefusal(const std::string& error);
bool IsRecordRefusal(const std::string& error);


class StationClientPort {
 public:
  StationClientPort();
  ~StationClientPort();
  StationClientPort(const StationClientPort&) = delete;
  StationClientPort& operator=(const StationClientPort&) = delete;

  // The client's name in the service's log and queue ("corvex-cli").
  void set_client_name(std::string name) { client_name_ = std::move(name); }
  // Whether the program was given a connect code of its own: then the
  // service checks it as the encoder would; otherwise the service's own
  // code stands for it.
  void set_code_given(bool given) { code_given_ = given; }
  // What the next transactions are; the service names them from it and
  // lets a live one go between two frames of another's.
  void set_transaction(const TransactionId& what) { what_ = what; }
  // Which step of an operation they are (SerialPort::SetStep); 0 and 0 on
  // their own.
  void set_step(int number, int count) {
    step_ = number;
    steps_ = count;
  }
  // How long an Open waits in the queue before it gives up.
  void set_wait_limit(std::chrono::milliseconds limit) { wait_limit_ = limit; }
  void set_events(StationEvents* events) { events_ = events; }
  // While `*flag` is true an Open that waits in the queue gives up.
  void set_cancel_flag(const std::atomic<bool>* flag) { cancel_flag_ = flag; }

  // Connects to the service at `path` and says hello (once; again after the
  // connection was lost or for another path). Nothing, with `error` set,
  // when there is no service there or it does not answer within 2 s.
  std::optional<StationWelcome> Connect(const std::string& path, std::string& error);
  // The service's status, or nothing with `error` set.
  std::optional<StationStatus> Status(const std::string& path, std::string& error);
  // What the service knows the encoder holds: the write frames of its ledger
  // (every client's acknowledged writes and what reads found), or nothing
  // with `error` set.
  std::optional<std::vector<Bytes>> Ledger(const std::string& path, std::string& error);
  // The record with what of it is confirmed, and what read-back
  // verification found; an older service refuses the request and closes
  // the connection (IsRecordRefusal).
  std::optional<wire::RecordReply> Record(const std::string& path, std::string& error);
  // What the service knows RadioText entry `entry` (0..49) holds: the write
  // frame of its record (empty while not known), or nothing with `error`
  // set.
  std::optional<Bytes> Entry(const std::string& path, int entry, std::string& error);
  // What the service's journal kept (wire::HistoryAsked), or nothing with
  // `error` set. An older service that keeps no history refuses the request
  // and closes the connection: IsHistoryRefusal(error) tells that case.
  std::optional<wire::HistoryReply> History(const std::string& path,
                                            const wire::HistoryAsked& asked, std::string& error);
  // Claims RadioText entry `entry` (0..49) for as long as this connection
  // lasts: another client's write of it goes out with this client's last
  // text instead (the live feed keeps its entry). A connection made again
  // (the service restarted) claims it again. False with `error` set when
  // the service cannot be reached.
  bool Claim(const std::string& path, int entry, std::string& error);
  // Called from the event loop, between transactions, when the connection
  // to the service has ended without this program choosing it (the service
  // stopped or restarted, the network dropped it): a program that keeps a
  // claim connects again. Not called while a connection is up again by then.
  void set_on_lost(std::function<void()> lost) { on_lost_ = std::move(lost); }
  // What the service said when this client said hello (nothing before).
  const std::optional<StationWelcome>& welcome() const { return welcome_; }
  // Called about ten times a second while an Open waits in the queue, so
  // that a window can repaint and take its Cancel (null: nothing).
  void set_idle(std::function<void()> idle) { idle_ = std::move(idle); }

  // A remote station (corvex://): the token this program presents and the
  // PEM file of the authority that signed the station's certificate (empty:
  // the system's). The token is sent only inside TLS and never shown.
  void set_credentials(std::string token, std::string ca_file) {
    token_ = std::move(token);
    ca_file_ = std::move(ca_file);
  }
  // Reads the token from `token_file` (its first line), or from the
  // environment variable CORVEX_TOKEN when no file is given. A file that
  // cannot be read leaves no token, and a connect then says why. A file
  // that others may read (TokenFileWarning) is used all the same, and the
  // events' Notice hears the warning (stderr when no events are set): once
  // in the program's run for each file, however many connections or
  // transactions read it. Set the events first.
  void LoadCredentials(const std::string& token_file, const std::string& ca_file);
  // Why the station refused this program (no TLS it trusts, no token it
  // knows, a role that may not do what was sent); empty when it did not.
  const std::string& not_allowed() const { return not_allowed_; }

  // The SerialPort operations, for QtSerialPort to pass on. `path` is a
  // local socket's path, or a whole corvex://HOST:PORT name.
  bool Open(const std::string& path, std::string& error);
  bool Close();
  bool IsOpen() const { return in_transaction_; }
  bool Write(std::span<const std::uint8_t> bytes);
  std::size_t BytesWaiting();
  Bytes ReadAll();
  // True when the connection broke (the transaction then gets no answers).
  bool DropIfLost();
  // Why the transaction under way lost its line: kStationServiceWentAway
  // once the connection ended under it; empty otherwise.
  const std::string& line_gone() const { return line_gone_; }
  QIODevice& device() { return connection_.io(); }
  // The token this program presents (for a watcher of the same station).
  const std::string& token() const { return token_; }
  const std::string& ca_file() const { return ca_file_; }

  // How long a step of the hello or the status exchange may take.
  static constexpr int kServiceTimeoutMs = 2000;
  // How long a refusal of the connection is taken as the answer without
  // asking again (a long-running client's next try, seconds later, asks).
  static constexpr std::chrono::milliseconds kRefusalKept{2000};
  // The clock that times a kept refusal: the steady clock, unless a test
  // steps one of its own.
  void set_clock(std::function<std::chrono::steady_clock::time_point()> now) {
    now_ = std::move(now);
  }

 private:
  void Send(const wire::ClientMessage& message);
  // Takes what came on the socket into messages; answers go to rx_, notices
  // to the events. False when the connection broke or the service refused.
  bool Pump();
  // Waits up to `ms` for the next message (handled by Pump); false when the
  // connection broke.
  bool WaitForMessage(int ms);
  // Sends `request` and waits for a message of type `reply`.
  // Sends `request` and waits for the service's reply of type `Reply`.
  template <class Reply>
  std::optional<Reply> Ask(const std::string& path, const wire::ClientMessage& request,
                           std::string& error);
  void Disconnect();

  StationConnection connection_;
  std::string token_;
  std::string ca_file_;
  std::string not_allowed_;
  std::string token_problem_;  // why there is no token, when a file was given
  wire::ServiceReader reader_;
  std::string path_;
  std::optional<StationWelcome> welcome_;
  std::string client_name_ = "client";
  bool code_given_ = false;
  TransactionId what_;
  int step_ = 0;
  int steps_ = 0;
  std::chrono::milliseconds wait_limit_{std::chrono::seconds(600)};
  StationEvents* events_ = nullptr;
  const std::atomic<bool>* cancel_flag_ = nullptr;
  std::function<void()> idle_;
  std::function<void()> on_lost_;
  bool loss_told_ = false;  // a loss is on its way to on_lost_
  QMetaObject::Connection local_lost_, tls_lost_;
  std::vector<int> claims_;  // the entries claimed, claimed again after a reconnect
  bool in_transaction_ = false;
  std::string line_gone_;  // the connection ended under the transaction under way
  Bytes rx_;
  // What the last message of a kind said, for Open and Status to look at.
  std::optional<wire::ServiceMessage> last_control_;
  std::string last_holder_;  // the holder the last Queued named
  std::string refusal_;      // the service's Error text, or the stream's fault
  // A refusal of the connection itself, kept for a moment: a command's first
  // look at the service and its transaction's open then hear it once, and the
  // service counts one failure, not two.
  std::string refused_path_;
  std::chrono::steady_clock::time_point refused_at_{};
  std::function<std::chrono::steady_clock::time_point()> now_ = [] {
    return std::chrono::steady_clock::now();
  };
};

// Fills `ledger` with the station service's record for `link`: the items
// it has not confirmed since it restarted are marked so (Send Changes reads
// them back before trusting them); an older service's record is taken as
// it gives it. A record that cannot be had leaves the ledger empty.
void LedgerFromStation(StationClientPort& station, const std::string& path,
                       const LinkSettings& link, EncoderLedger& ledger);

}  // namespace corvex
