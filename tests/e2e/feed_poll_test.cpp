// corvex-cli feed --poll over the simulator: against a real Icecast 2
// server whose mount's metadata the test changes, and against a small JSON
// server (libmicrohttpd) for conditional requests, failures and recovery.
// Every wait is for a line of the feed's log or a request the server saw;
// a generous bound ends a wait that would hang.
//
// The poller itself, in this process, with the test playing the clock
// between requests: the back-off's waits, the request's time limit, the
// largest document; and the rules of --pick and of the message, alone.

#include "cli/feed/feed_poll.h"

#include <gtest/gtest.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "feed_rig.h"
#include "held_port.h"

namespace corvex {
namespace {

using testing::Count;
using testing::FeedRun;
using FeedPollTest = testing::FeedFixture;

// --- a JSON document server -------------------------------------------------

// Serves one document at every path, with the status, ETag and Last-Modified
// the test sets; answers 304 to a request whose validator matches. Keeps
// what each request carried. Its port is held for as long as it lives:
// stopped, it refuses connections there, and started again it serves there.
class JsonServer {
 public:
  struct Seen {
    std::string if_none_match;
    std::string if_modified_since;
    std::string authorization;
    unsigned status = 0;
  };

  ~JsonServer() { Stop(); }

  bool Start() {
    const int listener = port_.Listen();
    if (listener < 0) return false;
    // The listener comes back from the library when it stops (quiesced
    // first), to be closed here: the port then refuses until the next Start.
    daemon_ = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ITC, 0, nullptr, nullptr,
                               &Answer, this, MHD_OPTION_LISTEN_SOCKET, listener, MHD_OPTION_END);
    if (daemon_ == nullptr) ::close(listener);
    return daemon_ != nullptr;
  }
  void Stop() {
    if (daemon_ == nullptr) return;
    const MHD_socket listener = MHD_quiesce_daemon(daemon_);
    MHD_stop_daemon(daemon_);
    if (listener != MHD_INVALID_SOCKET) ::close(listener);
    daemon_ = nullptr;
  }
  void Serve(unsigned status, std::string body, std::string etag = {},
             std::string last_modified = {}) {
    const std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    etag_ = std::move(etag);
    last_modified_ = std::move(last_modified);
  }
  std::vector<Seen> seen() {
    const std::lock_guard lock(mutex_);
    return seen_;
  }
  QString Url(const QString& userinfo = {}) const {
    return "http://" + userinfo + QString("127.0.0.1:%1/nowplaying.json").arg(port_.port());
  }

 private:
  static std::string Header(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value == nullptr ? std::string() : std::string(value);
  }

  static MHD_Result Answer(void* self, MHD_Connection* connection, const char*, const char*,
                           const char*, const char*, size_t*, void** state) {
    static int first_call;
    if (*state == nullptr) {  // the headers are in; answer on the next call
      *state = &first_call;
      return MHD_YES;
    }
    auto& server = *static_cast<JsonServer*>(self);
    const std::lock_guard lock(server.mutex_);
    Seen seen{Header(connection, "If-None-Match"), Header(connection, "If-Modified-Since"),
              Header(connection, "Authorization"), server.status_};
    const bool fresh =
        server.status_ == 200 && ((!server.etag_.empty() && seen.if_none_match == server.etag_) ||
                                  (server.etag_.empty() && !server.last_modified_.empty() &&
                                   seen.if_modified_since == server.last_modified_));
    if (fresh) seen.status = 304;
    const std::string body = fresh ? std::string() : server.body_;
    MHD_Response* response = MHD_create_response_from_buffer(
        body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, "Content-Type", "application/json");
    if (!server.etag_.empty()) MHD_add_response_header(response, "ETag", server.etag_.c_str());
    if (!server.last_modified_.empty()) {
      MHD_add_response_header(response, "Last-Modified", server.last_modified_.c_str());
    }
    const MHD_Result queued = MHD_queue_response(connection, seen.status, response);
    MHD_destroy_response(response);
    server.seen_.push_back(std::move(seen));
    return queued;
  }

