/*
 * Presents the station service's line as a port. Connect opens a connection, writes a version byte
 * and a hello, and waits for the welcome. Open then sends a begin and waits, possibly in the
 * service's queue, until the line is granted; while in_transaction_ is set, Write and ReadAll
 * carry frames and answers as messages. Pump is where all incoming bytes are decoded: answers
 * collect in rx_, notices and queue places go to events_, errors and not-allowed replies
 * disconnect, and any other message replaces last_control_, which the waiting loops poll. Claims
 * are remembered and sent again on every new connection.
 */
#include "serial/station_client_port.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>

#include "core/link/link_settings_text.h"
#include "core/link/station_tokens.h"

namespace corvex {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Rounds up, so a deadline 1.2 ms away gives 2 rather than 1, and a deadline already passed gives
// 0 instead of a negative wait.
int MillisecondsUntil(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

}  // namespace

StationClientPort::StationClientPort() = default;

// The message is written and flushed at once rather than left buffered until the event loop runs.
void StationClientPort::Send(const StationMessage& message) {
  const std::vector<std::uint8_t> bytes = EncodeStationMessage(message);
  connection_.io().write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<qint64>(bytes.size()));
  connection_.Flush();
}

// A fresh reader drops any half-decoded message from the old connection. refusal_, not_allowed_
// and claims_ are kept, because callers read the refusal after this returns.
void StationClientPort::Disconnect() {
  connection_.Abort();
  reader_ = StationMessageReader(false);
  welcome_.reset();
  in_transaction_ = false;
  path_.clear();
}

// Returns false after an error, a not-allowed reply or undecodable input. Otherwise it returns
// whether the connection is still up or bytes are still waiting to be read.
bool StationClientPort::Pump() {
  if (connection_.io().bytesAvailable() > 0) {
    const QByteArray data = connection_.io().readAll();
    reader_.Feed(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                           static_cast<std::size_t>(data.size())));
  }
  while (std::optional<StationMessage> message = reader_.Next()) {
    switch (message->type) {
      case StationMessageType::kAnswer:
        // Answers arriving outside a transaction are dropped, so a late answer after Close never
        // shows up in the next transaction's rx_.
        if (in_transaction_) rx_.insert(rx_.end(), message->bytes.begin(), message->bytes.end());
        break;
      case StationMessageType::kNotice:
        if (events_ != nullptr) events_->Notice(message->text);
        break;
      case StationMessageType::kQueued:
        if (events_ != nullptr) events_->Waiting(message->name, message->ahead);
        // The latest holder named in a queue report appears in Open's time-out text.
        last_holder_ = message->name;
        break;
      case StationMessageType::kError:
        refusal_ = message->text;
        Disconnect();
        return false;
      case StationMessageType::kNotAllowed:
        // not_allowed_ is set as well; Connect's refused lambda ties it to the path so repeated
        // connects fail at once.
        refusal_ = not_allowed_ = message->text;
        Disconnect();
        return false;
      default:
        // Welcome, granted, line-down and the replies all land here. Only the newest is kept, so
        // every waiting loop checks last_control_ after each pump.
        last_control_ = std::move(*message);
        break;
    }
  }
  // This is checked after the loop, so messages decoded before the bad bytes have already been
  // handled.
  if (reader_.failed()) {
    refusal_ = "the station service's answer could not be read: " + reader_.error();
    Disconnect();
    return false;
  }
  return connection_.Connected() || connection_.io().bytesAvailable() > 0;
}

// Blocks only when nothing is buffered yet. On a closed connection it still pumps, so bytes that
// arrived before the close are decoded.
bool StationClientPort::WaitForMessage(int ms) {
  if (!connection_.Connected()) return Pump();
  if (connection_.io().bytesAvailable() == 0) connection_.io().waitForReadyRead(ms);
  return Pump();
}

// An empty token_file falls back to the CORVEX_TOKEN environment variable; a file that cannot be
// read leaves token_ as ReadClientToken returns it and its reason in token_problem_. Clearing
// refused_path_ lets the next Connect retry a path refused under the old credentials.
void StationClientPort::LoadCredentials(const std::string& token_file, const std::string& ca_file) {
  const std::string token_before = std::move(token_);
  const std::string ca_file_before = ca_file_;
  token_.clear();
  token_problem_.clear();
  refused_path_.clear();
  ca_file_ = ca_file;
  if (token_file.empty()) {
    if (const char* token = std::getenv("CORVEX_TOKEN")) token_ = token;
  } else {
    token_ = ReadClientToken(token_file, token_problem_);
  }
  // The service gave this connection the old token's role: another token
  // or authority is heard only on a connection of its own, so the next
  // transaction goes out with what is chosen now (a read-only token is
  // read-only from the moment it is chosen).
  if ((token_ != token_before || ca_file_ != ca_file_before) && !in_transaction_) Disconnect();
}

