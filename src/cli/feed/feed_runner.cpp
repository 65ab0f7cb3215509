#include "cli/feed/feed_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>

#include "cli/common/exit_codes.h"
#include "cli/common/failure_reason.h"
#include "cli/common/stop_signals.h"
#include "cli/feed/feed_http.h"
#include "cli/feed/feed_poll.h"
#include "cli/feed/feed_rules.h"
#include "cli/feed/feed_schedule.h"
#include "cli/feed/feed_text.h"
#include "core/charset/charset.h"
#include "core/link/link_settings_text.h"
#include "core/operations/encoder_ledger.h"
#include "core/operations/transactions.h"
#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"
#include "core/station/station_tokens.h"

namespace corvex::cli {

namespace {

// Idle TCP clients beyond this many make room for a new one, oldest first.
constexpr std::size_t kMaxTcpClients = 8;

struct Endpoint {
  QHostAddress address;
  quint16 port = 0;
};

// "HOST:PORT", "[V6]:PORT" or "PORT" (then 127.0.0.1). Every endpoint is one
// the feed listens at: port 0 takes a free port of the system's choice.
std::optional<Endpoint> ParseEndpoint(const std::string& text) {
  const QString value = QString::fromStdString(text);
  QString host = QStringLiteral("127.0.0.1");
  QString port = value;
  const qsizetype colon = value.lastIndexOf(':');
  if (colon >= 0) {
    host = value.left(colon);
    port = value.mid(colon + 1);
    if (host.startsWith('[') && host.endsWith(']')) host = host.mid(1, host.size() - 2);
  }
  bool ok = false;
  const uint number = port.toUInt(&ok);
  QHostAddress address;
  if (!ok || number > 65535 || !address.setAddress(host)) return std::nullopt;
  return Endpoint{address, static_cast<quint16>(number)};
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A text for the log: a message may be 64 KiB long, a log line should not.
std::string Clipped(const std::string& text) {
  constexpr std::size_t kShown = 120;
  if (text.size() <= kShown) return text;
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8
  return text.substr(0, cut) + "...";
}

class Feed {
 public:
  Feed(const FeedOptions& options, Session& session, Ports& ports, StationClientPort* station)
      : options_(options),
        session_(session),
        ports_(ports),
        station_(station),
        schedule_(Settings(options, session.link.charset), 0.0) {
    clock_.start();
    wake_.setSingleShot(true);
    QObject::connect(&wake_, &QTimer::timeout, [this] { Pump(); });
    reconnect_.setSingleShot(true);
    QObject::connect(&reconnect_, &QTimer::timeout, [this] { Reconnect(); });
  }

  // kExitOk, or the exit status of an input that cannot be set up.
  int Setup() {
    const int status = SetupInputs();
    if (status != kExitOk) return status;
    if (station_ != nullptr) {
      station_->set_on_lost([this] { ServiceLost(); });
      // The claim needs the service now; one that is not there yet gets it
      // as soon as the service is there.
      std::string error;
      if (!station_->Claim(StationAddressOf(session_.link.port), options_.entry, error)) {
        Log("the station service is not there yet (" + error + "); the entry is claimed later",
            true);
        TryAgainLater();
      }
    }
    Reschedule();
    return kExitOk;
  }

  int SetupInputs() {
    for (const std::string& pattern : options_.ignore) {
      QRegularExpression re(QString::fromStdString(pattern));
      if (!re.isValid()) return Fail("--ignore: not a regular expression: " + pattern);
      ignore_.push_back(std::move(re));
    }
    if (!options_.rules_file.empty()) {
      std::string error;
      rules_ = feed::TextRules::Load(options_.rules_file, error);
      if (!rules_) return Fail("--rules: " + error);
    }
    for (const std::string& path : options_.files) WatchFile(path);
    for (const std::string& address : options_.udp) {
      if (const int status = ListenUdp(address); status != kExitOk) return status;
    }
    for (const std::string& address : options_.tcp) {
      if (const int status = ListenTcp(address); status != kExitOk) return status;
    }
    if (!options_.http.empty()) {
      if (const int status = ListenHttp(); status != kExitOk) return status;
    }
    if (!options_.poll.empty()) {
      if (const int status = StartPolls(); status != kExitOk) return status;
    }
    if (options_.stdin_input) WatchStdin();
    return kExitOk;
  }

  void Pump() {
    while (!stopping_) {
      const std::optional<std::string> text = schedule_.Due(Now());
      if (!text) break;
      Send(*text);
    }
    Reschedule();
    if (stdin_ended_ && OnlyStdin() && !schedule_.pending()) QCoreApplication::quit();
  }

  // Connections still open at the end are closed without a word: a socket
  // that says it disconnected while the feed is going away must find
  // nothing to call.
  ~Feed() {
    if (station_ != nullptr) station_->set_on_lost({});
    for (QTcpSocket* socket : clients_) QObject::disconnect(socket, nullptr, nullptr, nullptr);
    clients_.clear();
    tcp_.clear();
    polls_.clear();
  }
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;

  void Stop() {
    stopping_ = true;
    reconnect_.stop();
  }

  // --- the station service ------------------------------------------------

  // The service went away between two sends (it stopped, restarted, or the
  // network dropped): the claim went with the connection, and until it is
  // made again another program's write of the entry would go on air. The
  // feed connects again at once and then with a growing wait.
  void ServiceLost() {
    if (stopping_ || reconnect_.isActive()) return;
    Log("the station service closed the connection; connecting again", true);
    reconnect_wait_ = 0;
    reconnect_.start(0);
  }

  void Reconnect() {
    if (stopping_) return;
    std::string error;
    if (!station_->Claim(StationAddressOf(session_.link.port), options_.entry, error)) {
      TryAgainLater();
      return;
    }
    reconnect_wait_ = 0;
    Log("claimed Radiotext entry " + std::to_string(options_.entry + 1) +
        " at the station service again");
    // What the service knows of the entry now decides whether the feed's
    // text is on air: a service that started anew knows nothing, and the
    // text goes out again.
    if (const std::optional<std::string>& latest = schedule_.latest()) {
      AskWhatTheEncoderHolds(*latest);
    }
    QTimer::singleShot(0, [this] { Pump(); });
  }

  void TryAgainLater() {
    if (stopping_) return;
    reconnect_wait_ = reconnect_wait_ <= 0 ? kFirstReconnectWait
                                           : std::min(reconnect_wait_ * 2, kLastReconnectWait);
    reconnect_.start(static_cast<int>(reconnect_wait_ * 1000));
  }

 private:
  static feed::ScheduleSettings Settings(const FeedOptions& options, WireCharset charset) {
    feed::ScheduleSettings settings;
    settings.min_interval = options.min_interval;
    if (options.stale_after > 0) {
      settings.fallback = feed::ToEntryText(options.fallback, charset);
      settings.stale_after = options.stale_after;
    }
    return settings;
  }

  int Fail(const std::string& why, int status = kExitFeedInput) {
    std::fprintf(stderr, "corvex-cli: %s\n", why.c_str());
    return status;
  }
  int CannotListen(const char* kind, const Endpoint& at, const std::string& reason) {
    return Fail(std::string("cannot listen on ") + kind + " " + Shown(at) + ": " + reason,
                kExitPortFailed);
  }
  // The few words of a listener's failure, as the HTTP listener says them.
  static std::string ReasonOf(QAbstractSocket::SocketError error, const QString& text) {
    switch (error) {
      case QAbstractSocket::AddressInUseError:
        return "address in use";
      case QAbstractSocket::SocketAddressNotAvailableError:
        return "address not available";
      case QAbstractSocket::SocketAccessError:
        return "permission denied";
      default:
        return text.toStdString();
    }
  }

  double Now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }
  bool OnlyStdin() const {
    return options_.files.empty() && options_.udp.empty() && options_.tcp.empty() &&
           options_.http.empty() && options_.poll.empty();
  }

  void Log(const std::string& line, bool failure = false) {
    if (options_.quiet && !failure) return;
    Stamped(line);
  }
  // "listening on KIND ADDRESS:PORT" with the port bound. Where the system
  // chose it (port 0 asked) the line is the only place that names it, so
  // --quiet keeps that one.
  void LogListening(const std::string& kind, const Endpoint& asked, quint16 bound) {
    if (options_.quiet && asked.port != 0) return;
    Stamped("listening on " + kind + " " + Shown(Endpoint{asked.address, bound}));
  }
  static void Stamped(const std::string& line) {
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    std::fprintf(stderr, "%s %s\n", stamp.c_str(), line.c_str());
    std::fflush(stderr);
  }

  void Reschedule() {
    const std::optional<double> wake = schedule_.NextWake();
    if (!wake) {
      wake_.stop();
      return;
    }
    const double wait = std::max(0.0, *wake - Now());
    wake_.start(static_cast<int>(std::ceil(wait * 1000.0)));
  }

  // One message from any input. The send waits for a zero timer, so that a
  // burst read at once leaves only its latest text to send.
  void Offer(std::string_view raw, const char* source) {
    // The message as it came, so that what the playout system sent can be
    // told from what the rules and the template made of it.
    Log("received " + Quoted(Clipped(feed::CleanText(raw.substr(0, 1024)))) + " from " + source);
    feed::Message message = feed::ParseMessage(raw);
    if (!message.valid) {
      Log(std::string("ignored a message from ") + source + ": not a valid JSON object");
      return;
    }
    if (rules_) {
      std::string dropped_by;
      if (!rules_->Apply(message, dropped_by)) {
        Log("ignored " + Quoted(Clipped(message.fields["line"])) + " (" + dropped_by + ")");
        return;
      }
    }
    const std::string rendered = feed::RenderTemplate(options_.tmpl, message.fields);
    // --ignore looks at the text and at the whole message, so that a key
    // ("type=advert") can mark what to skip as well as the words.
    if (!ignore_.empty()) {
      const QString text = QString::fromStdString(rendered);
      const QString whole = QString::fromStdString(feed::CleanText(raw));
      for (const QRegularExpression& re : ignore_) {
        if (re.match(text).hasMatch() || re.match(whole).hasMatch()) {
          Log("ignored " + Quoted(Clipped(rendered)) + " (--ignore)");
          return;
        }
      }
    }
    const std::string text =
        feed::ToEntryText(rendered, session_.link.charset, rules_ ? rules_->suffix() : "");
    if (text.empty()) {
      Log(std::string("ignored an empty message from ") + source);
      return;
    }
    if (station_ != nullptr) AskWhatTheEncoderHolds(text);
    if (schedule_.Offer(text, Now()) == feed::Offered::kUnchanged) {
      Log("unchanged " + Quoted(Shown(text)));
    }
    QTimer::singleShot(0, [this] { Pump(); });
  }

  // Through a station service the encoder's entry may have been written by
  // another program since the feed's last send (or the feed's text kept
  // there against it): the service's record decides whether `text` is on
  // air, not the feed's memory. A service that cannot be asked leaves the
  // memory as it is.
  void AskWhatTheEncoderHolds(const std::string& text) {
    std::string error;
    const std::optional<Bytes> held =
        station_->Entry(StationAddressOf(session_.link.port), options_.entry, error);
    if (!held) return;
    // The frame the feed's send of `text` would write, as its command builds it.
    const std::optional<MessageBuffer> wanted = EncodeRadioTextEntry(
        options_.entry, TimeDigits(std::to_string(options_.time)),
        ToWire(std::string_view(text).substr(0, kRadioTextWidth), session_.link.charset));
    if (!wanted) return;
    const bool on_air =
        std::equal(held->begin(), held->end(), wanted->view().begin(), wanted->view().end());
    schedule_.EncoderHolds(on_air ? std::optional<std::string>(text) : std::nullopt);
  }

  static std::string Shown(const std::string& text) { return Windows1252ToUtf8(text); }
  // As the option takes it: an IPv6 address in brackets, so that its port
  // stands apart ("[::1]:5005").
  static std::string Shown(const Endpoint& at) {
    const std::string host = at.address.toString().toStdString();
    const bool v6 = at.address.protocol() == QAbstractSocket::IPv6Protocol;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(at.port);
  }

  void Send(const std::string& text) {
    RadioTextGrid& grid = session_.config.radiotext.grid;
    const int row = options_.entry + 1;
    grid.At(row, Col(RadioTextColumn::kTime)) = TimeDigits(std::to_string(options_.time));
    grid.At(row, Col(RadioTextColumn::kText)) = text;
    // Through a station service the entry is the feed's own (claimed): its
    // one write goes between two frames of whatever holds the line, as a
    // live switch does, instead of waiting for another client's whole step.
    if (station_ != nullptr) {
      station_->set_transaction({TransactionKind::kFeedEntry, options_.entry});
    }
    TransactionResult result = SendOneRadioTextEntry(ports_, session_, options_.entry);
    // --ps-page: the same text scrolls through the PS page, one character a
    // segment, as the Scrolling Text generator fills it; the text counts as
    // sent only when both went out, so a failure retries both. The page is
    // no live write: it waits its turn.
    if (result && options_.ps_page >= 0) {
      if (station_ != nullptr) {
        station_->set_transaction({TransactionKind::kFeedPsPage, options_.ps_page});
      }
      FillPsPage(session_.config, options_.ps_page, text, /*step=*/1);
      result = SendPSN(ports_, session_, options_.ps_page);
    }
    if (result) {
      const bool fallback = schedule_.fallback_due();
      schedule_.Sent(text, Now());
      std::string where = " to entry " + std::to_string(row);
      if (options_.ps_page >= 0) where += " and PS page " + std::to_string(options_.ps_page + 1);
      Log(std::string(fallback ? "sent (fallback) " : "sent ") + Quoted(Shown(text)) + where);
      return;
    }
    const double wait = schedule_.Failed(Now());
    Log("failed to send " + Quoted(Shown(text)) + ": " + FailureSummary(result, session_.link),
        true);
    char retry[64];
    std::snprintf(retry, sizeof retry, "retry in %g s", wait);
    Log(retry, true);
  }

  // --- inputs ---------------------------------------------------------------

  void WatchFile(const std::string& path) {
    auto watched = std::make_unique<WatchedFile>();
    WatchedFile* file = watched.get();
    file->path = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    file->quiet.setSingleShot(true);
    QObject::connect(&file->quiet, &QTimer::timeout, [this, file] { ReadFile(*file); });
    // The folder's events come for every file in it: only a change of this
    // file (written, replaced, gone, back) restarts the quiet time.
    const auto changed = [this, file] {
      Rewatch(*file);
      if (StampOf(file->path) != file->stamp) file->quiet.start(options_.quiet_ms);
    };
    QObject::connect(&file->watcher, &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(&file->watcher, &QFileSystemWatcher::directoryChanged, changed);
    file->watcher.addPath(QFileInfo(file->path).absolutePath());
    Rewatch(*file);
    Log("watching " + file->path.toStdString());
    files_.push_back(std::move(watched));
    ReadFile(*file);  // the encoder may hold an older text
  }

  // What tells a changed file from an untouched one without reading it.
  struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  static Stamp StampOf(const QString& path) {
    struct stat info {};
    if (::stat(path.toLocal8Bit().constData(), &info) != 0) return {};
    const auto ns = [](const timespec& t) {
      return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return {true, info.st_dev, info.st_ino, info.st_size, ns(info.st_mtim), ns(info.st_ctim)};
  }

  struct WatchedFile {
    Stamp stamp;
    QString path;
    QFileSystemWatcher watcher;
    QTimer quiet;
    bool missing_logged = false;
  };

  // A replaced file is a new inode: the watch follows the name.
  static void Rewatch(WatchedFile& file) {
    if (QFile::exists(file.path) && !file.watcher.files().contains(file.path)) {
      file.watcher.addPath(file.path);
    }
  }

  void ReadFile(WatchedFile& file) {
    file.stamp = StampOf(file.path);
    QFile in(file.path);
    if (!in.open(QIODevice::ReadOnly)) {
      if (!file.missing_logged) Log("cannot read " + file.path.toStdString() + "; waiting for it");
      file.missing_logged = true;
      return;
    }
    file.missing_logged = false;
    const QByteArray bytes = in.read(static_cast<qint64>(feed::kMaxMessageBytes));
    Offer(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), "file");
  }

  int ListenUdp(const std::string& address) {
    const std::optional<Endpoint> at = ParseEndpoint(address);
    if (!at) return Fail("--udp must be HOST:PORT or PORT: " + address);
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(at->address, at->port)) {
      return CannotListen("udp", *at, ReasonOf(socket->error(), socket->errorString()));
    }
    LogListening("udp", *at, socket->localPort());
    QUdpSocket* s = socket.get();
    QObject::connect(s, &QUdpSocket::readyRead, [this, s] {
      while (s->hasPendingDatagrams()) {
        const QNetworkDatagram datagram =
            s->receiveDatagram(static_cast<qint64>(feed::kMaxMessageBytes));
        const QByteArray data = datagram.data();
        Offer(std::string_view(data.constData(), static_cast<std::size_t>(data.size())), "udp");
      }
    });
    udp_.push_back(std::move(socket));
    return kExitOk;
  }

  int ListenTcp(const std::string& address) {
    const std::optional<Endpoint> at = ParseEndpoint(address);
    if (!at) return Fail("--tcp must be HOST:PORT or PORT: " + address);
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(at->address, at->port)) {
      return CannotListen("tcp", *at, ReasonOf(server->serverError(), server->errorString()));
    }
    LogListening("tcp", *at, server->serverPort());
    QTcpServer* srv = server.get();
    QObject::connect(srv, &QTcpServer::newConnection, [this, srv] {
      while (QTcpSocket* socket = srv->nextPendingConnection()) AddClient(socket);
    });
    tcp_.push_back(std::move(server));
    return kExitOk;
  }