  testing::HeldPort port_{testing::HeldPort::Use::kOwnListener};
  MHD_Daemon* daemon_ = nullptr;
  std::mutex mutex_;
  unsigned status_ = 200;
  std::string body_;
  std::string etag_;
  std::string last_modified_;
  std::vector<Seen> seen_;
};

std::string Song(const std::string& artist, const std::string& title) {
  return R"({"now_playing":{"song":{"artist":")" + artist + R"(","title":")" + title +
         R"("}},"listeners":3})";
}

// The feed against a JSON server: the first document goes out; the next
// request is conditional and gets 304; each failure is logged once (its
// reason changing is a new line, retries are not), and the first success
// after them says so once; Last-Modified alone also makes requests
// conditional; the URL's password reaches the server but never the log.
TEST_F(FeedPollTest, ConditionalRequestsFailuresAndRecovery) {
  JsonServer server;
  server.Serve(200, Song("Nena", "99 Luftballons"), "\"v1\"");
  ASSERT_TRUE(server.Start());
  const QString url = server.Url("dj:s3cret@");
  const std::string shown = server.Url().toStdString();
  StartFeed({"--poll", url, "--every", "1", "--pick", "now_playing.song.artist", "--pick",
             "song=now_playing.song.title", "--template", "{song} / {artist}", "--min-interval",
             "0"});
  ASSERT_TRUE(feed_.WaitFor("polling " + shown + " every 1 s")) << feed_.log();
  ASSERT_TRUE(feed_.WaitFor("sent \"99 Luftballons / Nena\"")) << feed_.log();

  const auto answered = [&](unsigned status, const std::string& if_none_match,
                            const std::string& if_modified_since = {}) {
    return testing::WaitUntil(
        [&] {
          for (const JsonServer::Seen& s : server.seen()) {
            if (s.status == status && s.if_none_match == if_none_match &&
                s.if_modified_since == if_modified_since) {
              return true;
            }
          }
          return false;
        },
        [] { QThread::msleep(20); });
  };
  ASSERT_TRUE(answered(304, "\"v1\""));
  EXPECT_EQ(server.seen().front().authorization, "Basic ZGo6czNjcmV0");

  // Failures, each kept for a few tries; the log names each reason once.
  const std::string failed = "poll " + shown + ": failed: ";
  struct Failure {
    unsigned status;
    std::string body;
    std::string reason;
  };
  const Failure failures[] = {
      {500, "{}", "HTTP 500 Internal Server Error"},
      {200, R"({"now_playing":{"song":{"artist":"X"}}})",
       "no now_playing.song.title in the document"},
      {200, R"({"now_playing":{"song":"just text"}})",
       "no now_playing.song.artist in the document"},
      {200, R"({"now_playing":{"song":{"artist":["A"],"title":"T"}}})",
       "now_playing.song.artist is no text but an array"},
      {200, "<html>busy</html>", "not JSON"},
  };
  for (const Failure& f : failures) {
    const std::size_t before = server.seen().size();
    server.Serve(f.status, f.body);
    ASSERT_TRUE(feed_.WaitFor(failed + f.reason)) << feed_.log();
    // Another try of the same failure: no further line.
    ASSERT_TRUE(testing::WaitUntil([&] { return server.seen().size() >= before + 2; },
                                   [] { QThread::msleep(20); }));
  }
  server.Stop();
  ASSERT_TRUE(feed_.WaitFor(failed + "Connection refused")) << feed_.log();

  // Back at the same port: the feed's URL.
  server.Serve(200, Song("Kraftwerk", "Autobahn"), {}, "Sun, 13 Dec 2026 14:00:00 GMT");
  ASSERT_TRUE(server.Start());
  ASSERT_EQ(server.Url("dj:s3cret@"), url);
  ASSERT_TRUE(feed_.WaitFor("sent \"Autobahn / Kraftwerk\"")) << feed_.log();
  ASSERT_TRUE(answered(304, "", "Sun, 13 Dec 2026 14:00:00 GMT"));
  EXPECT_EQ(feed_.Terminate(), 0);

  const std::string& log = feed_.log();
  for (const Failure& f : failures) EXPECT_EQ(Count(log, failed + f.reason), 1) << f.reason;
  EXPECT_EQ(Count(log, failed + "Connection refused"), 1) << log;
  EXPECT_EQ(Count(log, "poll " + shown + ": ok again"), 1) << log;
  EXPECT_EQ(log.find("s3cret"), std::string::npos) << log;
  EXPECT_EQ(Texts(), (std::vector<std::string>{"99 Luftballons / Nena", "Autobahn / Kraftwerk"}));
}

