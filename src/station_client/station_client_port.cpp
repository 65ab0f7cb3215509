/*
 * Speaks to the station service as one client of its line arbiter, over a local socket or TLS, for
 * a program that drives the line through it. Connect sends the version byte and a Hello (with the
 * token only on a remote connection), waits for the Welcome, then sends again every entry claimed
 * so far; Ask and Open send one request each and poll until the awaited reply lands in
 * last_control_. Pump is the single reader: it feeds the wire reader, routes answers, notices and
 * queue reports, and turns errors and refusals into a disconnect with refusal_ set. A transaction
 * runs Open, then Write and ReadAll, then Close, and in_transaction_ gates every step.
 */
#include "station_client/station_client_port.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QByteArray>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "core/link/link_settings_text.h"
#include "core/station/station_tokens.h"

namespace corvex {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Rounds up, so a deadline 0.3 ms away gives 1 ms rather than 0, and a deadline already past gives
// 0 rather than a negative wait.
int MillisecondsUntil(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

// The token files warned about in this run: a fleet's sites that share one,
// and a window that reads it again before each transaction, warn once.
bool FirstWarningFor(const std::string& path) {
  // The set lives for the whole run and is shared by every caller, so the lock keeps callers on
  // different threads from racing; insert's second is true only the first time a path goes in.
  static std::mutex guard;
  static std::set<std::string> warned;
  const std::lock_guard lock(guard);
  return warned.insert(path).second;
}

#ifndef _WIN32
std::string ModeText(mode_t mode) {
  char text[8];
  // Keeps the permission, setuid, setgid and sticky bits as four octal digits: st_mode 0100644
  // gives "0644"; eight bytes hold them and the terminator.
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}
#endif

}  // namespace

std::string TokenFileWarning(const std::string& path) {
#ifdef _WIN32
  // The file's mode bits say nothing of who may read it there.
  (void)path;
  return {};
#else
  struct stat info {};
  // A file that cannot be examined gives no warning.
  if (::stat(path.c_str(), &info) != 0) return {};
  // Whoever owns the file may read it and change who else may.
  if (info.st_uid != ::geteuid()) {
    return "warning: the token file " + path + " belongs to another user (uid " +
           std::to_string(info.st_uid) +
           "), who can read it: keep the token in a file of your own, then chmod 600 it";
  }
  if ((info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
    // Read access for others outranks access for the group: mode 0644 names "other users", mode
    // 0640 "its group".
    const char* who = (info.st_mode & S_IROTH) != 0 ? "other users" : "its group";
    return "warning: the token file " + path + " can be read by " + who + " (mode " +
           ModeText(info.st_mode) + "): chmod 600 " + path;
  }
  return {};
#endif
}

StationClientPort::StationClientPort() {
  // The socket tells of its end as it notices it, perhaps in the middle of
  // a wait of this class: the program hears of it at the event loop's next
  // turn, when no transaction of its own is in the middle of anything.
  const auto lost = [this] {
    // loss_told_ folds the disconnected signals of both sockets, and any repeats, into one queued
    // call until that call has run.
    if (!on_lost_ || loss_told_) return;
    loss_told_ = true;
    // A zero timeout with the local socket as context runs at the loop's next turn, and not at all
    // if that socket is destroyed first.
    QTimer::singleShot(0, &connection_.local(), [this] {
      loss_told_ = false;
      // The port may have connected again in the meantime; only a port still without a connection
      // is reported lost.
      if (on_lost_ && !connection_.Connected()) on_lost_();
    });
  };
  local_lost_ = QObject::connect(&connection_.local(), &QLocalSocket::disconnected,
                                 &connection_.local(), lost);
  tls_lost_ =
      QObject::connect(&connection_.tls(), &QSslSocket::disconnected, &connection_.local(), lost);
}

// The sockets close as they go and must not tell a client port that is
// half gone.
StationClientPort::~StationClientPort() {
  QObject::disconnect(local_lost_);
  QObject::disconnect(tls_lost_);
}

void StationClientPort::Send(const wire::ClientMessage& message) {
  // Every message is flushed as soon as it is written, so each request leaves before the wait for
  // its reply begins.
  const std::vector<std::uint8_t> bytes = wire::Encode(message);
  connection_.io().write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<qint64>(bytes.size()));
  connection_.Flush();
}

void StationClientPort::Disconnect() {
  // Besides the socket, the reader, the Welcome and the transaction flag are reset, so the next
  // Connect starts over with a fresh reader and a new Hello; claims_ is kept.
  connection_.Abort();
  reader_ = wire::ServiceReader();
  welcome_.reset();
  in_transaction_ = false;
  path_.clear();
}

bool StationClientPort::Pump() {
  // Takes only what is already buffered; the waiting is WaitForMessage's.
  if (connection_.io().bytesAvailable() > 0) {
    const QByteArray data = connection_.io().readAll();
    reader_.Feed(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                           static_cast<std::size_t>(data.size())));
  }
  // An answer is kept only inside a transaction and dropped otherwise; a Queued report also
  // records the holder for Open's timeout message; every other message lands in last_control_, the
  // newest replacing the one before.
  while (std::optional<wire::ServiceMessage> message = reader_.Next()) {
    if (const auto* answer = std::get_if<wire::Answer>(&*message)) {
      if (in_transaction_) rx_.insert(rx_.end(), answer->bytes.begin(), answer->bytes.end());
    } else if (const auto* notice = std::get_if<wire::Notice>(&*message)) {
      if (events_ != nullptr) events_->Notice(notice->text);
    } else if (const auto* queued = std::get_if<wire::Queued>(&*message)) {
      if (events_ != nullptr) events_->Waiting(queued->holder, queued->ahead);
      last_holder_ = queued->holder;
    } else if (const auto* error = std::get_if<wire::Error>(&*message)) {
      refusal_ = error->reason;
      Disconnect();
      return false;
    } else if (const auto* refused = std::get_if<wire::NotAllowed>(&*message)) {
      // not_allowed_ is what Connect remembers, so the same path is not tried again until
      // kRefusalKept has passed.
      refusal_ = not_allowed_ = refused->reason;
      Disconnect();
      return false;
    } else {
      last_control_ = std::move(*message);
    }
  }
  if (reader_.failed()) {
    const std::optional<std::uint8_t> theirs = reader_.version();
    // When the service named a protocol version unlike this one, the refusal says so; otherwise it
    // carries the reader's own error.
    refusal_ = theirs && *theirs != kStationProtocolVersion
                   ? wire::VersionRefusal(*theirs, kStationProtocolVersion)
                   : "the station service's answer could not be read: " + reader_.error();
    Disconnect();
    return false;
  }
  // Stays true while bytes remain buffered after the close, so callers drain what arrived before
  // the end.
  return connection_.Connected() || connection_.io().bytesAvailable() > 0;
}

