// The station service's health, as those who watch it see it, against
// real programs: a real Prometheus server (Debian's prometheus) scraping
// corvexd's /metrics over the simulator while its line goes and comes
// back; /metrics over TLS with tokens; the --on-event command run with its
// environment, once a minute for each kind, and killed when it hangs; and
// systemd's notifications read from a datagram socket the test holds as
// systemd would. Every wait is for a line, an answer or a message, with a
// generous bound that only ends a hang.

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <cerrno>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "station_rig.h"
#include "test_certificates.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::LinesOf;
using testing::StationTest;

struct HttpAnswer {
  int status = 0;  // 0: no HTTP answer at all
  std::string head;
  std::string body;
};

// One request by hand (over TLS when `ca_file` is given, trusting that
// authority), read to the connection's end: the listener's answer byte for
// byte, whatever it is.
HttpAnswer Request(quint16 port, const std::string& method, const std::string& path,
                   const std::vector<std::string>& headers, const QString& ca_file = {}) {
  QSslSocket socket;
  if (ca_file.isEmpty()) {
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(testing::kHangMs)) return {};
  } else {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(ca_file));
    socket.setSslConfiguration(tls);
    socket.connectToHostEncrypted("127.0.0.1", port);
    if (!socket.waitForEncrypted(testing::kHangMs)) return {};
  }
  std::string request =
      method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  for (const std::string& header : headers) request += header + "\r\n";
  request += "\r\n";
  socket.write(request.data(), qint64(request.size()));
  QByteArray bytes;
  while (socket.state() == QAbstractSocket::ConnectedState &&
         socket.waitForReadyRead(testing::kHangMs)) {
    bytes += socket.readAll();
  }
  bytes += socket.readAll();
  HttpAnswer answer;
  const qsizetype blank = bytes.indexOf("\r\n\r\n");
  if (!bytes.startsWith("HTTP/1.1 ") || blank < 0) return answer;
  answer.status = bytes.mid(9, 3).toInt();
  answer.head = bytes.left(blank).toStdString();
  answer.body = bytes.mid(blank + 4).toStdString();
  return answer;
}

// --- A real Prometheus server --------------------------------------------------

// Prometheus on a loopback port, its configuration and its database in a
// folder of its own, scraping one target every second. It takes its port
// from its command line, not from the system: the port is one the system
// had free a moment before, and another program may take it first.
// Prometheus then ends at once, and another port is tried.
class Prometheus {
 public:
  static constexpr int kTries = 5;

  ~Prometheus() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(testing::kHangMs)) process_.kill();
      process_.waitForFinished(testing::kHangMs);
    }
  }

  static QString Program() { return QStandardPaths::findExecutable("prometheus"); }

  // Scrapes 127.0.0.1:`target` every second; true once it is ready.
  bool Start(quint16 target) {
    const QString config = dir_.filePath("prometheus.yml");
    if (!testing::WriteFileBytes(config,
                                 "global:\n"
                                 "  scrape_interval: 1s\n"
                                 "  evaluation_interval: 1s\n"
                                 "scrape_configs:\n"
                                 "  - job_name: corvexd\n"
                                 "    static_configs:\n"
                                 "      - targets: ['127.0.0.1:" +
                                     std::to_string(target) + "']\n")) {
      return false;
    }
    for (int attempt = 0; attempt < kTries; ++attempt) {
      port_ = CandidatePort();
      if (port_ == 0) return false;
      process_.setProcessChannelMode(QProcess::MergedChannels);
      process_.setStandardOutputFile(dir_.filePath(QString("prometheus-%1.log").arg(attempt)));
      process_.start(Program(),
                     {"--config.file=" + config, "--storage.tsdb.path=" + dir_.filePath("data"),
                      QString("--web.listen-address=127.0.0.1:%1").arg(port_)});
      if (!process_.waitForStarted(testing::kHangMs)) return false;
      // Ready once its own readiness page says so; ended: the port was taken.
      testing::WaitUntil([&] { return process_.state() != QProcess::Running || Ready(); },
                         [&] { process_.waitForFinished(100); });
      if (process_.state() == QProcess::Running) return true;
    }
    return false;
  }

  // The value of `query` now, as the query API gives it ("1"); empty while
  // the server has no sample of it.
  std::string Query(const QString& query) {
    QUrl url(QString("http://127.0.0.1:%1/api/v1/query").arg(port_));
    QUrlQuery items;
    items.addQueryItem("query", query);
    url.setQuery(items);
    const auto [status, body] = Get(url);
    if (status != 200) return {};
    const QJsonArray result =
        QJsonDocument::fromJson(body).object()["data"].toObject()["result"].toArray();
    if (result.isEmpty()) return {};
    return result.first().toObject()["value"].toArray().at(1).toString().toStdString();
  }

  // Waits until `query` gives `value`: whether it did before the hang bound.
  bool WaitFor(const QString& query, const std::string& value) {
    std::string last;
    const bool seen = testing::WaitUntil(
        [&] {
          last = Query(query);
          return last == value;
        },
        [&] { process_.waitForFinished(200); });
    if (!seen) ADD_FAILURE() << query.toStdString() << " stayed " << last;
    return seen;
  }

 private:
  static quint16 CandidatePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
  }
  bool Ready() { return Get(QUrl(QString("http://127.0.0.1:%1/-/ready").arg(port_))).first == 200; }
  std::pair<int, QByteArray> Get(const QUrl& url) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A server that ended (it could not bind its port) answers nothing.
    QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
    if (process_.state() == QProcess::Running) loop.exec();
    if (!reply->isFinished()) reply->abort();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return {status, body};
  }

  QTemporaryDir dir_;
  QProcess process_;
  quint16 port_ = 0;
};