// --- a real Icecast 2 server ------------------------------------------------

// Icecast on a loopback port, its configuration and logs in a folder of its
// own. Run as root it changes to an unprivileged user (it refuses to run as
// root otherwise), so its folder is open to that user.
//
// Icecast takes its port from its configuration, not from the system: the
// port is one the system had free a moment before, and another program may
// take it first. Icecast then ends at once, and another port is tried.
class Icecast {
 public:
  // Ports tried before Start gives up: each one lost only to a program that
  // took it in the moment between.
  static constexpr int kTries = 5;

  ~Icecast() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(testing::kHangMs)) process_.kill();
      process_.waitForFinished(testing::kHangMs);
    }
  }

  bool Start() {
    const QString program = QStandardPaths::findExecutable("icecast2");
    if (program.isEmpty() || !dir_.isValid()) return false;
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::WriteOther | QFileDevice::ExeOther);
    for (int attempt = 0; attempt < kTries; ++attempt) {
      port_ = CandidatePort();
      if (port_ == 0) return false;
      const QString file = dir_.filePath("icecast.xml");
      if (!testing::WriteFileBytes(file, Configuration().toStdString())) return false;
      process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process_.setStandardOutputFile(QProcess::nullDevice());
      process_.start(program, {"-c", file});
      if (!process_.waitForStarted(testing::kHangMs)) return false;
      // Up once its own status page answers: whatever else answers at the
      // port is not this server. Ended: the port was taken.
      testing::WaitUntil([&] { return process_.state() != QProcess::Running || Answers(); },
                         [&] { process_.waitForFinished(50); });
      if (process_.state() == QProcess::Running) return Answers();
    }
    return false;
  }

  // The status and body of a GET, as the admin when `admin`.
  std::pair<int, QByteArray> Get(const QString& path, bool admin = false) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString("http://127.0.0.1:%1%2").arg(port_).arg(path)));
    if (admin) {
      request.setRawHeader("Authorization",
                           "Basic " + QByteArray("admin:").append(kAdminPassword).toBase64());
    }
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An Icecast that ended (it could not bind its port) answers nothing,
    // and whatever else holds the port need not answer at all.
    QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
    if (process_.state() == QProcess::Running) loop.exec();
    if (!reply->isFinished()) reply->abort();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return {status, body};
  }

  // The mount's song as a source client's metadata update sets it.
  bool SetSong(const QString& mount, const QString& song) {
    const auto [status, body] =
        Get("/admin/metadata?mount=" + mount + "&mode=updinfo&charset=UTF-8&song=" +
                QString::fromLatin1(QUrl::toPercentEncoding(song)),
            true);
    return status == 200 && body.contains("Metadata update successful");
  }

  quint16 port() const { return port_; }
  static constexpr const char* kSourcePassword = "source-secret";
  static constexpr const char* kAdminPassword = "admin-secret";

 private:
  // A port the system has free just now: only a candidate.
  static quint16 CandidatePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
  }
  // The name of its folder: its status page says it as its location, so
  // that the page is known to be this server's.
  QString Location() const { return QFileInfo(dir_.path()).fileName(); }
  bool Answers() {
    const auto [status, body] = Get("/status-json.xsl");
    return status == 200 && body.contains(Location().toUtf8());
  }
  QString Configuration() const {
    const QString owner = ::geteuid() == 0 ? QStringLiteral(
                                                 "<security><chroot>0</chroot><changeowner>"
                                                 "<user>nobody</user><group>nogroup</group>"
                                                 "</changeowner></security>")
                                           : QString();
    return QString(
               "<icecast><location>%1</location><admin>test@localhost</admin>"
               "<limits><sources>4</sources><source-timeout>600</source-timeout></limits>"
               "<authentication><source-password>%2</source-password>"
               "<admin-user>admin</admin-user><admin-password>%3</admin-password>"
               "</authentication><hostname>127.0.0.1</hostname>"
               "<listen-socket><port>%4</port><bind-address>127.0.0.1</bind-address>"
               "</listen-socket><paths><basedir>%5</basedir><logdir>%5</logdir>"
               "<webroot>/usr/share/icecast2/web</webroot>"
               "<adminroot>/usr/share/icecast2/admin</adminroot></paths>"
               "<logging><errorlog>error.log</errorlog><accesslog>access.log</accesslog>"
               "<loglevel>3</loglevel></logging>%6</icecast>\n")
        .arg(Location(), kSourcePassword, kAdminPassword)
        .arg(port_)
        .arg(dir_.path(), owner);
  }

  QTemporaryDir dir_;
  QProcess process_;
  quint16 port_ = 0;
};

