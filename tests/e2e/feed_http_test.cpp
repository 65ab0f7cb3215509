// corvex-cli feed --http against the encoder simulator: each way of handing
// a message over, the requests it refuses (with nothing sent), and a
// listener beyond loopback with TLS and a token. The client writes the
// request bytes itself, so that a refusal's cause is exactly the one meant.
// Every wait is for a line of the feed's log or an answer; a generous bound
// ends a wait that would hang. Clients from other loopback addresses
// (127.0.0.2 and on) stand for other machines.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/log_limit.h"
#include "feed_rig.h"
#include "test_certificates.h"

namespace corvex {
namespace {

struct Answer {
  int status = 0;  // 0: no HTTP answer at all
  QByteArray head;
  QByteArray body;
};

// A request for /nowplaying or another target; the body goes with its length.
QByteArray Request(const QByteArray& method, const QByteArray& target,
                   const QList<QByteArray>& headers = {}, const QByteArray& body = {}) {
  QByteArray request =
      method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  for (const QByteArray& header : headers) request += header + "\r\n";
  if (!body.isEmpty()) request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  return request + "\r\n" + body;
}

// Sends `request` to `to` (over TLS when `ca_file` is given, trusting that
// authority; from the address `from` when given) and reads the answer to
// the connection's end.
Answer Exchange(quint16 port, const QByteArray& request, const QString& ca_file = {},
                const QHostAddress& from = {},
                const QHostAddress& to = QHostAddress(QHostAddress::LocalHost)) {
  QSslSocket socket;
  if (!from.isNull() && !socket.bind(from)) return {};
  if (ca_file.isEmpty()) {
    socket.connectToHost(to, port);
    if (!socket.waitForConnected(testing::kHangMs)) return {};
  } else {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(ca_file));
    socket.setSslConfiguration(tls);
    socket.connectToHostEncrypted("127.0.0.1", port);
    if (!socket.waitForEncrypted(testing::kHangMs)) return {};
  }
  socket.write(request);
  QByteArray bytes;
  while (socket.state() == QAbstractSocket::ConnectedState &&
         socket.waitForReadyRead(testing::kHangMs)) {
    bytes += socket.readAll();
  }
  bytes += socket.readAll();
  Answer answer;
  const qsizetype blank = bytes.indexOf("\r\n\r\n");
  if (!bytes.startsWith("HTTP/1.1 ") || blank < 0) return answer;
  answer.status = bytes.mid(9, 3).toInt();
  answer.head = bytes.left(blank);
  answer.body = bytes.mid(blank + 4);
  return answer;
}

// 127.0.0.N: a client address of its own on loopback.
QHostAddress Loopback(int n) { return QHostAddress((127u << 24) | static_cast<quint32>(n)); }

// Clients that hold connections open without a token, each group bound to
// a loopback address of its own: a trickling one sends half a request and
// adds a byte to it now and then, so that no idle time-out ends it; a
// silent one sends nothing. A connection the listener closes is opened
// again at once, as a hostile client would. The first ones are open (the
// kernel has completed them) when the constructor returns.
class SlowClients {
 public:
  struct Group {
    int address;  // 127.0.0.<address>
    int connections;
    bool trickle;
  };

  SlowClients(quint16 port, const std::vector<Group>& groups) : port_(port) {
    for (const Group& group : groups) {
      for (int i = 0; i < group.connections; ++i)
        clients_.push_back({group.address, group.trickle});
    }
    for (Client& client : clients_) Open(client);
    thread_ = std::thread([this] { Run(); });
  }
  ~SlowClients() {
    stop_ = true;
    thread_.join();
    for (const Client& client : clients_) ::close(client.fd);
  }
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;

  // Connections the listener has closed so far.
  int closed() const { return closed_; }

 private:
  struct Client {
    int address = 0;
    bool trickle = false;
    int fd = -1;
  };