// Whether `pid` is a process that runs: gone, or a zombie its parent has
// not reaped yet, is not.
bool Alive(pid_t pid) {
  const std::string stat = testing::ReadFileBytes(QString("/proc/%1/stat").arg(pid));
  const std::size_t paren = stat.rfind(") ");
  return paren != std::string::npos && stat.substr(paren + 2, 1) != "Z";
}

class StationHealthTest : public StationTest {
 protected:
  // The simulator, then the service with `args`; the port its metrics got
  // (0 when none).
  quint16 StartWithMetrics(const QStringList& args, const std::string& scheme) {
    if (!StartLine({}, args)) return 0;
    return station_.BoundPort(scheme + "://127.0.0.1:");
  }
  // An --on-event script that appends a line for each run to `runs`:
  // its arguments, then CORVEX_EVENT, CORVEX_SERVICE, CORVEX_DETAIL,
  // CORVEX_TIME and CORVEX_SUPPRESSED, separated by '|'. It prints a long
  // first line and more, which the service's log must not take in whole.
  QString WriteRecorder(const QString& runs) {
    const QString script = Path("record-event");
    const std::string text =
        "#!/bin/sh\n"
        "printf '%s|%s|%s|%s|%s|%s|%s\\n' \"$1\" \"$2\" \"$CORVEX_EVENT\" \"$CORVEX_SERVICE\" "
        "\"$CORVEX_DETAIL\" \"$CORVEX_TIME\" \"$CORVEX_SUPPRESSED\" >>'" +
        runs.toStdString() +
        "'\n"
        "printf '%0500d\\n' 0\n"
        "echo 'a second line of output'\n";
    EXPECT_TRUE(testing::WriteFileBytes(script, text));
    EXPECT_EQ(::chmod(script.toLocal8Bit().constData(), 0700), 0);
    return script;
  }
  // The lines of `path`, waited for until there are `count`.
  std::vector<std::string> WaitForLines(const QString& path, std::size_t count) {
    testing::WaitUntil([&] { return LinesOf(testing::ReadFileBytes(path)).size() >= count; },
                       [&] { QThread::msleep(20); });
    return LinesOf(testing::ReadFileBytes(path));
  }
  std::string LineLost() const { return "line " + sim_.link().toStdString() + " lost: "; }
  std::string LineOpen() const { return "line " + sim_.link().toStdString() + " open at "; }
};