// A source client streaming MP3 to a mount: silent frames, written on
// request. Icecast takes a metadata update into its status page with the
// next data it reads, so the test pushes frames while it waits.
class Source {
 public:
  bool Connect(quint16 port, const QString& mount) {
    socket_.connectToHost(QHostAddress::LocalHost, port);
    if (!socket_.waitForConnected(testing::kHangMs)) return false;
    socket_.write("SOURCE " + mount.toLatin1() + " HTTP/1.0\r\nAuthorization: Basic " +
                  QByteArray("source:").append(Icecast::kSourcePassword).toBase64() +
                  "\r\nContent-Type: audio/mpeg\r\nIce-Name: test\r\n\r\n");
    QByteArray answer;
    while (!answer.contains("\r\n\r\n")) {
      if (!socket_.waitForReadyRead(testing::kHangMs)) return false;
      answer += socket_.readAll();
    }
    return answer.startsWith("HTTP/1.0 200") && Push();
  }
  // A few MPEG-1 Layer III frames: 128 kbit/s, 44.1 kHz, 417 bytes each.
  bool Push() {
    QByteArray frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x64';
    socket_.write(frame.repeated(8));
    while (socket_.bytesToWrite() > 0) {
      if (!socket_.waitForBytesWritten(testing::kHangMs)) return false;
    }
    return true;
  }

 private:
  QTcpSocket socket_;
};

// The feed polls Icecast's status page for the mount's title ("Artist -
// Title", split for the template): nothing while the mount has no title
// (logged once), the title once it is set, and the next title after a
// second change, by then with a second mount making "source" a list.
TEST_F(FeedPollTest, IcecastStatusPageTitleChanges) {
  Icecast icecast;
  ASSERT_TRUE(icecast.Start()) << "icecast2 (Debian package icecast2) did not start";
  Source live;
  ASSERT_TRUE(live.Connect(icecast.port(), "/live"));

  const QString status = QString("http://127.0.0.1:%1/status-json.xsl").arg(icecast.port());
  StartFeed({"--poll", status, "--every", "1", "--pick", "icestats.source.title", "--template",
             "{title} by {artist}", "--min-interval", "0"});
  ASSERT_TRUE(feed_.WaitFor(": failed: no icestats.source.title in the document")) << feed_.log();

  ASSERT_TRUE(icecast.SetSong("/live", "Nena - 99 Luftballons"));
  ASSERT_TRUE(feed_.WaitFor("sent \"99 Luftballons by Nena\"", [&] { live.Push(); }))
      << feed_.log();

  Source other;  // no title of its own
  ASSERT_TRUE(other.Connect(icecast.port(), "/zz-other"));
  ASSERT_TRUE(icecast.SetSong("/live", "Édith Piaf - Non, je ne regrette rien"));
  ASSERT_TRUE(feed_.WaitFor("sent \"Non, je ne regrette rien by Édith Piaf\"", [&] {
    live.Push();
    other.Push();
  })) << feed_.log();
  EXPECT_NE(icecast.Get("/status-json.xsl").second.indexOf("\"source\":["), -1)
      << "the second mount should make the status page's source a list";
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"99 Luftballons by Nena",
                                               "Non, je ne regrette rien by \xC9"
                                               "dith Piaf"}));
}