  void Open(Client& client) const {
    client.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(Loopback(client.address).toIPv4Address());
    ::bind(client.fd, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(client.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (client.trickle) Send(client, "GET /nowplaying?line=");
  }

  static void Send(const Client& client, std::string_view bytes) {
    ::send(client.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }

  void Run() {
    while (!stop_) {
      for (Client& client : clients_) {
        char byte = 0;
        const ssize_t got = ::recv(client.fd, &byte, 1, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
          ::close(client.fd);
          ++closed_;
          Open(client);
        } else if (client.trickle) {
          Send(client, "x");
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }

  quint16 port_;
  std::vector<Client> clients_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> closed_ = 0;
  std::thread thread_;
};

// The lines of `log` that hold `text`, each with what follows it in
// parentheses: "(from KEY)" stands for one event, "(from KEY, N times in the
// last minute)" for N. Every such line must have one of the two forms.
struct Counted {
  std::map<std::string, int> per_key;  // the events each key's lines stand for
  std::map<std::string, int> lines;    // the lines per key
  int unparsed = 0;
};
Counted CountLines(const std::string& log, const std::string& text) {
  const std::regex form(R"(^\(from ([^,()]+)(?:, (\d+) times? in the last minute)?\)$)");
  Counted counted;
  std::size_t at = 0;
  while ((at = log.find(text, at)) != std::string::npos) {
    at += text.size();
    const std::string rest = log.substr(at + 1, log.find('\n', at) - at - 1);
    std::smatch match;
    if (log[at] != ' ' || !std::regex_match(rest, match, form)) {
      ++counted.unparsed;
      continue;
    }
    counted.per_key[match[1]] += match[2].matched ? std::stoi(match[2]) : 1;
    ++counted.lines[match[1]];
  }
  return counted;
}

class FeedHttpTest : public testing::FeedFixture {
 protected:
  // The feed with --http `listen` (port 0: a free port), and port_ the port
  // its listening line names.
  void StartHttp(const QString& listen, QStringList args = {}) {
    const qsizetype colon = listen.lastIndexOf(':');
    const QString host = colon < 0 ? QStringLiteral("127.0.0.1") : listen.left(colon);
    const std::string listening = std::string("listening on http") +
                                  (args.contains("--http-cert") ? "s " : " ") + host.toStdString() +
                                  ":";
    StartFeed(args << "--http" << listen << "--min-interval"
                   << "0");
    port_ = feed_.BoundPort(listening);
    ASSERT_NE(port_, 0) << feed_.log();
  }

  quint16 port_ = 0;
};

// Every way in reaches the encoder; query and form values keep the
// characters that would break key=value pairs.
TEST_F(FeedHttpTest, GetAndEachPostTypeSendTheText) {
  StartHttp("0", {"--template", "{artist}: {title}"});
  struct Case {
    QByteArray request;
    std::string sent;
  };
  const Case cases[] = {
      {Request("GET", "/nowplaying?line=Plain+Line%21"), "Plain Line!"},
      {Request("GET", "/nowplaying?artist=AC%2FDC&title=Rock%3B+Roll%3Dx&type=song"),
       "AC/DC: Rock; Roll=x"},
      {Request("POST", "/nowplaying", {"Content-Type: application/json; charset=utf-8"},
               R"({"artist":"Nena","title":"99 \"Luftballons\""})"),
       "Nena: 99 \"Luftballons\""},
      {Request("POST", "/nowplaying", {"Content-Type: application/x-www-form-urlencoded"},
               "title=%22Quoted%22+%7B%7D&artist=Form%09Band"),
       "Form Band: \"Quoted\" {}"},
      {Request("POST", "/nowplaying", {"Content-Type: text/plain"}, "Kraftwerk - Autobahn\n"),
       "Kraftwerk: Autobahn"},
  };
  std::vector<std::string> sent;
  for (const Case& c : cases) {
    const Answer answer = Exchange(port_, c.request);
    EXPECT_EQ(answer.status, 204) << c.request.toStdString() << answer.body.toStdString();
    ASSERT_TRUE(feed_.WaitFor("sent \"" + c.sent + "\"")) << feed_.log();
    sent.push_back(c.sent);
  }
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(Texts(), sent);
}

// What the listener refuses, with the answer HTTP has for it; none of it
// reaches the encoder. A good request after them is the only text sent.
TEST_F(FeedHttpTest, RefusedRequestsSendNothing) {
  StartHttp("0");
  const QByteArray big(70 * 1024, 'x');
  struct Case {
    const char* what;
    QByteArray request;
    int status;
    QByteArray in_head;  // a header the answer must hold
  };
  const Case cases[] = {
      {"other path", Request("GET", "/other?line=x"), 404, {}},
      {"path with a suffix", Request("GET", "/nowplaying/x?line=x"), 404, {}},
      {"other method", Request("PUT", "/nowplaying", {"Content-Type: text/plain"}, "x"), 405,
       "Allow: GET, POST"},
      {"no fields", Request("GET", "/nowplaying"), 400, {}},
      {"empty values", Request("GET", "/nowplaying?artist=&title=+"), 400, {}},
      {"bad percent-encoding", Request("GET", "/nowplaying?line=100%"), 400, {}},
      {"bad percent in a form",
       Request("POST", "/nowplaying", {"Content-Type: application/x-www-form-urlencoded"},
               "title=%G1"),
       400,
       {}},
      {"invalid JSON",
       Request("POST", "/nowplaying", {"Content-Type: application/json"}, "{\"a\":"),
       400,
       {}},
      {"JSON but no object",
       Request("POST", "/nowplaying", {"Content-Type: application/json"}, "[\"A - B\"]"),
       400,
       {}},
      {"JSON without text",
       Request("POST", "/nowplaying", {"Content-Type: application/json"}, "{\"a\":{\"b\":1}}"),
       400,
       {}},
      {"blank text",
       Request("POST", "/nowplaying", {"Content-Type: text/plain"}, " \r\n\t"),
       400,
       {}},
      {"no content type", Request("POST", "/nowplaying", {}, "A - B"), 415, {}},
      {"other content type",
       Request("POST", "/nowplaying", {"Content-Type: text/html"}, "A - B"),
       415,
       {}},
      // The length alone refuses it: the client waits, the body is never read.
      {"large body announced",
       Request("POST", "/nowplaying",
               {"Content-Type: text/plain", "Content-Length: 71680", "Expect: 100-continue"}),
       413,
       {}},
      {"large body in chunks",
       Request("POST", "/nowplaying", {"Content-Type: text/plain", "Transfer-Encoding: chunked"}) +
           QByteArray::number(big.size(), 16) + "\r\n" + big + "\r\n0\r\n\r\n",
       413,
       {}},
      {"large headers",
       Request("GET", "/nowplaying?line=x", {"X-Pad: " + QByteArray(20000, 'p')}),
       431,
       {}},
  };
  for (const Case& c : cases) {
    const Answer answer = Exchange(port_, c.request);
    EXPECT_EQ(answer.status, c.status) << c.what;
    if (!c.in_head.isEmpty()) {
      EXPECT_TRUE(answer.head.contains(c.in_head)) << c.what;
    }
    // A refused message says why in one line.
    if (c.status == 400) {
      EXPECT_EQ(answer.body.count('\n'), 1) << c.what << answer.body.toStdString();
    }
  }
  EXPECT_EQ(Exchange(port_, Request("GET", "/nowplaying?line=Only+This")).status, 204);
  ASSERT_TRUE(feed_.WaitFor("sent \"Only This\"")) << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Only This"});
}

// A listener reached from the network needs TLS and a token, and says
// which of them is missing; cert and key go together anywhere.
TEST_F(FeedHttpTest, NetworkListenerWithoutTlsAndTokenIsAUsageError) {
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("token"), "secret\n"));
  // Refused before anything is bound.
  const QString any = "0.0.0.0:0";
  struct Case {
    QStringList args;
    std::string err;
  };
  const Case cases[] = {
      {{"--http", any},
       "corvex-cli: --http " + any.toStdString() +
           " is reached from the network: it needs --http-cert, --http-key, --http-token-file\n"},
      {{"--http", any, "--http-token-file", dir_.filePath("token")},
       "corvex-cli: --http " + any.toStdString() +
           " is reached from the network: it needs --http-cert, --http-key\n"},
      {{"--http", "0", "--http-cert", dir_.filePath("token")},
       "corvex-cli: --http-cert and --http-key go together\n"},
  };
  for (const Case& c : cases) {
    const testing::CliResult r = testing::RunCli(
        dir_.path(), QStringList{"feed"} + c.args + QStringList{"--port", sim_.link()});
    EXPECT_EQ(r.exit_code, 2) << c.args.join(' ').toStdString();
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_TRUE(sim_.Frames().empty());
}

// The listener's files as it starts: a certificate, key or token file that
// is missing, a folder, empty or holds nothing usable ends the feed with
// exit status 2 and one line, before anything is sent. An empty
// certificate is refused, not taken as none: the listener would speak plain
// HTTP, the token in clear, where TLS was asked for.
TEST_F(FeedHttpTest, FilesThatCannotBeUsed) {
  ASSERT_TRUE(testing::MakeAuthority(dir_.path(), "ca"));
  ASSERT_TRUE(testing::MakeServerCertificate(dir_.path(), "server", "ca", {"IP:127.0.0.1"}));
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("empty"), ""));
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("not-pem"), "not a certificate\n"));
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("blank.token"), " \t\nsecond-line\n"));
  const QString cert = dir_.filePath("server.pem");
  const QString key = dir_.filePath("server.key");
  const QString empty = dir_.filePath("empty");
  const QString not_pem = dir_.filePath("not-pem");
  const QString missing = dir_.filePath("missing");
  const QString folder = dir_.path();
  const QString at = "127.0.0.1:0";
  const auto s = [](const QString& text) { return text.toStdString(); };
  const std::string unusable =
      "corvex-cli: --http " + s(at) + ": the certificate or key cannot be used\n";
  struct Row {
    const char* name;
    QStringList args;
    std::string err;
  };
  const std::vector<Row> rows = {
      {"certificate missing",
       {"--http-cert", missing, "--http-key", key},
       "corvex-cli: cannot read " + s(missing) + "\n"},
      {"certificate a folder",
       {"--http-cert", folder, "--http-key", key},
       "corvex-cli: cannot read " + s(folder) + "\n"},
      {"certificate empty",
       {"--http-cert", empty, "--http-key", key},
       "corvex-cli: --http-cert " + s(empty) + " is empty\n"},
      {"certificate not PEM", {"--http-cert", not_pem, "--http-key", key}, unusable},
      {"key missing",
       {"--http-cert", cert, "--http-key", missing},
       "corvex-cli: cannot read " + s(missing) + "\n"},
      {"key empty",
       {"--http-cert", cert, "--http-key", empty},
       "corvex-cli: --http-key " + s(empty) + " is empty\n"},
      {"key not PEM", {"--http-cert", cert, "--http-key", not_pem}, unusable},
      {"key a certificate", {"--http-cert", cert, "--http-key", cert}, unusable},
      {"token file missing",
       {"--http-token-file", missing},
       "corvex-cli: the token file " + s(missing) + " cannot be read\n"},
      {"token file a folder",
       {"--http-token-file", folder},
       "corvex-cli: the token file " + s(folder) + " cannot be read\n"},
      {"token file empty",
       {"--http-token-file", empty},
       "corvex-cli: the token file " + s(empty) + " holds no token\n"},
      {"token file's first line blank",
       {"--http-token-file", dir_.filePath("blank.token")},
       "corvex-cli: the token file " + s(dir_.filePath("blank.token")) + " holds no token\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const testing::CliResult r =
        testing::RunCli(dir_.path(), QStringList{"feed", "--http", at} + row.args +
                                         QStringList{"--port", sim_.link()});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, row.err);
  }
  EXPECT_TRUE(sim_.Frames().empty());
}