// The line goes and comes back under a real Prometheus server's eyes: it
// sees corvex_line_up 1, 0 while the simulator is gone, and 1 again, and
// the failure and the reopen counted.
TEST_F(StationHealthTest, PrometheusSeesTheLineGoAndComeBack) {
  if (Prometheus::Program().isEmpty()) {
    GTEST_SKIP() << "\n\n*** NOT RUN: no prometheus binary (Debian package prometheus; "
                    "scripts/install-deps.sh installs it). The scrape by a real Prometheus "
                    "server is NOT tested on this machine. ***\n";
  }
  const quint16 metrics =
      StartWithMetrics({"--metrics", "http://127.0.0.1:0", "--reopen-ms", "200"}, "http");
  ASSERT_NE(metrics, 0) << station_.Log();
  Prometheus prometheus;
  ASSERT_TRUE(prometheus.Start(metrics)) << "prometheus did not start";

  ASSERT_TRUE(prometheus.WaitFor("corvex_line_up", "1"));
  EXPECT_TRUE(prometheus.WaitFor("corvex_info{version=\"" CORVEX_VERSION "\"}", "1"));
  sim_.Kill();
  ASSERT_TRUE(station_.WaitForLog(LineLost())) << station_.Log();
  EXPECT_TRUE(prometheus.WaitFor("corvex_line_up", "0"));
  ASSERT_TRUE(sim_.Start());
  ASSERT_TRUE(station_.WaitForLog(LineOpen(), 2)) << station_.Log();
  EXPECT_TRUE(prometheus.WaitFor("corvex_line_up", "1"));
  EXPECT_TRUE(prometheus.WaitFor("corvex_line_failures_total", "1"));
  EXPECT_TRUE(prometheus.WaitFor("corvex_line_reopens_total", "1"));
}

// Across the network the metrics take TLS and a token of the service's
// file, in either role; a token removed from the file (SIGHUP) no longer
// does. Only GET /metrics is served, and only once the token is good.
TEST_F(StationHealthTest, MetricsOverTlsNeedAToken) {
  const QString folder = dir_.path();
  ASSERT_TRUE(testing::MakeAuthority(folder, "ca"));
  ASSERT_TRUE(
      testing::MakeServerCertificate(folder, "station", "ca", {"DNS:localhost", "IP:127.0.0.1"}));
  struct Token {
    std::string text, line;
  };
  const auto new_token = [&](const QString& name, const QString& role) {
    const CliResult made = testing::RunCli(folder, {"token", "new", name, "--role", role});
    const std::vector<std::string> lines = LinesOf(made.out);
    EXPECT_EQ(made.exit_code, 0) << made.err;
    return lines.size() >= 4 ? Token{lines[1], lines[3]} : Token{};
  };
  const Token op = new_token("op", "operator");
  const Token mon = new_token("mon", "monitor");
  ASSERT_FALSE(op.text.empty() || mon.text.empty());
  ASSERT_TRUE(testing::WriteFileBytes(Path("tokens"), op.line + "\n" + mon.line + "\n"));
  const quint16 port =
      StartWithMetrics({"--metrics", "https://127.0.0.1:0", "--tls-cert", Path("station.pem"),
                        "--tls-key", Path("station.key"), "--tokens", Path("tokens")},
                       "https");
  ASSERT_NE(port, 0) << station_.Log();
  const QString ca = Path("ca.pem");

  struct Case {
    const char* label;
    std::string method, path;
    std::vector<std::string> headers;
    int status;
  };
  const std::vector<Case> cases = {
      {"no token", "GET", "/metrics", {}, 401},
      {"a token nobody has", "GET", "/metrics", {"Authorization: Bearer not-a-token"}, 401},
      {"the token as Basic", "GET", "/metrics", {"Authorization: Basic " + op.text}, 401},
      {"no token, elsewhere", "GET", "/", {}, 401},
      {"operator", "GET", "/metrics", {"Authorization: Bearer " + op.text}, 200},
      {"monitor", "GET", "/metrics", {"Authorization: bearer  " + mon.text}, 200},
      {"operator, elsewhere", "GET", "/metrics/x", {"Authorization: Bearer " + op.text}, 404},
      {"operator, POST", "POST", "/metrics", {"Authorization: Bearer " + op.text}, 405},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const HttpAnswer answer = Request(port, c.method, c.path, c.headers, ca);
    EXPECT_EQ(answer.status, c.status) << answer.head;
    if (c.status == 401) {
      EXPECT_NE(answer.head.find("WWW-Authenticate: Bearer"), std::string::npos) << answer.head;
      EXPECT_EQ(answer.body.find("corvex_"), std::string::npos);
    }
    if (c.status == 405) {
      EXPECT_NE(answer.head.find("Allow: GET"), std::string::npos) << answer.head;
    }
    if (c.status == 200) {
      EXPECT_NE(answer.head.find("Content-Type: text/plain; version=0.0.4; charset=utf-8"),
                std::string::npos)
          << answer.head;
      EXPECT_NE(answer.body.find("\ncorvex_line_up 1\n"), std::string::npos) << answer.body;
      EXPECT_NE(answer.body.find("corvex_clients{role=\"local\"} 0"), std::string::npos);
    }
  }
  // Plain text to the TLS port gets no HTTP answer.
  EXPECT_EQ(Request(port, "GET", "/metrics", {"Authorization: Bearer " + op.text}).status, 0);
  // The log names refusals, never a token.
  EXPECT_NE(station_.Log().find("metrics: refused an http request: no valid token"),
            std::string::npos)
      << station_.Log();
  EXPECT_EQ(station_.Log().find(op.text), std::string::npos);

  ASSERT_TRUE(testing::WriteFileBytes(Path("tokens"), op.line + "\n"));
  const int reads = station_.CountInLog("tokens: ");
  ::kill(static_cast<pid_t>(station_.pid()), SIGHUP);
  ASSERT_TRUE(station_.WaitForLog("tokens: ", reads + 1)) << station_.Log();
  EXPECT_EQ(Request(port, "GET", "/metrics", {"Authorization: Bearer " + mon.text}, ca).status,
            401);
  EXPECT_EQ(Request(port, "GET", "/metrics", {"Authorization: Bearer " + op.text}, ca).status, 200);
}