// What --poll, --every and --pick refuse: the usage exit and the reason (a
// URL's password never shown), nothing sent.
TEST_F(FeedPollTest, RefusedOptions) {
  struct Case {
    QStringList args;
    std::string err;
  };
  const Case cases[] = {
      {{"--poll", "ftp://user:pw@example.org/np.json"},
       "corvex-cli: --poll needs an http:// or https:// URL: ftp://example.org/np.json\n"},
      {{"--poll", "file:///tmp/np.json"},
       "corvex-cli: --poll needs an http:// or https:// URL: file:///tmp/np.json\n"},
      {{"--poll", "http://127.0.0.1:1/x", "--pick", "a..b"},
       "corvex-cli: --pick: not a path: a..b\n"},
      {{"--poll", "http://127.0.0.1:1/x", "--pick", "a[x]"},
       "corvex-cli: --pick: not a path: a[x]\n"},
      {{"--poll", "http://127.0.0.1:1/x", "--pick", "a.[0]"},
       "corvex-cli: --pick: not a path: a.[0]\n"},
      {{"--poll", "http://127.0.0.1:1/x", "--pick", "[0]"},
       "corvex-cli: --pick: a path of indexes only needs a name (NAME=PATH): [0]\n"},
      {{"--poll", "http://127.0.0.1:1/x", "--pick", "a.title", "--pick", "b.TITLE"},
       "corvex-cli: --pick: two fields named title\n"},
      {{"--poll", "http://127.0.0.1:1/x", "--every", "0.5"},
       "corvex-cli: --every must be a number of seconds, at least 1\nTry 'corvex-cli --help'.\n"},
      {{"--stdin", "--pick", "a.b"},
       "corvex-cli: --every and --pick go with --poll\nTry 'corvex-cli --help'.\n"},
  };
  for (const Case& c : cases) {
    const testing::CliResult r = testing::RunCli(
        dir_.path(), QStringList{"feed"} + c.args + QStringList{"--port", sim_.link()}, "");
    const std::string what = c.args.join(' ').toStdString();
    EXPECT_EQ(r.exit_code, 2) << what;
    EXPECT_EQ(r.err, c.err) << what;
  }
  EXPECT_TRUE(sim_.Frames().empty());
}

// --- the poller in this process ----------------------------------------------

// A poller whose waits between requests the test keeps: each wait it
// chooses is noted, and the next request goes out when Request() says.
class PollRig {
 public:
  PollRig(const QString& url, double every, std::vector<cli::PollPick> picks = {})
      : poll_(
            QUrl(url), every, std::move(picks),
            [this](std::string_view raw, const char*) { offered.emplace_back(raw); },
            [this](const std::string& line, bool) { log.push_back(line); }) {
    poll_.set_later([this](std::chrono::milliseconds wait, std::function<void()> next) {
      waits.push_back(wait.count());
      next_ = std::move(next);
    });
  }
  // Sends the next request (the first: starts polling) and runs the event
  // loop until it has ended and the poller chose its next wait; false when
  // it never did.
  bool Request() {
    const std::size_t before = waits.size();
    if (next_) {
      std::exchange(next_, nullptr)();
    } else {
      poll_.Start();
    }
    return testing::WaitUntil([&] { return waits.size() > before; },
                              [] {
                                QEventLoop loop;
                                QTimer::singleShot(20, &loop, &QEventLoop::quit);
                                loop.exec();
                              });
  }

  std::vector<std::string> offered;
  std::vector<std::string> log;
  std::vector<long long> waits;  // in ms

 private:
  cli::FeedPoll poll_;
  std::function<void()> next_;
};

// A port on 127.0.0.1 that takes connections and never answers: the system
// completes them, and nobody reads the requests.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(fd_, 8) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~SilentPort() { ::close(fd_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  quint16 port() const { return port_; }

 private:
  int fd_ = -1;
  quint16 port_ = 0;
};