bool StationClientPort::WaitForMessage(int ms) {
  // A closed connection is not waited on; Pump still takes whatever is buffered.
  if (!connection_.Connected()) return Pump();
  if (connection_.io().bytesAvailable() == 0) connection_.io().waitForReadyRead(ms);
  return Pump();
}

void StationClientPort::LoadCredentials(const std::string& token_file, const std::string& ca_file) {
  // The old token and certificate authority file are kept only to tell whether the connection must
  // be made again.
  const std::string token_before = std::move(token_);
  const std::string ca_file_before = ca_file_;
  token_.clear();
  token_problem_.clear();
  refused_path_.clear();
  ca_file_ = ca_file;
  if (token_file.empty()) {
    // Without a token file the environment variable serves; with neither, the token stays empty
    // and Connect refuses any remote path.
    if (const char* token = std::getenv("CORVEX_TOKEN")) token_ = token;
  } else {
    token_ = ReadClientToken(token_file, token_problem_);
    // Whoever else may read the file may use the station as this program
    // does: worth a warning, while the token still serves (a refusal would
    // stop programs that worked before).
    if (const std::string warning = token_.empty() ? std::string() : TokenFileWarning(token_file);
        !warning.empty() && FirstWarningFor(token_file)) {
      if (events_ != nullptr) {
        events_->Notice(warning);
      } else {
        std::fprintf(stderr, "%s\n", warning.c_str());
        std::fflush(stderr);
      }
    }
  }
  // The service gave this connection the old token's role: another token
  // or authority is heard only on a connection of its own, so the next
  // transaction goes out with what is chosen now (a read-only token is
  // read-only from the moment it is chosen).
  if ((token_ != token_before || ca_file_ != ca_file_before) && !in_transaction_) Disconnect();
}