std::optional<StationWelcome> StationClientPort::Connect(const std::string& path,
                                                         std::string& error) {
  // An established connection to the same path is reused, so its hello is not repeated for each
  // transaction.
  if (welcome_ && path_ == path && connection_.Connected()) {
    return welcome_;
  }
  // A path refused as not allowed within kRefusalKept fails at once with the same text, without
  // contacting the service.
  if (!not_allowed_.empty() && path == refused_path_ &&
      SteadyClock::now() - refused_at_ < kRefusalKept) {
    error = not_allowed_;
    return std::nullopt;
  }
  Disconnect();
  refusal_.clear();
  not_allowed_.clear();
  refused_path_.clear();
  // Records the path and time only when this attempt produced a not-allowed text; the clearing
  // above ensures that no earlier refusal counts.
  const auto refused = [&] {
    if (not_allowed_.empty()) return;
    refused_path_ = path;
    refused_at_ = SteadyClock::now();
  };
  // A remote name without a token fails before any connection is made, preferring the token file's
  // own problem as the reason.
  if (IsRemoteStationPortName(path) && token_.empty()) {
    error = not_allowed_ = !token_problem_.empty()
                               ? token_problem_
                               : "no token: give --token-file FILE or set CORVEX_TOKEN";
    return std::nullopt;
  }
  // connection_.Open may fill not_allowed_ itself, for example when the remote end rejects the
  // connection.
  if (!connection_.Open(path, ca_file_, kServiceTimeoutMs, error, not_allowed_)) {
    Disconnect();
    refused();
    return std::nullopt;
  }
  path_ = path;
  // The protocol version goes out as one raw byte ahead of the first encoded message.
  const char version = static_cast<char>(kStationProtocolVersion);
  connection_.io().write(&version, 1);
  StationMessage hello;
  hello.type = StationMessageType::kHello;
  hello.name = client_name_;
  hello.flag = code_given_ ? 1 : 0;
  // The token is sent only over a remote connection.
  if (connection_.remote()) hello.token = token_;
  Send(hello);
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kServiceTimeoutMs);
  last_control_.reset();
  while (!last_control_ || last_control_->type != StationMessageType::kWelcome) {
    if (!WaitForMessage(MillisecondsUntil(deadline)) || SteadyClock::now() >= deadline) {
      error = !refusal_.empty() ? refusal_
                                : "the station service at unix:" + path + " did not say hello";
      // A welcome decoded in the same pump that met the deadline is still accepted.
      if (last_control_ && last_control_->type == StationMessageType::kWelcome) break;
      Disconnect();
      refused();
      return std::nullopt;
    }
  }
  StationWelcome welcome;
  welcome.version = last_control_->text;
  // A flag of 1 selects the RDS charset; any other value selects Windows-1252.
  welcome.charset = last_control_->flag == 1 ? WireCharset::kRds : WireCharset::kWindows1252;
  welcome.port = last_control_->port;
  welcome.baud = last_control_->baud;
  // A role number above kMonitor falls back to kMonitor, the last listed role.
  welcome.role = last_control_->role <= static_cast<std::uint8_t>(StationClientRole::kMonitor)
                     ? static_cast<StationClientRole>(last_control_->role)
                     : StationClientRole::kMonitor;
  welcome_ = welcome;
  // Claims made on an earlier connection are repeated here, so a reconnect keeps them.
  for (const int entry : claims_) {
    StationMessage claim = MessageOf(StationMessageType::kClaim);
    claim.flag = static_cast<std::uint8_t>(entry);
    Send(claim);
  }
  return welcome_;
}

std::optional<StationMessage> StationClientPort::Ask(const std::string& path,
                                                     StationMessageType request,
                                                     StationMessageType reply, std::string& error) {
  if (!Connect(path, error)) return std::nullopt;
  // Clearing last_control_ before sending keeps an earlier reply of the same type from answering
  // this request.
  last_control_.reset();
  Send(MessageOf(request));
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kServiceTimeoutMs);
  while (!last_control_ || last_control_->type != reply) {
    const bool alive = WaitForMessage(MillisecondsUntil(deadline));
    // The reply is checked before the liveness result, so a reply that arrives together with the
    // service closing still counts.
    if (last_control_ && last_control_->type == reply) break;
    if (!alive || SteadyClock::now() >= deadline) {
      error = !refusal_.empty() ? refusal_ : "the station service did not answer";
      return std::nullopt;
    }
  }
  return last_control_;
}