// Each try that fails as the one before waits twice as long, up to 300 s
// (or --every when that is longer); a new reason starts again from --every,
// and so does a success.
TEST(FeedPollBackOff, DoublesUpToItsBound) {
  JsonServer server;
  ASSERT_TRUE(server.Start());
  const std::string good = R"({"title":"x"})";
  struct Try {
    unsigned status;
    long long wait_ms;  // what the poller waits after it
  };
  struct Row {
    const char* name;
    double every;
    std::vector<Try> tries;
  };
  const std::vector<Row> rows = {
      {"every 1 s",
       1,
       {{500, 1'000},
        {500, 2'000},
        {500, 4'000},
        {500, 8'000},
        {500, 16'000},
        {500, 32'000},
        {500, 64'000},
        {500, 128'000},
        {500, 256'000},
        {500, 300'000},
        {500, 300'000},
        {404, 1'000},  // another reason
        {404, 2'000},
        {200, 1'000},
        {500, 1'000},
        {500, 2'000}}},
      {"every 1.5 s", 1.5, {{500, 1'500}, {500, 3'000}, {500, 6'000}, {200, 1'500}}},
      {"every beyond the bound", 400, {{500, 400'000}, {500, 400'000}, {200, 400'000}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PollRig rig(server.Url(), row.every);
    for (const Try& t : row.tries) {
      server.Serve(t.status, t.status == 200 ? good : "{}");
      ASSERT_TRUE(rig.Request());
      EXPECT_EQ(rig.waits.back(), t.wait_ms) << "after HTTP " << t.status;
    }
  }
}

// A request without an answer ends at --every, or at 10 s when --every is
// longer, and says so once.
TEST(FeedPollFailures, NoAnswerWithinTheTimeLimit) {
  SilentPort silent;
  ASSERT_NE(silent.port(), 0);
  const QString url = QString("http://127.0.0.1:%1/np.json").arg(silent.port());
  struct Row {
    double every;
    std::string reason;
  };
  const Row rows[] = {
      {1, "no answer within 1 s"},
      {2.5, "no answer within 2.5 s"},
      {12, "no answer within 10 s"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reason);
    PollRig rig(url, row.every);
    ASSERT_TRUE(rig.Request());
    EXPECT_EQ(rig.log.back(), "poll " + url.toStdString() + ": failed: " + row.reason);
    EXPECT_EQ(rig.waits.back(), static_cast<long long>(row.every * 1000));
    EXPECT_TRUE(rig.offered.empty());
  }
}

// A document of 4 MiB is taken; one byte more is no now-playing document
// and is not kept.
TEST(FeedPollFailures, LargestDocument) {
  JsonServer server;
  ASSERT_TRUE(server.Start());
  const std::string json = R"({"title":"Within"})";
  const std::size_t mib4 = 4 * 1024 * 1024;
  struct Row {
    std::size_t size;
    std::vector<std::string> offered;
    std::string last_log;
  };
  const Row rows[] = {
      {mib4, {R"({"title":"Within"})"}, "polling " + server.Url().toStdString() + " every 10 s"},
      {mib4 + 1,
       {},
       "poll " + server.Url().toStdString() + ": failed: the answer is larger than 4 MiB"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    server.Serve(200, json + std::string(row.size - json.size(), ' '));
    // Every 10 s: the request's time limit (its longest) is no part of
    // this test, even for 4 MiB on a busy machine.
    PollRig rig(server.Url(), 10);
    ASSERT_TRUE(rig.Request());
    EXPECT_EQ(rig.offered, row.offered);
    EXPECT_EQ(rig.log.back(), row.last_log);
  }
}

// --- the rules of --pick and of the message ---------------------------------

// What a --pick finds in a document, or why it finds nothing.
TEST(FeedPollRules, PickPaths) {
  struct Row {
    const char* pick;
    const char* document;
    std::string name;
    std::optional<std::string> value;
    std::string why;  // when there is no value
  };
  const std::vector<Row> rows = {
      {"a.b", R"({"a":{"b":"x"}})", "b", "x", ""},
      {"Song=A.Title", R"({"A":{"Title":"x"}})", "song", "x", ""},
      {"A.Title", R"({"A":{"Title":"x"}})", "title", "x", ""},
      {"a[1]", R"({"a":["x","y"]})", "a", "y", ""},
      {"a[2]", R"({"a":["x","y"]})", "a", std::nullopt, "no a[2] in the document"},
      {"a[0][1]", R"({"a":[["x","y"]]})", "a", "y", ""},
      // A key on an array: the first of its objects that has it.
      {"a.b", R"({"a":[{"c":1},{"b":"z"},{"b":"w"}]})", "b", "z", ""},
      // [0] on an object is the object: a list of one given as the item.
      {"a[0].b", R"({"a":{"b":"w"}})", "b", "w", ""},
      {"a[1].b", R"({"a":{"b":"w"}})", "b", std::nullopt, "no a[1].b in the document"},
      {"t=[0].t", R"([{"t":"first"}])", "t", "first", ""},
      {"a", R"({"a":3})", "a", "3", ""},
      {"a", R"({"a":-2.5})", "a", "-2.5", ""},
      {"a", R"({"a":1e20})", "a", "1e+20", ""},
      {"a", R"({"a":false})", "a", "false", ""},
      {"a", R"({"a":null})", "a", "", ""},
      {"a", R"({"a":{"b":1}})", "a", std::nullopt, "a is no text but an object"},
      {"a", R"({"a":[1]})", "a", std::nullopt, "a is no text but an array"},
      {"a.b", R"({"a":"text"})", "b", std::nullopt, "no a.b in the document"},
      {"a", R"({"b":1})", "a", std::nullopt, "no a in the document"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pick);
    std::string error;
    const std::optional<cli::PollPick> pick = cli::ReadPick(row.pick, error);
    ASSERT_TRUE(pick) << error;
    EXPECT_EQ(pick->name, row.name);
    const QJsonDocument document = QJsonDocument::fromJson(row.document);
    const QJsonValue root =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    std::string why;
    EXPECT_EQ(cli::PickValue(root, *pick, why), row.value);
    EXPECT_EQ(why, row.why);
  }
}

// The --pick texts that are no path, each with its reason.
TEST(FeedPollRules, PicksThatAreNoPath) {
  struct Row {
    const char* pick;
    std::string error;
  };
  const std::vector<Row> rows = {
      {"", "--pick: not a path: "},
      {"a.", "--pick: not a path: a."},
      {".a", "--pick: not a path: .a"},
      {"a[]", "--pick: not a path: a[]"},
      {"a[1", "--pick: not a path: a[1"},
      {"a[-1]", "--pick: not a path: a[-1]"},
      {"a[1234567]", "--pick: not a path: a[1234567]"},
      {"a]b", "--pick: not a path: a]b"},
      {"a[0]b", "--pick: not a path: a[0]b"},
      {"=a", "--pick: not a field name: "},
      {"my song=a", "--pick: not a field name: my song"},
      {"a.b=c", "--pick: not a field name: a.b"},
      {"x=", "--pick: not a path: "},
      {"[0][1]", "--pick: a path of indexes only needs a name (NAME=PATH): [0][1]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pick);
    std::string error;
    EXPECT_FALSE(cli::ReadPick(row.pick, error));
    EXPECT_EQ(error, row.error);
  }
  // Indexes of up to six digits are a path.
  std::string error;
  EXPECT_TRUE(cli::ReadPick("a[123456]", error)) << error;
}

// The message of a document: without --pick its top-level texts, numbers
// and true/false; a document that is no object needs --pick; one --pick's
// value is also the line, split at " - " as a plain line is.
TEST(FeedPollRules, MessageOfADocument) {
  std::string error;
  const std::optional<cli::PollPick> title = cli::ReadPick("now.title", error);
  const std::optional<cli::PollPick> artist = cli::ReadPick("now.artist", error);
  ASSERT_TRUE(title && artist);
  struct Row {
    const char* name;
    QByteArray document;
    std::vector<cli::PollPick> picks;
    std::optional<std::string> message;
    std::string why;
  };
  const std::vector<Row> rows = {
      {"top-level values",
       R"({"t":"x","n":1,"b":true,"z":null,"o":{"p":"q"},"l":["m"]})",
       {},
       R"({"b":true,"n":1,"t":"x"})",
       ""},
      {"an array", R"([{"t":"x"}])", {}, std::nullopt, "not a JSON object (give --pick)"},
      {"not JSON", "{\"t\":", {}, std::nullopt, "not JSON (unterminated object at byte 5)"},
      {"one pick",
       R"({"now":{"title":"Nena - 99 Luftballons"}})",
       {*title},
       R"({"artist":"Nena","line":"Nena - 99 Luftballons","title":"99 Luftballons"})",
       ""},
      {"two picks",
       R"({"now":{"title":"T","artist":"A"}})",
       {*title, *artist},
       R"({"artist":"A","title":"T"})",
       ""},
      {"a pick on an array",
       R"([{"now":{"title":"T"}}])",
       {*title},
       R"({"line":"T","title":"T"})",
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string why;
    EXPECT_EQ(cli::PollMessage(row.document, row.picks, why), row.message);
    EXPECT_EQ(why, row.why);
  }
}

}  // namespace
}  // namespace corvex