std::optional<StationWelcome> StationClientPort::Connect(const std::string& path,
                                                         std::string& error) {
  // A live connection to the same path that was already welcomed is used again without a new
  // Hello.
  if (welcome_ && path_ == path && connection_.Connected()) {
    return welcome_;
  }
  // A NotAllowed refusal for this path is answered from memory within kRefusalKept, with no new
  // connection.
  if (!not_allowed_.empty() && path == refused_path_ && now_() - refused_at_ < kRefusalKept) {
    error = not_allowed_;
    return std::nullopt;
  }
  Disconnect();
  refusal_.clear();
  not_allowed_.clear();
  refused_path_.clear();
  // Records the path and time only when the failing step set not_allowed_, so plain timeouts are
  // tried again at once.
  const auto refused = [&] {
    if (not_allowed_.empty()) return;
    refused_path_ = path;
    refused_at_ = now_();
  };
  // Only a remote station needs a token; a local socket connects without one.
  if (IsRemoteStationPortName(path) && token_.empty()) {
    error = not_allowed_ = !token_problem_.empty()
                               ? token_problem_
                               : "no token: give --token-file FILE or set CORVEX_TOKEN";
    return std::nullopt;
  }
  if (!connection_.Open(path, ca_file_, kServiceTimeoutMs, error, not_allowed_)) {
    Disconnect();
    refused();
    return std::nullopt;
  }
  path_ = path;
  // The version byte has to precede the first message, so the service can check it before reading
  // the Hello.
  const std::vector<std::uint8_t> version = wire::VersionByte();
  connection_.io().write(reinterpret_cast<const char*>(version.data()),
                         static_cast<qint64>(version.size()));
  wire::Hello hello;
  hello.name = client_name_;
  hello.code_given = code_given_;
  if (connection_.remote()) hello.token = token_;
  Send(hello);
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kServiceTimeoutMs);
  last_control_.reset();
  const auto welcomed = [this] {
    return last_control_ && std::holds_alternative<wire::Welcome>(*last_control_);
  };
  while (!welcomed()) {
    if (!WaitForMessage(MillisecondsUntil(deadline)) || SteadyClock::now() >= deadline) {
      // Pump may have read the Welcome just before the connection ended or the deadline passed, so
      // it is checked once more before failing.
      if (welcomed()) break;
      // A socket's path is named as a port names it; a station across the
      // network by its whole name.
      const std::string where = IsRemoteStationPortName(path) ? path : "unix:" + path;
      error =
          !refusal_.empty() ? refusal_ : "the station service at " + where + " did not say hello";
      Disconnect();
      refused();
      return std::nullopt;
    }
  }
  const wire::Welcome& said = std::get<wire::Welcome>(*last_control_);
  welcome_ = StationWelcome{said.version, said.charset, said.port, said.baud, said.role};
  // Claims are sent again on every new connection, so an entry claimed earlier stays claimed
  // across a reconnect.
  for (const int entry : claims_) Send(wire::Claim{entry});
  return welcome_;
}