// A listener on the IPv6 loopback is heard there, and its log line names
// the address in brackets, with the port the system gave it.
TEST_F(FeedHttpTest, ListenerOnIpv6Loopback) {
  {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHostIPv6, 0)) {
      GTEST_SKIP() << "this machine has no IPv6 loopback";
    }
  }
  StartHttp("[::1]:0");
  const std::string at = "[::1]:" + std::to_string(port_);
  EXPECT_NE(feed_.log().find("listening on http " + at + "\n"), std::string::npos) << feed_.log();
  const Answer answer = Exchange(port_, Request("GET", "/nowplaying?line=Over+IPv6"), {}, {},
                                 QHostAddress(QHostAddress::LocalHostIPv6));
  EXPECT_EQ(answer.status, 204) << answer.body.toStdString();
  ASSERT_TRUE(feed_.WaitFor("sent \"Over IPv6\"")) << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Over IPv6"});
}

// With TLS and the token (as a listener beyond loopback must have them,
// here on loopback alone): the right token is heard, a wrong or missing one
// gets 401 and sends nothing, plain HTTP gets no answer, and the token never
// shows in the log.
TEST_F(FeedHttpTest, TlsListenerTakesOnlyTheToken) {
  ASSERT_TRUE(testing::MakeAuthority(dir_.path(), "ca"));
  ASSERT_TRUE(testing::MakeServerCertificate(dir_.path(), "server", "ca", {"IP:127.0.0.1"}));
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("token"), "  s3cret-Token-42 \r\n"));
  StartHttp("127.0.0.1:0",
            {"--http-cert", dir_.filePath("server.pem"), "--http-key", dir_.filePath("server.key"),
             "--http-token-file", dir_.filePath("token")});
  const QString ca = dir_.filePath("ca.pem");
  const auto get = [](const QByteArray& line, const QList<QByteArray>& headers) {
    return Request("GET", "/nowplaying?line=" + line, headers);
  };
  struct Case {
    QByteArray request;
    int status;
  };
  const Case refused[] = {
      {get("No+Token", {}), 401},
      {get("Wrong", {"Authorization: Bearer s3cret-Token-43"}), 401},
      {get("Prefix", {"Authorization: Bearer s3cret-Token-4"}), 401},
      {get("Other+Scheme", {"Authorization: Basic s3cret-Token-42"}), 401},
  };
  for (const Case& c : refused) {
    const Answer answer = Exchange(port_, c.request, ca);
    EXPECT_EQ(answer.status, c.status) << c.request.toStdString();
    EXPECT_TRUE(answer.head.contains("WWW-Authenticate: Bearer")) << answer.head.toStdString();
  }
  EXPECT_EQ(Exchange(port_, get("Plain", {"Authorization: Bearer s3cret-Token-42"})).status, 0);
  EXPECT_EQ(
      Exchange(port_, get("Right+Token", {"Authorization: Bearer s3cret-Token-42"}), ca).status,
      204);
  ASSERT_TRUE(feed_.WaitFor("sent \"Right Token\"")) << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Right Token"});
  EXPECT_EQ(feed_.log().find("s3cret"), std::string::npos) << feed_.log();
}

