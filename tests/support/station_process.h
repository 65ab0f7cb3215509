#pragma once
// The station service corvexd as a child of a test, on a simulator's line,
// with its socket and its log (stderr, one line per event) in the test's
// folder; and a client that speaks the service's wire protocol itself, for
// the tests that play a client that stalls, holds the line or sends garbage.
// The test target defines CORVEXD_PATH (and depends on corvexd).
//
// Needs Qt Core, Qt Network (the local socket, TLS) and POSIX signals.

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bound_port.h"
#include "cli_process.h"
#include "core/link/frame.h"
#include "core/station/station_wire.h"
#include "sim_process.h"

namespace corvex::testing {

inline const QString kCorvexdPath = QStringLiteral(CORVEXD_PATH);

// One service process in `folder`: the socket `folder`/`name`.sock, its
// stderr in `folder`/`name`-N.log.
class StationProcess {
 public:
  explicit StationProcess(QString folder, QString name = "corvexd")
      : folder_(std::move(folder)), name_(std::move(name)) {}
  ~StationProcess() { Stop(); }
  StationProcess(const StationProcess&) = delete;
  StationProcess& operator=(const StationProcess&) = delete;

  // Starts corvexd on the line `line` (a simulator's link) with `args`
  // beside --port and --listen. True once it listens; false when it ended
  // first (its exit code is then ExitCode()).
  bool Start(const QString& line, const QStringList& args = {}) {
    Stop();
    ++runs_;
    log_path_ = folder_ + QString("/%1-%2.log").arg(name_).arg(runs_);
    process_ = std::make_unique<QProcess>();
    if (environment_) process_->setProcessEnvironment(*environment_);
    process_->setStandardErrorFile(log_path_);
    // Read-back verification reads on the line by itself: off unless the
    // test asks for it, so that the frames a test counts are its clients'.
    QStringList given = args;
    if (!given.contains("--verify-every"))
      given << "--verify-every"
            << "0";
    process_->start(kCorvexdPath,
                    QStringList{"--port", line, "--listen", "unix:" + socket()} + given);
    if (!process_->waitForStarted(kHangMs)) return false;
    return WaitForLog("listening at unix:");
  }

  // The environment of the next Start (the test's own until one is set).
  void SetEnvironment(QProcessEnvironment environment) { environment_ = std::move(environment); }

  // SIGTERM and wait: the exit code, -1 when it crashed or was not running.
  int Stop() {
    if (!process_) return -1;
    if (process_->state() != QProcess::NotRunning) {
      process_->terminate();
      if (!process_->waitForFinished(kHangMs)) {
        process_->kill();
        process_->waitForFinished(-1);
      }
    }
    return ExitCode();
  }
  // Waits for an end the service chose itself (a start that failed).
  int WaitForExit() {
    if (process_) process_->waitForFinished(kHangMs);
    return ExitCode();
  }
  int ExitCode() const {
    if (!process_ || process_->state() != QProcess::NotRunning ||
        process_->exitStatus() != QProcess::NormalExit) {
      return -1;
    }
    return process_->exitCode();
  }
  bool running() const { return process_ && process_->state() == QProcess::Running; }
  qint64 pid() const { return process_ ? process_->processId() : 0; }
  void Terminate() {
    if (process_) process_->terminate();
  }

  QString socket() const { return folder_ + "/" + name_ + ".sock"; }
  // What a client gives --port.
  QString port() const { return "unix:" + socket(); }
  std::string Log() const { return ReadFileBytes(log_path_); }

  // Waits until the log holds `count` lines with `text` (or the service
  // ended first, or the hang bound passed): whether it does.
  bool WaitForLog(const std::string& text, int count = 1) const {
    // Waiting for the process both passes the time and notices its end: a
    // service that exited (a start that failed) ends the wait at once
    // rather than at the hang bound.
    WaitUntil([&] { return CountInLog(text) >= count || !running(); },
              [&] { process_->waitForFinished(5); });
    return CountInLog(text) >= count;
  }
  // The port a listener of the service got, from its line "listening at
  // `prefix`PORT" ("tls://127.0.0.1:"): the tests listen at port 0. 0 when
  // the service ended first, or named no port there.
  std::uint16_t BoundPort(const std::string& prefix) const {
    if (!process_) return 0;
    return WaitForBoundPort(
        "listening at " + prefix, [&] { return Log(); },
        [&] {
          process_->waitForFinished(5);
          return running();
        });
  }
  int CountInLog(const std::string& text) const {
    int count = 0;
    for (const std::string& line : LinesOf(Log())) count += line.find(text) != std::string::npos;
    return count;
  }