template <class Reply>
std::optional<Reply> StationClientPort::Ask(const std::string& path,
                                            const wire::ClientMessage& request,
                                            std::string& error) {
  if (!Connect(path, error)) return std::nullopt;
  // Cleared first, so a reply of the same type left from an earlier request is not taken for this
  // one.
  last_control_.reset();
  Send(request);
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kServiceTimeoutMs);
  const auto replied = [this] {
    return last_control_ && std::holds_alternative<Reply>(*last_control_);
  };
  while (!replied()) {
    const bool alive = WaitForMessage(MillisecondsUntil(deadline));
    if (replied()) break;
    if (!alive || SteadyClock::now() >= deadline) {
      error = !refusal_.empty() ? refusal_ : "the station service did not answer";
      return std::nullopt;
    }
  }
  return std::get<Reply>(*last_control_);
}

std::optional<StationStatus> StationClientPort::Status(const std::string& path,
                                                       std::string& error) {
  const auto reply = Ask<wire::StatusReply>(path, wire::StatusAsked{}, error);
  if (!reply) return std::nullopt;
  return reply->status;
}

std::optional<std::vector<Bytes>> StationClientPort::Ledger(const std::string& path,
                                                            std::string& error) {
  const auto reply = Ask<wire::LedgerReply>(path, wire::LedgerAsked{}, error);
  if (!reply) return std::nullopt;
  return reply->frames;
}

namespace {

// An older service stops at a message type it does not know.
bool IsUnknownType(const std::string& error, char kind) {
  // Formats the kind as two upper-case hex digits, as in "0x0A" for 10, to match the service's
  // error text exactly.
  char type[8];
  std::snprintf(type, sizeof type, "0x%02X", static_cast<unsigned>(kind));
  return error == std::string("unexpected message type ") + type;
}

}  // namespace

bool IsHistoryRefusal(const std::string& error) {
  return IsUnknownType(error, wire::HistoryAsked::kType);
}

bool IsRecordRefusal(const std::string& error) {
  return IsUnknownType(error, wire::RecordAsked::kType);
}

void LedgerFromStation(StationClientPort& station, const std::string& path,
                       const LinkSettings& link, EncoderLedger& ledger) {
  // The record, with each item's confirmed flag, is tried first; any failure falls back to the
  // plain ledger, and if both fail the ledger stays empty.
  ledger.Clear();
  std::string error;
  if (const auto record = station.Record(path, error)) {
    std::vector<Bytes> frames;
    for (const wire::RecordedItem& item : record->items) frames.push_back(item.frame);
    ledger.Restore(link.port, link.charset, frames);
    for (const wire::RecordedItem& item : record->items) {
      const std::optional<ItemKey> key = ItemKeyOf(item.frame);
      // Only items whose frame yields a key and that the service has not confirmed are marked.
      if (key && !item.confirmed) ledger.MarkUnconfirmed(*key);
    }
  } else if (const auto frames = station.Ledger(path, error)) {
    ledger.Restore(link.port, link.charset, *frames);
  }
}

std::optional<wire::RecordReply> StationClientPort::Record(const std::string& path,
                                                           std::string& error) {
  return Ask<wire::RecordReply>(path, wire::RecordAsked{}, error);
}

std::optional<wire::HistoryReply> StationClientPort::History(const std::string& path,
                                                             const wire::HistoryAsked& asked,
                                                             std::string& error) {
  return Ask<wire::HistoryReply>(path, asked, error);
}

std::optional<Bytes> StationClientPort::Entry(const std::string& path, int entry,
                                              std::string& error) {
  const auto reply = Ask<wire::EntryHeld>(path, wire::EntryAsked{entry}, error);
  if (!reply) return std::nullopt;
  return reply->frame;
}

bool StationClientPort::Claim(const std::string& path, int entry, std::string& error) {
  // The claim is remembered, without duplicates, even when connecting fails, so the next
  // connection sends it.
  if (std::find(claims_.begin(), claims_.end(), entry) == claims_.end()) claims_.push_back(entry);
  if (!Connect(path, error)) return false;
  Send(wire::Claim{entry});
  // True only if the connection is still up after the claim went out.
  return connection_.Connected();
}