// Slow clients without the token, from several addresses and more of them
// than the listener keeps pending, hold connections with half a request
// or nothing: a client with the token still gets in at once and its text
// is sent. The listener closed the oldest of them and said so in one line,
// not one per connection. Without a token a connection counts as pending
// until its request is in: the same client, without the header, gets in.
class FeedHttpSlowTest : public FeedHttpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FeedHttpSlowTest, SlowClientsWithoutTheTokenLeaveRoomForIt) {
  const bool token = GetParam();
  QStringList args;
  QList<QByteArray> headers;
  if (token) {
    ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("token"), "t0ken\n"));
    args << "--http-token-file" << dir_.filePath("token");
    headers << "Authorization: Bearer t0ken";
  }
  StartHttp("0", args);
  // Enough trickling ones to fill every connection a listener without
  // budgets would hold, and silent ones besides.
  SlowClients slow(
      port_,
      {{2, 5, true}, {3, 5, true}, {4, 5, true}, {5, 5, true}, {6, 2, false}, {7, 2, false}});
  const Answer answer = Exchange(port_, Request("GET", "/nowplaying?line=Through", headers));
  ASSERT_EQ(answer.status, 204) << answer.body.toStdString() << feed_.log();
  ASSERT_TRUE(feed_.WaitFor("sent \"Through\"")) << feed_.log();
  // The clients keep coming back and are closed again: many closings, a
  // line for the first and one with the count (one more a minute at most).
  const int enough = 40;
  for (const QDeadlineTimer deadline(testing::kHangMs); slow.closed() < enough;) {
    ASSERT_FALSE(deadline.hasExpired()) << slow.closed();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Through"});
  const std::string full = "too many http connections without a valid token: closed the oldest";
  std::size_t lines = 0;
  for (std::size_t at = feed_.log().find(full); at != std::string::npos;
       at = feed_.log().find(full, at + 1)) {
    ++lines;
  }
  EXPECT_GE(lines, 1u) << feed_.log();
  EXPECT_LT(lines, static_cast<std::size_t>(enough) / 4) << feed_.log();
}