std::optional<std::string> StationClientPort::Status(const std::string& path, std::string& error) {
  const auto reply =
      Ask(path, StationMessageType::kStatus, StationMessageType::kStatusReply, error);
  if (!reply) return std::nullopt;
  return reply->text;
}

std::optional<std::vector<Bytes>> StationClientPort::Ledger(const std::string& path,
                                                            std::string& error) {
  const auto reply =
      Ask(path, StationMessageType::kLedgerRequest, StationMessageType::kLedger, error);
  if (!reply) return std::nullopt;
  // SplitFrames gives nothing when the ledger bytes cannot be cut into frames.
  auto frames = SplitFrames(reply->bytes);
  if (!frames) {
    error = "the station service's ledger could not be read";
    return std::nullopt;
  }
  return std::move(*frames);
}

bool StationClientPort::Claim(const std::string& path, int entry, std::string& error) {
  // An entry is recorded once, even if the connect below fails, so the next successful Connect
  // sends it.
  if (std::find(claims_.begin(), claims_.end(), entry) == claims_.end()) claims_.push_back(entry);
  if (!Connect(path, error)) return false;
  StationMessage claim = MessageOf(StationMessageType::kClaim);
  claim.flag = static_cast<std::uint8_t>(entry);
  Send(claim);
  return connection_.Connected();
}

bool StationClientPort::Open(const std::string& path, std::string& error) {
  // A transaction still open is ended first, so the service sees its end before the new begin.
  if (in_transaction_) (void)Close();
  if (!Connect(path, error)) return false;
  StationMessage begin;
  begin.type = StationMessageType::kBegin;
  begin.flag = static_cast<std::uint8_t>(kind_);
  begin.text = what_;
  // Answers, control messages and the holder name from before this begin are cleared, so none of
  // them can pass for this transaction's grant.
  rx_.clear();
  last_control_.reset();
  last_holder_.clear();
  Send(begin);
  const auto start = SteadyClock::now();
  const auto deadline = start + wait_limit_;
  for (;;) {
    // Each wait lasts at most 100 ms, so idle_ runs and the cancel flag is checked about ten times
    // a second while queued.
    const bool alive = WaitForMessage(std::min(100, MillisecondsUntil(deadline)));
    if (idle_) idle_();
    if (last_control_ && last_control_->type == StationMessageType::kGranted) {
      in_transaction_ = true;
      return true;
    }
    // The connection is kept, because only the line is down; the service's text becomes the error.
    if (last_control_ && last_control_->type == StationMessageType::kLineDown) {
      error = last_control_->text;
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
      // Whole seconds are shown, truncated: a wait_limit_ of 1500 ms reads "gave up after 1 s
      // waiting for the line".
      const auto waited = std::chrono::duration_cast<std::chrono::seconds>(wait_limit_).count();
      error = "gave up after " + std::to_string(waited) + " s waiting for the line" +
              (last_holder_.empty() ? std::string() : ": " + last_holder_ + " is sending");
      return false;
    }
  }
}

// Always succeeds. The connection stays open for the next transaction; only the end message,
// marked cancelled or done, closes this one.
bool StationClientPort::Close() {
  if (in_transaction_ && connection_.Connected()) {
    StationMessage end;
    end.type = StationMessageType::kEnd;
    // The service logs a transaction cancelled here as cancelled.
    const bool cancelled = cancel_flag_ != nullptr && cancel_flag_->load(std::memory_order_relaxed);
    end.flag =
        static_cast<std::uint8_t>(cancelled ? StationEnding::kCancelled : StationEnding::kDone);
    Send(end);
  }
  in_transaction_ = false;
  rx_.clear();
  return true;
}

// Each frame travels as one kFrame message. True means it was handed to the connection, not that
// the device answered.
bool StationClientPort::Write(std::span<const std::uint8_t> bytes) {
  if (!in_transaction_ || !connection_.Connected()) return false;
  StationMessage frame;
  frame.type = StationMessageType::kFrame;
  frame.bytes.assign(bytes.begin(), bytes.end());
  Send(frame);
  return true;
}

// Pumps first, so answers that arrived since the last call are counted.
std::size_t StationClientPort::BytesWaiting() {
  (void)Pump();
  return rx_.size();
}

Bytes StationClientPort::ReadAll() {
  (void)Pump();
  Bytes out;
  // Swapping hands over the answers and leaves rx_ empty for the next ones.
  out.swap(rx_);
  return out;
}

// Reports a loss only while a transaction is open and only once: the flag is cleared here. Unread
// bytes keep the port from counting as lost until they are read.
bool StationClientPort::DropIfLost() {
  if (!in_transaction_) return false;
  if (connection_.Connected() || connection_.io().bytesAvailable() > 0) return false;
  in_transaction_ = false;
  return true;
}

}  // namespace corvex