bool StationClientPort::Open(const std::string& path, std::string& error) {
  // A transaction still open is ended first, so each Begin stands alone.
  if (in_transaction_) (void)Close();
  line_gone_.clear();
  if (!Connect(path, error)) return false;
  rx_.clear();
  last_control_.reset();
  last_holder_.clear();
  Send(wire::Begin{what_, step_, steps_});
  const auto start = SteadyClock::now();
  const auto deadline = start + wait_limit_;
  for (;;) {
    // Waits in slices of at most 100 ms, so idle_ runs and the cancel flag is looked at about ten
    // times a second while queued.
    const bool alive = WaitForMessage(std::min(100, MillisecondsUntil(deadline)));
    if (idle_) idle_();
    if (last_control_ && std::holds_alternative<wire::Granted>(*last_control_)) {
      in_transaction_ = true;
      return true;
    }
    if (last_control_ && std::holds_alternative<wire::LineDown>(*last_control_)) {
      // The connection stays open after LineDown: the line is down, not the service.
      error = std::get<wire::LineDown>(*last_control_).reason;
      return false;
    }
    if (!alive) {
      error = !refusal_.empty() ? refusal_ : "the station service closed the connection";
      Disconnect();
      return false;
    }
    if (cancel_flag_ != nullptr && cancel_flag_->load(std::memory_order_relaxed)) {
      // Leaving the connection leaves the queue.
      Disconnect();
      error = "stopped while waiting for the line";
      return false;
    }
    if (SteadyClock::now() >= deadline) {
      Disconnect();
      // duration_cast truncates: a wait_limit_ of 90.5 s is reported as "gave up after 90 s
      // waiting for the line".
      const auto waited = std::chrono::duration_cast<std::chrono::seconds>(wait_limit_).count();
      error = "gave up after " + std::to_string(waited) + " s waiting for the line" +
              (last_holder_.empty() ? std::string() : ": " + last_holder_ + " is sending");
      return false;
    }
  }
}

bool StationClientPort::Close() {
  // End is sent only for an open transaction on a live connection, marked cancelled when the
  // cancel flag is set; the local state is cleared either way, and the result is always true.
  if (in_transaction_ && connection_.Connected()) {
    // The service logs a transaction cancelled here as cancelled.
    const bool cancelled = cancel_flag_ != nullptr && cancel_flag_->load(std::memory_order_relaxed);
    Send(wire::End{cancelled ? StationEnding::kCancelled : StationEnding::kDone});
  }
  in_transaction_ = false;
  line_gone_.clear();
  rx_.clear();
  return true;
}

bool StationClientPort::Write(std::span<const std::uint8_t> bytes) {
  // Frames outside a transaction, or after the connection ended, are refused with false.
  if (!in_transaction_ || !connection_.Connected()) return false;
  Send(wire::Frame{Bytes(bytes.begin(), bytes.end())});
  return true;
}

std::size_t StationClientPort::BytesWaiting() {
  (void)Pump();
  // A connection that ended is noticed here too, not only when a pump's
  // wait on the socket comes back empty: a closed socket is not waited on.
  (void)DropIfLost();
  return rx_.size();
}

Bytes StationClientPort::ReadAll() {
  (void)Pump();
  Bytes out;
  // Hands over every byte received so far and leaves rx_ empty for the next read.
  out.swap(rx_);
  return out;
}

bool StationClientPort::DropIfLost() {
  if (!in_transaction_) return false;
  // The loss counts only once the buffered bytes are read, and only the first detection returns
  // true, since in_transaction_ is cleared then.
  if (connection_.Connected() || connection_.io().bytesAvailable() > 0) return false;
  // Whatever came before the end is still taken (rx_); nothing more will.
  in_transaction_ = false;
  line_gone_ = kStationServiceWentAway;
  return true;
}

}  // namespace corvex