  // A listener beyond this machine takes only TLS with a token: whoever can
  // reach it writes on air. On loopback both are optional.
  int ListenHttp() {
    HttpSecurity security;
    if (options_.http_cert.empty() != options_.http_key.empty()) {
      return Fail("--http-cert and --http-key go together");
    }
    std::vector<std::pair<Endpoint, std::string>> listeners;
    for (const std::string& address : options_.http) {
      const std::optional<Endpoint> at = ParseEndpoint(address);
      if (!at) return Fail("--http must be HOST:PORT or PORT: " + address);
      if (!at->address.isLoopback()) {
        std::string missing;
        for (const auto& [given, name] : {std::pair{&options_.http_cert, "--http-cert"},
                                          {&options_.http_key, "--http-key"},
                                          {&options_.http_token_file, "--http-token-file"}}) {
          if (given->empty()) missing += std::string(missing.empty() ? "" : ", ") + name;
        }
        if (!missing.empty()) {
          return Fail("--http " + address + " is reached from the network: it needs " + missing);
        }
      }
      listeners.emplace_back(*at, address);
    }
    // An empty certificate would be no certificate: the listener would
    // speak plain HTTP, the token in clear, where TLS was asked for.
    struct PemFile {
      const std::string* path;
      std::string* text;
      const char* option;
    };
    for (const PemFile& pem : {PemFile{&options_.http_cert, &security.cert_pem, "--http-cert"},
                               PemFile{&options_.http_key, &security.key_pem, "--http-key"}}) {
      if (pem.path->empty()) continue;
      QFile file(QString::fromStdString(*pem.path));
      if (!file.open(QIODevice::ReadOnly)) return Fail("cannot read " + *pem.path);
      *pem.text = file.readAll().toStdString();
      if (pem.text->empty()) return Fail(std::string(pem.option) + " " + *pem.path + " is empty");
    }
    if (!options_.http_token_file.empty()) {
      // Read as corvex-cli's own --token-file is.
      std::string problem;
      security.token = ReadClientToken(options_.http_token_file, problem);
      if (security.token.empty()) return Fail(problem);
    }
    for (const auto& [at, address] : listeners) {
      auto input = std::make_unique<HttpInput>(
          [this](std::string_view raw, const char* source) { Offer(raw, source); },
          [this](const std::string& line, bool failure) { Log(line, failure); });
      std::string error;
      switch (input->Listen(at.address, at.port, security, error)) {
        case HttpInput::Start::kOk:
          break;
        case HttpInput::Start::kCannotBind:
          return CannotListen("http", at, error);
        case HttpInput::Start::kCannotServe:
          return Fail("--http " + address + ": " + error);
      }
      LogListening(security.cert_pem.empty() ? "http" : "https", at, input->port());
      http_.push_back(std::move(input));
    }
    return kExitOk;
  }

