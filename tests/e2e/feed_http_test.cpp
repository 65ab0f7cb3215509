// corvex-cli feed --http against the encoder simulator: each way of handing
// a message over, the requests it refuses (with nothing sent), and a
// listener beyond loopback with TLS and a token. The client writes the
// request bytes itself, so that a refusal's cause is exactly the one meant.
// Every wait is for a line of the feed's log or an answer; a generous bound
// ends a wait that would hang.

#include <gtest/gtest.h>

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "feed_rig.h"
#include "test_certificates.h"

namespace corvex {
namespace {

using testing::FreePort;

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

// Sends `request` (over TLS when `ca_file` is given, trusting that
// authority) and reads the answer to the connection's end.
Answer Exchange(quint16 port, const QByteArray& request, const QString& ca_file = {}) {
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

class FeedHttpTest : public testing::FeedFixture {
 protected:
  void StartHttp(const QString& listen, QStringList args = {}) {
    StartFeed(args << "--http" << listen << "--min-interval"
                   << "0");
    ASSERT_TRUE(feed_.WaitFor("listening on http")) << feed_.log();
  }

  quint16 port_ = FreePort();
};

// Every way in reaches the encoder; query and form values keep the
// characters that would break key=value pairs.
TEST_F(FeedHttpTest, GetAndEachPostTypeSendTheText) {
  StartHttp(QString::number(port_), {"--template", "{artist}: {title}"});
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
  StartHttp(QString::number(port_));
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
  const QString any = "0.0.0.0:" + QString::number(port_);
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
      {{"--http", QString::number(port_), "--http-cert", dir_.filePath("token")},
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

// On every address with TLS and the token: the right token is heard, a
// wrong or missing one gets 401 and sends nothing, plain HTTP gets no
// answer, and the token never shows in the log.
TEST_F(FeedHttpTest, TlsListenerTakesOnlyTheToken) {
  ASSERT_TRUE(testing::MakeAuthority(dir_.path(), "ca"));
  ASSERT_TRUE(testing::MakeServerCertificate(dir_.path(), "server", "ca", {"IP:127.0.0.1"}));
  ASSERT_TRUE(testing::WriteFileBytes(dir_.filePath("token"), "  s3cret-Token-42 \r\n"));
  StartHttp("0.0.0.0:" + QString::number(port_),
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

}  // namespace
}  // namespace corvex