INSTANTIATE_TEST_SUITE_P(Listener, FeedHttpSlowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithToken" : "WithoutToken";
                         });

// Many refused tokens from one address are one line as they start and
// one with the count of the rest, per address; beyond the addresses the
// listener keeps count of, the rest share a line. No refusal goes
// uncounted, and a good request is still heard.
TEST_F(FeedHttpTest, RefusedTokensAreCountedPerAddress) {
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("token"), "t0ken\n"));
  StartHttp("0", {"--http-token-file", dir_.filePath("token")});
  struct Case {
    QHostAddress from;
    int refusals;
  };
  std::vector<Case> cases = {{Loopback(2), 20}, {Loopback(3), 3}};
  for (int n = 1; n <= 40; ++n) cases.push_back({Loopback((1 << 8) | n), 1});  // 127.0.1.n
  const QByteArray wrong =
      Request("GET", "/nowplaying?line=Wrong", {"Authorization: Bearer t0ken-not"});
  for (const Case& c : cases) {
    for (int i = 0; i < c.refusals; ++i) {
      const Answer answer = Exchange(port_, wrong, {}, c.from);
      ASSERT_EQ(answer.status, 401) << c.from.toString().toStdString();
      EXPECT_TRUE(answer.head.contains("WWW-Authenticate: Bearer"));
      // The first refusal from an address is written as it happens.
      if (c.refusals > 1 && i == 0) {
        ASSERT_TRUE(feed_.WaitFor("refused an http request: no valid token (from " +
                                  c.from.toString().toStdString() + ")"))
            << feed_.log();
      }
    }
  }
  ASSERT_EQ(
      Exchange(port_, Request("GET", "/nowplaying?line=Good", {"Authorization: Bearer t0ken"}))
          .status,
      204);
  ASSERT_TRUE(feed_.WaitFor("sent \"Good\"")) << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Good"});

  const Counted counted = CountLines(feed_.log(), "refused an http request: no valid token");
  EXPECT_EQ(counted.unparsed, 0) << feed_.log();
  int all = 0;
  int counted_all = 0;
  for (const Case& c : cases) all += c.refusals;
  for (const auto& [key, events] : counted.per_key) counted_all += events;
  EXPECT_EQ(counted_all, all) << feed_.log();
  // The two addresses of many refusals, each counted on its own.
  for (std::size_t i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    const std::string key = c.from.toString().toStdString();
    EXPECT_EQ(counted.per_key.at(key), c.refusals) << feed_.log();
    EXPECT_LT(counted.lines.at(key), c.refusals) << feed_.log();
  }
  // The addresses kept are bounded; the rest are counted together.
  EXPECT_TRUE(counted.per_key.contains("other addresses")) << feed_.log();
  EXPECT_LT(counted.per_key.size(), cases.size());
}

}  // namespace
}  // namespace corvex