// The command hears the line go and come back, with its words as given
// (quotes grouping, no shell) and the event in its environment. The line
// lost again within the minute is held, not run: one run for line-lost.
// The command's output reaches the log as one line, cut short.
TEST_F(StationHealthTest, EventCommandHearsTheLineGoAndComeBack) {
  const QString runs = Path("runs");
  const QString script = WriteRecorder(runs);
  ASSERT_TRUE(StartLine({}, {"--reopen-ms", "200", "--on-event", script + " first \"two words\""}));
  // Only a line that was open can be lost: its first open may come after
  // the service listens.
  ASSERT_TRUE(station_.WaitForLog(LineOpen())) << station_.Log();
  QElapsedTimer since_first_loss;
  sim_.Kill();
  since_first_loss.start();
  std::vector<std::string> lines = WaitForLines(runs, 1);
  ASSERT_EQ(lines.size(), 1u) << station_.Log();
  const std::regex run(R"(first\|two words\|line-lost\|corvexd\|(.+)\|)"
                       R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d))\|0)");
  std::smatch found;
  ASSERT_TRUE(std::regex_match(lines[0], found, run)) << lines[0];
  EXPECT_EQ(found[1].str(), "the device went away");

  ASSERT_TRUE(sim_.Start());
  lines = WaitForLines(runs, 2);
  ASSERT_EQ(lines.size(), 2u) << station_.Log();
  EXPECT_NE(lines[1].find("|line-back|corvexd|"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(" at 9600 baud|"), std::string::npos) << lines[1];

  sim_.Kill();
  ASSERT_TRUE(station_.WaitForLog(LineLost(), 2)) << station_.Log();
  // The log's line for each run: how it ended and the start of what it
  // printed, never the rest.
  ASSERT_TRUE(station_.WaitForLog("on-event line-back: ")) << station_.Log();
  const std::string log = station_.Log();
  EXPECT_EQ(station_.CountInLog("on-event line-lost: " + script.toStdString() +
                                " ended with status 0: " + std::string(199, '0')),
            1)
      << log;
  EXPECT_EQ(log.find(std::string(201, '0')), std::string::npos) << log;
  EXPECT_EQ(log.find("a second line of output"), std::string::npos) << log;
  EXPECT_EQ(station_.Stop(), 0);
  // The second loss came within the minute of the first: it was held, and
  // the service stopped before its minute was over. (A machine so slow that
  // the minute passed would have run it: nothing is said then.)
  if (since_first_loss.elapsed() < 50'000) {
    EXPECT_EQ(LinesOf(testing::ReadFileBytes(runs)).size(), 2u) << testing::ReadFileBytes(runs);
  }
}