  // The log's transaction lines ("client · what · result · N frames · T s"),
  // in order.
  std::vector<std::string> Transactions() const {
    std::vector<std::string> lines;
    for (const std::string& line : LinesOf(Log())) {
      if (line.find(" frames · ") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

 private:
  QString folder_;
  QString name_;
  std::unique_ptr<QProcess> process_;
  QString log_path_;
  int runs_ = 0;
  std::optional<QProcessEnvironment> environment_;
};

// "corvex-cli[4711]": how the service names a corvex-cli process.
inline std::string CliLabel(qint64 pid) { return "corvex-cli[" + std::to_string(pid) + "]"; }

// The service's wire as bytes, for the tests that write it by hand: the
// version byte, a message as the protocol lays it out, a message of any type
// and payload, and a text field (its 16-bit length, then its bytes).
inline std::string Version() { return std::string(1, static_cast<char>(kStationProtocolVersion)); }
inline std::string Encoded(const wire::ClientMessage& message) {
  const std::vector<std::uint8_t> bytes = wire::Encode(message);
  return std::string(bytes.begin(), bytes.end());
}
inline std::string Encoded(const wire::ServiceMessage& message) {
  const std::vector<std::uint8_t> bytes = wire::Encode(message);
  return std::string(bytes.begin(), bytes.end());
}
inline std::string Raw(char type, const std::string& payload) {
  std::string bytes(1, type);
  bytes += static_cast<char>(payload.size() >> 8);
  bytes += static_cast<char>(payload.size() & 0xFF);
  return bytes + payload;
}
inline std::string Text(const std::string& text) {
  return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xFF)} +
         text;
}

// A client of the service written with the wire protocol alone, on the
// local socket or across the network over TLS.
class RawStationClient {
 public:
  // Connects to `socket_path`; false when nobody listens.
  bool Connect(const QString& socket_path) {
    local_ = std::make_unique<QLocalSocket>();
    local_->connectToServer(socket_path);
    return local_->waitForConnected(kHangMs);
  }
  // Connects to tls://localhost:`port`, trusting the authority in `ca_file`;
  // false when the handshake did not end well.
  bool ConnectTls(quint16 port, const QString& ca_file) {
    tls_ = std::make_unique<QSslSocket>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(ca_file, QSsl::Pem));
    tls_->setSslConfiguration(tls);
    tls_->connectToHostEncrypted("localhost", port);
    return tls_->waitForEncrypted(kHangMs);
  }
  // The version byte, then Hello with `name` (and `token` across the
  // network).
  void Hello(const std::string& name, bool code_given = false, const std::string& token = {}) {
    SendBytes(std::string(1, static_cast<char>(kStationProtocolVersion)));
    Send(wire::Hello{name, code_given, token});
  }
  void Send(const wire::ClientMessage& message) {
    const std::vector<std::uint8_t> bytes = wire::Encode(message);
    SendBytes(std::string(bytes.begin(), bytes.end()));
  }
  void SendBytes(const std::string& bytes) {
    io().write(bytes.data(), qint64(bytes.size()));
    if (local_) local_->flush();
    if (tls_) tls_->flush();
  }
  // A transaction of `what` (a link check and connect alone unless the test
  // says otherwise).
  void Begin(const TransactionId& what = {TransactionKind::kCheck}) { Send(wire::Begin{what}); }
  void SendFrame(const Bytes& frame) { Send(wire::Frame{frame}); }
  void End() { Send(wire::End{}); }

  // The next message of type `T`, the others passed over; nothing when the
  // connection closed first (or the hang bound passed).
  template <class T>
  std::optional<T> WaitFor() {
    while (std::optional<wire::ServiceMessage> message = Next()) {
      if (T* found = std::get_if<T>(&*message)) return std::move(*found);
    }
    return std::nullopt;
  }
  // The next message from the service; nothing when the connection closed
  // first (or the hang bound passed).
  std::optional<wire::ServiceMessage> Next() {
    const QDeadlineTimer deadline(kHangMs);
    while (!deadline.hasExpired()) {
      if (std::optional<wire::ServiceMessage> message = reader_.Next()) return message;
      if (reader_.failed()) return std::nullopt;
      if (io().bytesAvailable() == 0 && !io().waitForReadyRead(100) && !connected() &&
          io().bytesAvailable() == 0) {
        return std::nullopt;
      }
      const QByteArray data = io().readAll();
      reader_.Feed(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                             static_cast<std::size_t>(data.size())));
    }
    return std::nullopt;
  }
  // Begins a transaction that gets the line at once (nobody holds it) and
  // runs its link check and connect: the line's session is then this
  // client's. False when the service did not grant it.
  bool BeginSession(const TransactionId& what = {TransactionKind::kCheck}) {
    Begin(what);
    if (!WaitFor<wire::Granted>()) return false;
    return Exchange(Bytes{kEnq}) == Bytes{kAck} &&
           Exchange(Frame(Command::kConnect, 0, "%%%%%")) == Bytes{kAck};
  }
  // Sends one frame and gives back the encoder's answer (nothing when the
  // connection closed).
  std::optional<Bytes> Exchange(const Bytes& frame) {
    SendFrame(frame);
    std::optional<wire::Answer> answer = WaitFor<wire::Answer>();
    if (!answer) return std::nullopt;
    return answer->bytes;
  }
  // Every byte the service sends until it closes the connection, read past
  // the protocol (what a client of another version would get).
  std::string ReadUntilClosed() {
    std::string bytes;
    const QDeadlineTimer deadline(kHangMs);
    while (!deadline.hasExpired()) {
      if (io().bytesAvailable() == 0 && !io().waitForReadyRead(100) && !connected() &&
          io().bytesAvailable() == 0) {
        break;
      }
      bytes += io().readAll().toStdString();
    }
    return bytes;
  }
  static Bytes Frame(Command code, std::uint8_t index, std::string_view payload) {
    const MessageBuffer built = BuildFrame(code, index, payload);
    return Bytes(built.view().begin(), built.view().end());
  }
  void Close() {
    if (local_) local_->abort();
    if (tls_) tls_->abort();
  }
  bool connected() const {
    if (local_) return local_->state() == QLocalSocket::ConnectedState;
    return tls_ && tls_->state() == QAbstractSocket::ConnectedState;
  }

 private:
  QIODevice& io() {
    if (local_) return *local_;
    return *tls_;
  }

  std::unique_ptr<QLocalSocket> local_;
  std::unique_ptr<QSslSocket> tls_;
  wire::ServiceReader reader_;
};

}  // namespace corvex::testing