  void AddClient(QTcpSocket* socket) {
    if (clients_.size() >= kMaxTcpClients) {
      QTcpSocket* oldest = clients_.front();
      clients_.pop_front();
      oldest->abort();
      oldest->deleteLater();
    }
    clients_.push_back(socket);
    auto lines = std::make_shared<feed::LineSplitter>();
    socket->setReadBufferSize(static_cast<qint64>(feed::kMaxMessageBytes));
    QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, lines] {
      while (socket->bytesAvailable() > 0) {
        const QByteArray chunk = socket->read(static_cast<qint64>(feed::kMaxMessageBytes));
        if (chunk.isEmpty()) break;
        lines->Feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())),
                    [this](std::string_view line) { Offer(line, "tcp"); });
      }
    });
    QObject::connect(socket, &QTcpSocket::disconnected, [this, socket, lines] {
      lines->Finish([this](std::string_view line) { Offer(line, "tcp"); });
      std::erase(clients_, socket);
      socket->deleteLater();
    });
  }

  int StartPolls() {
    std::vector<PollPick> picks;
    for (const std::string& text : options_.pick) {
      std::string error;
      std::optional<PollPick> pick = ReadPick(text, error);
      if (!pick) return Fail(error);
      for (const PollPick& earlier : picks) {
        if (earlier.name == pick->name) return Fail("--pick: two fields named " + pick->name);
      }
      picks.push_back(std::move(*pick));
    }
    std::vector<QUrl> urls;
    for (const std::string& text : options_.poll) {
      std::string error;
      const std::optional<QUrl> url = ReadPollUrl(text, error);
      if (!url) return Fail(error);
      urls.push_back(*url);
    }
    for (const QUrl& url : urls) {
      polls_.push_back(std::make_unique<FeedPoll>(
          url, options_.every, picks,
          [this](std::string_view raw, const char* source) { Offer(raw, source); },
          [this](const std::string& line, bool failure) { Log(line, failure); }));
      polls_.back()->Start();
    }
    return kExitOk;
  }

  void WatchStdin() {
    Log("reading standard input");
    stdin_notifier_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(stdin_notifier_.get(), &QSocketNotifier::activated, [this] {
      char buffer[16384];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) return;
      if (n <= 0) {
        stdin_notifier_->setEnabled(false);
        stdin_lines_.Finish([this](std::string_view line) { Offer(line, "stdin"); });
        stdin_ended_ = true;
        QTimer::singleShot(0, [this] { Pump(); });
        return;
      }
      stdin_lines_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)),
                        [this](std::string_view line) { Offer(line, "stdin"); });
    });
  }

  const FeedOptions& options_;
  Session& session_;
  Ports& ports_;
  StationClientPort* station_ = nullptr;
  feed::FeedSchedule schedule_;
  QElapsedTimer clock_;
  QTimer wake_;
  bool stopping_ = false;
  // Connecting to the station service again: the wait before the next try,
  // seconds, from a quarter of a second doubling up to eight.
  static constexpr double kFirstReconnectWait = 0.25;
  static constexpr double kLastReconnectWait = 8.0;
  QTimer reconnect_;
  double reconnect_wait_ = 0;
  std::vector<QRegularExpression> ignore_;
  std::optional<feed::TextRules> rules_;
  std::vector<std::unique_ptr<WatchedFile>> files_;
  std::vector<std::unique_ptr<QUdpSocket>> udp_;
  std::vector<std::unique_ptr<QTcpServer>> tcp_;
  std::vector<std::unique_ptr<HttpInput>> http_;
  std::deque<QTcpSocket*> clients_;
  std::vector<std::unique_ptr<FeedPoll>> polls_;
  std::unique_ptr<QSocketNotifier> stdin_notifier_;
  feed::LineSplitter stdin_lines_;
  bool stdin_ended_ = false;
};

}  // namespace

int RunFeed(const FeedOptions& options, Session& session, Ports& ports,
            StationClientPort* station) {
  // The feed's log says what failed (from the result): the core's messages
  // go nowhere.
  SilentUi feed_ui;
  Ports feed_ports{ports.link, feed_ui, ports.clock};

  Feed feed(options, session, feed_ports, station);
  // A signal is looked at between transactions only: the one in flight ends
  // first, so the encoder never sees half an exchange.
  const StopOnSignals stop_on_signals([&feed] {
    feed.Stop();
    QCoreApplication::quit();
  });
  if (!stop_on_signals.ok()) return kExitFeedFailed;
  if (const int status = feed.Setup(); status != kExitOk) return status;
  QCoreApplication::exec();
  return kExitOk;
}

}  // namespace corvex::cli