// A journal that cannot be kept is told: to the command, and in the count
// the metrics give. Its folder cannot be made where a file is.
TEST_F(StationHealthTest, JournalThatCannotBeKeptIsTold) {
  const QString runs = Path("runs");
  const QString script = WriteRecorder(runs);
  ASSERT_TRUE(testing::WriteFileBytes(Path("a-file"), "not a folder\n"));
  const quint16 metrics = StartWithMetrics({"--state-dir", Path("a-file") + "/state", "--metrics",
                                            "http://127.0.0.1:0", "--on-event", script},
                                           "http");
  ASSERT_NE(metrics, 0) << station_.Log();
  const std::vector<std::string> lines = WaitForLines(runs, 1);
  ASSERT_EQ(lines.size(), 1u) << station_.Log();
  EXPECT_NE(lines[0].find("|journal-error|corvexd|none: --state-dir " +
                          Path("a-file").toStdString() + "/state cannot be made: Not a directory|"),
            std::string::npos)
      << lines[0];
  const HttpAnswer answer = Request(metrics, "GET", "/metrics", {});
  EXPECT_EQ(answer.status, 200);
  EXPECT_NE(answer.body.find("\ncorvex_journal_errors_total 1\n"), std::string::npos)
      << answer.body;
  // The line is served without the journal all the same.
  EXPECT_EQ(Cli({"check"}).exit_code, 0);
}

// The health stands between the arbiter and the journal: the record the
// journal keeps for the next run still reaches it. TA switched on before a
// restart is what the record says after it (no pass reads it back here),
// and the metrics show it from the restored record.
TEST_F(StationHealthTest, TheRecordOutlivesARestartBehindTheMetrics) {
  const QStringList args = {"--state-dir", Path("state"), "--verify-every",
                            "0",           "--metrics",   "http://127.0.0.1:0"};
  quint16 metrics = StartWithMetrics(args, "http");
  ASSERT_NE(metrics, 0) << station_.Log();
  EXPECT_EQ(Request(metrics, "GET", "/metrics", {}).body.find("corvex_ta_on"), std::string::npos);
  ASSERT_EQ(Cli({"ta", "on"}).exit_code, 0);
  EXPECT_NE(Request(metrics, "GET", "/metrics", {}).body.find("\ncorvex_ta_on 1\n"),
            std::string::npos);
  ASSERT_EQ(station_.Stop(), 0);
  ASSERT_TRUE(station_.Start(sim_.link(), args)) << station_.Log();
  metrics = station_.BoundPort("http://127.0.0.1:");
  ASSERT_NE(metrics, 0) << station_.Log();
  const HttpAnswer after = Request(metrics, "GET", "/metrics", {});
  EXPECT_NE(after.body.find("\ncorvex_ta_on 1\n"), std::string::npos) << after.body;
}

// A command that does not end is killed after its time (made short for the
// test), and the line is served meanwhile.
TEST_F(StationHealthTest, HungEventCommandIsKilled) {
  const QString script = Path("hang");
  const QString pid_file = Path("hang.pid");
  // The script waits for a program it started: the kill must reach both.
  const std::string pids = pid_file.toStdString();
  ASSERT_TRUE(testing::WriteFileBytes(script, "#!/bin/sh\nsleep 600 &\necho $$ $! >'" + pids +
                                                  ".new'\nmv '" + pids + ".new' '" + pids +
                                                  "'\nwait\n"));
  ASSERT_EQ(::chmod(script.toLocal8Bit().constData(), 0700), 0);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CORVEXD_ON_EVENT_TIMEOUT_MS", "500");
  station_.SetEnvironment(environment);
  ASSERT_TRUE(StartLine({}, {"--reopen-ms", "200", "--on-event", script}));
  ASSERT_TRUE(station_.WaitForLog(LineOpen())) << station_.Log();
  sim_.Kill();
  const std::vector<std::string> pid_lines = WaitForLines(pid_file, 1);
  ASSERT_EQ(pid_lines.size(), 1u);
  const std::size_t blank = pid_lines[0].find(' ');
  ASSERT_NE(blank, std::string::npos) << pid_lines[0];
  const auto script_pid = static_cast<pid_t>(std::stol(pid_lines[0].substr(0, blank)));
  const auto sleep_pid = static_cast<pid_t>(std::stol(pid_lines[0].substr(blank + 1)));
  // It runs beside the line: the service answers while it hangs.
  ASSERT_TRUE(sim_.Start());
  EXPECT_EQ(Cli({"check"}).exit_code, 0);
  EXPECT_TRUE(station_.WaitForLog("on-event line-lost: " + script.toStdString() +
                                  " still ran after 500 ms: killed"))
      << station_.Log();
  for (const pid_t pid : {script_pid, sleep_pid}) {
    EXPECT_TRUE(testing::WaitUntil([&] { return !Alive(pid); }, [] { QThread::msleep(20); }))
        << pid;
  }
}

// systemd's side of the notifications: a datagram socket the test binds and
// names in NOTIFY_SOCKET, with a watchdog of 200 ms. READY=1 with the
// status once the service listens, the status kept current, WATCHDOG=1
// from the event loop, and STOPPING=1 when SIGTERM begins the stop.
TEST_F(StationHealthTest, SystemdHearsReadyStatusWatchdogAndStopping) {
  const std::string path = Path("notify").toStdString();
  const int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(socket, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
      << std::strerror(errno);
  std::vector<std::string> messages;
  // Reads what came until `done` holds for one of the messages.
  const auto read_until = [&](const std::function<bool(const std::string&)>& done) {
    const QDeadlineTimer deadline(testing::kHangMs);
    while (!deadline.hasExpired()) {
      pollfd ready{socket, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
      if (got <= 0) continue;
      messages.emplace_back(buffer, static_cast<std::size_t>(got));
      if (done(messages.back())) return true;
    }
    return false;
  };

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("NOTIFY_SOCKET", QString::fromStdString(path));
  environment.insert("WATCHDOG_USEC", "200000");
  station_.SetEnvironment(environment);
  ASSERT_TRUE(StartLine());
  ASSERT_TRUE(read_until([](const std::string& m) { return m.starts_with("READY=1\n"); }));
  const std::string ready = messages.back();
  EXPECT_TRUE(std::regex_match(ready, std::regex("READY=1\nSTATUS=line (open at 9600 baud|"
                                                 "failing: .*|not open), 0 clients, not verified "
                                                 "yet")))
      << ready;
  // Nothing but the heartbeat comes before it.
  for (std::size_t i = 0; i + 1 < messages.size(); ++i) EXPECT_EQ(messages[i], "WATCHDOG=1");

  // A client that holds the connection open shows in the status.
  testing::RawStationClient client;
  ASSERT_TRUE(client.Connect(station_.socket()));
  client.Hello("watcher");
  ASSERT_TRUE(client.BeginSession());
  EXPECT_TRUE(read_until([](const std::string& m) {
    return m == "STATUS=line open at 9600 baud, 1 client, not verified yet";
  }));
  client.Close();
  EXPECT_TRUE(read_until([](const std::string& m) {
    return m == "STATUS=line open at 9600 baud, 0 clients, not verified yet";
  }));
  // The heartbeat goes on: twice more at least.
  int beats = 0;
  EXPECT_TRUE(read_until([&](const std::string& m) { return m == "WATCHDOG=1" && ++beats == 2; }));

  station_.Terminate();
  EXPECT_TRUE(read_until([](const std::string& m) { return m == "STOPPING=1"; }));
  EXPECT_EQ(station_.WaitForExit(), 0);
  ::close(socket);
}

}  // namespace
}  // namespace corvex
