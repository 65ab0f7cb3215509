// corvex-cli feed against the encoder simulator: each input kind, change
// detection, coalescing, the fallback, an outage, SIGTERM and bad input.
// Every wait is for a line of the feed's log (or its end), never for a
// stretch of time; a generous bound ends a wait that would hang.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "feed_rig.h"

namespace corvex {
namespace {

using testing::EntryTexts;
using testing::FeedRun;
using FeedTest = testing::FeedFixture;

// Lines read at once: only the latest goes out, once; standard input's end
// ends the feed once it has.
TEST_F(FeedTest, StdinBurstSendsOnlyTheLatestText) {
  const testing::CliResult r =
      testing::RunCli(dir_.path(),
                      {"feed", "--stdin", "--port", sim_.link(), "--entry", "5", "--time", "7",
                       "--template", "{title} / {artist}"},
                      "One - First\nTwo - Second\n{\"artist\":\"Three\",\"title\":\"Third\"}\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Texts(4), std::vector<std::string>{"Third / Three"});
  const QByteArray stored = sim_.Value("RT 4");
  EXPECT_EQ(stored.left(2).toStdString(), "07");
  EXPECT_NE(r.err.find("sent \"Third / Three\" to entry 5"), std::string::npos) << r.err;
}

// A watched file: its text at the start, each rewrite or replacement once it
// is quiet, an unchanged text sends nothing, and a file that vanishes and
// comes back is followed.
TEST_F(FeedTest, WatchedFileChangesAndComesBack) {
  const QString file = Path("nowplaying.txt");
  ASSERT_TRUE(testing::WriteFileBytes(file, "Old - Song\n"));
  StartFeed({"--file", file, "--min-interval", "0"});
  ASSERT_TRUE(feed_.WaitFor("sent \"Old - Song\"")) << feed_.log();

  ASSERT_TRUE(testing::WriteFileBytes(file, "Old - Song\n"));
  ASSERT_TRUE(feed_.WaitFor("unchanged \"Old - Song\"")) << feed_.log();

  // Replaced by rename, as playout systems write it.
  ASSERT_TRUE(testing::WriteFileBytes(Path("tmp"), "title=New\nartist=Band\n"));
  QFile::remove(file);
  ASSERT_TRUE(feed_.WaitFor("cannot read")) << feed_.log();
  ASSERT_TRUE(QFile::rename(Path("tmp"), file));
  ASSERT_TRUE(feed_.WaitFor("sent \"Band - New\"")) << feed_.log();

  ASSERT_TRUE(testing::WriteFileBytes(file, "Last - One\n"));
  ASSERT_TRUE(feed_.WaitFor("sent \"Last - One\"")) << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Old - Song", "Band - New", "Last - One"}));
}

// Datagrams, garbage among them, and a flood whose last datagram wins.
TEST_F(FeedTest, UdpDatagramsAndAFlood) {
  StartFeed(
      {"--udp", "0", "--min-interval", "0", "--ignore", "^JINGLE", "--ignore", "type=advert"});
  const quint16 port = feed_.BoundPort("listening on udp 127.0.0.1:");
  ASSERT_NE(port, 0) << feed_.log();
  QUdpSocket out;
  const auto send = [&](const QByteArray& bytes) {
    out.writeDatagram(bytes, QHostAddress::LocalHost, port);
  };
  send("First - Song");
  ASSERT_TRUE(feed_.WaitFor("sent \"First - Song\"")) << feed_.log();
  send("JINGLE station id");
  ASSERT_TRUE(feed_.WaitFor("ignored \"JINGLE station id\"")) << feed_.log();
  send("type=advert;artist=Shop;title=Sale");  // the key marks it
  ASSERT_TRUE(feed_.WaitFor("ignored \"Shop - Sale\"")) << feed_.log();
  send(QByteArray("\x00\xFF\x01\x02 bin\xC3", 10));
  send("{not json");
  ASSERT_TRUE(feed_.WaitFor("not a valid JSON object")) << feed_.log();
  for (int i = 0; i < 2000; ++i) send("Flood " + QByteArray::number(i));
  // UDP may drop datagrams of a flood; the last one is sent until it arrives.
  send("Final - Text");
  ASSERT_TRUE(feed_.WaitFor("sent \"Final - Text\"", [&] { send("Final - Text"); })) << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0);
  const std::vector<std::string> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Final - Text");
  EXPECT_EQ(sim_.Value("RT 0").mid(2).trimmed().toStdString(), "Final - Text");
}

// Lines of TCP connections; a client that never sends and one that sends a
// line of megabytes stop nobody.
TEST_F(FeedTest, TcpLinesWithAnIdleClientAndAHugeLine) {
  StartFeed({"--tcp", "127.0.0.1:0", "--min-interval", "0"});
  const quint16 port = feed_.BoundPort("listening on tcp 127.0.0.1:");
  ASSERT_NE(port, 0) << feed_.log();
  QTcpSocket idle;
  idle.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(idle.waitForConnected(-1));

  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(client.waitForConnected(-1));
  client.write("artist=A;title=B\nsecond line\n");
  ASSERT_TRUE(client.waitForBytesWritten(-1));
  ASSERT_TRUE(feed_.WaitFor("sent \"second line\"")) << feed_.log();

  const QByteArray huge(4 * 1024 * 1024, 'h');
  client.write(huge);
  client.write(" tail\nAfter - Huge\n");
  while (client.bytesToWrite() > 0) ASSERT_TRUE(client.waitForBytesWritten(-1));
  ASSERT_TRUE(feed_.WaitFor("sent \"After - Huge\"")) << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(Texts().back(), "After - Huge");
}

// Idle clients cannot use the feed up: past eight connections the oldest is
// closed, and a new client is still heard.
TEST_F(FeedTest, IdleTcpClientsMakeRoomOldestFirst) {
  StartFeed({"--tcp", "0", "--min-interval", "0"});
  const quint16 port = feed_.BoundPort("listening on tcp 127.0.0.1:");
  ASSERT_NE(port, 0) << feed_.log();
  std::vector<std::unique_ptr<QTcpSocket>> idle;
  for (int i = 0; i < 8; ++i) {
    idle.push_back(std::make_unique<QTcpSocket>());
    idle.back()->connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(idle.back()->waitForConnected(-1));
  }
  QTcpSocket late;
  late.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(late.waitForConnected(-1));
  late.write("Late - Client\n");
  ASSERT_TRUE(late.waitForBytesWritten(-1));
  ASSERT_TRUE(feed_.WaitFor("sent \"Late - Client\"")) << feed_.log();
  // The first idle client was closed by the feed; the last one still stands.
  if (idle.front()->state() == QAbstractSocket::ConnectedState) {
    ASSERT_TRUE(idle.front()->waitForDisconnected(-1));
  }
  EXPECT_EQ(idle.back()->state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(feed_.Terminate(), 0);
}

// Port 0 takes a free port of the system's choice for each listener, and the
// listening line names the port it got: a message sent there reaches the
// encoder. With --quiet that line is still written, the one place that
// names the port.
TEST_F(FeedTest, PortZeroListensWhereTheLogSays) {
  StartFeed({"--udp", "0", "--tcp", "0", "--http", "127.0.0.1:0", "--min-interval", "0"});
  // A line on a TCP connection that then closes.
  const auto send_line = [](quint16 port, const QByteArray& line) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(client.waitForConnected(testing::kHangMs));
    client.write(line + "\n");
    ASSERT_TRUE(client.waitForBytesWritten(testing::kHangMs));
    client.disconnectFromHost();
  };
  struct Row {
    const char* prefix;
    std::string text;
    std::function<void(quint16)> send;
    bool datagram;  // dropped by the system, maybe: sent again while the log is still
  };
  const Row rows[] = {
      {"listening on udp 127.0.0.1:", "Via - Udp",
       [](quint16 port) { QUdpSocket().writeDatagram("Via - Udp", QHostAddress::LocalHost, port); },
       true},
      {"listening on tcp 127.0.0.1:", "Via - Tcp",
       [&](quint16 port) { send_line(port, "Via - Tcp"); }, false},
      {"listening on http 127.0.0.1:", "Via - Http",
       [](quint16 port) {
         QTcpSocket client;
         client.connectToHost(QHostAddress::LocalHost, port);
         ASSERT_TRUE(client.waitForConnected(testing::kHangMs));
         client.write(
             "GET /nowplaying?line=Via+-+Http HTTP/1.1\r\nHost: 127.0.0.1\r\n"
             "Connection: close\r\n\r\n");
         QByteArray answer;
         while (client.waitForReadyRead(testing::kHangMs)) answer += client.readAll();
         EXPECT_TRUE(answer.startsWith("HTTP/1.1 204")) << answer.toStdString();
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.prefix);
    const quint16 port = feed_.BoundPort(row.prefix);
    ASSERT_NE(port, 0) << feed_.log();
    row.send(port);
    const std::function<void()> again = [&] { row.send(port); };
    ASSERT_TRUE(feed_.WaitFor("sent \"" + row.text + "\"", row.datagram ? again : nullptr))
        << feed_.log();
  }
  EXPECT_EQ(feed_.Terminate(), 0);

  FeedRun quiet;
  quiet.Start(dir_.path(), {"--quiet", "--tcp", "0", "--min-interval", "0", "--port", sim_.link()});
  const quint16 port = quiet.BoundPort("listening on tcp 127.0.0.1:");
  ASSERT_NE(port, 0) << quiet.log();
  send_line(port, "Quiet - Text");
  EXPECT_TRUE(testing::WaitUntil(
      [&] {
        const std::vector<std::string> texts = Texts();
        return !texts.empty() && texts.back() == "Quiet - Text";
      },
      [] { QThread::msleep(20); }))
      << sim_.Log();
  EXPECT_EQ(quiet.Terminate(), 0);
  EXPECT_EQ(testing::LinesOf(quiet.log()).size(), 1u) << quiet.log();
}

// The encoder away: the feed logs the failure, backs off, and sends the
// latest text once the encoder is back.
TEST_F(FeedTest, OutageThenRecoverySendsTheLatestText) {
  StartFeed({"--stdin", "--min-interval", "0"});
  ASSERT_TRUE(feed_.WaitFor("reading standard input")) << feed_.log();
  feed_.Write("Before - Outage\n");
  ASSERT_TRUE(feed_.WaitFor("sent \"Before - Outage\"")) << feed_.log();
  sim_.Kill();
  feed_.Write("During - Outage\n");
  ASSERT_TRUE(feed_.WaitFor("failed to send \"During - Outage\": ")) << feed_.log();
  // One plain line: the fixed message's line break leaves no CR behind.
  EXPECT_EQ(feed_.log().find('\r'), std::string::npos) << feed_.log();
  ASSERT_TRUE(feed_.WaitFor("retry in 1 s")) << feed_.log();
  feed_.Write("Latest - Text\n");
  ASSERT_TRUE(feed_.WaitFor("retry in 2 s")) << feed_.log();
  ASSERT_TRUE(sim_.Start());
  ASSERT_TRUE(feed_.WaitFor("sent \"Latest - Text\"")) << feed_.log();
  EXPECT_EQ(feed_.log().find("sent \"During - Outage\""), std::string::npos) << feed_.log();
  feed_.CloseInput();
  EXPECT_EQ(feed_.Finish(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Latest - Text"});
}

// No message for the stale time: the fallback, once; SIGTERM ends the feed
// with exit 0.
TEST_F(FeedTest, FallbackAfterTheStaleTimeAndSigterm) {
  StartFeed({"--stdin", "--min-interval", "0", "--fallback", "Velmora FM - the hits",
             "--stale-after", "0.2"});
  ASSERT_TRUE(feed_.WaitFor("sent (fallback) \"Velmora FM - the hits\" to entry 1")) << feed_.log();
  feed_.Write("Song - Now\n");
  ASSERT_TRUE(feed_.WaitFor("sent \"Song - Now\" to entry 1")) << feed_.log();
  ASSERT_TRUE(feed_.WaitFor("sent (fallback) \"Velmora FM - the hits\"")) << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0) << feed_.log();
}

// A rules file and a template: the encoder gets what they make of the
// message, the log says what came and what a rule dropped, and the slogan's
// send is told from a track's.
TEST_F(FeedTest, RulesAndTemplateShapeTheText) {
  const QString rules = Path("rules.txt");
  ASSERT_TRUE(testing::WriteFileBytes(rules, R"rules(# the station's rules
drop /^JINGLE/ type
replace /\s*\(Radio Edit\)/ "" title
upper artist
suffix " | Velmora FM"
)rules"));
  StartFeed({"--stdin", "--min-interval", "0", "--rules", rules, "--template", "{artist} - {title}",
             "--fallback", "Velmora FM", "--stale-after", "0.2"});
  ASSERT_TRUE(feed_.WaitFor("sent (fallback) \"Velmora FM\" to entry 1")) << feed_.log();
  feed_.Write("type=JINGLE ID;title=Velmora\n");
  ASSERT_TRUE(feed_.WaitFor("(" + rules.toStdString() + ":2)")) << feed_.log();
  feed_.Write("artist=;title=Rock; Roll (Radio Edit);type=song\n");
  ASSERT_TRUE(feed_.WaitFor("sent \"Rock; Roll | Velmora FM\" to entry 1")) << feed_.log();
  EXPECT_NE(feed_.log().find("received \"artist=;title=Rock; Roll (Radio Edit);type=song\" from "
                             "stdin"),
            std::string::npos)
      << feed_.log();
  feed_.Write("artist=AC/DC;title=Highway to Hell (Radio Edit)\n");
  ASSERT_TRUE(feed_.WaitFor("sent \"AC/DC - Highway to Hell | Velmora FM\"")) << feed_.log();
  feed_.CloseInput();
  EXPECT_EQ(feed_.Finish(), 0) << feed_.log();
  // The slogan comes again whenever the feed is quiet for its time: the
  // tracks are what counts here.
  std::vector<std::string> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Velmora FM");
  std::erase(texts, "Velmora FM");
  EXPECT_EQ(texts, (std::vector<std::string>{"Rock; Roll | Velmora FM",
                                             "AC/DC - Highway to Hell | Velmora FM"}));
}

// SIGTERM while a send is on the line: the transaction ends first (the
// entry reaches the encoder), then the feed, with exit 0.
TEST_F(FeedTest, SigtermFinishesTheTransactionInFlight) {
  ASSERT_TRUE(sim_.Start({"--delay-ms", "150"}));  // each answer late: a long transaction
  StartFeed({"--stdin"});
  ASSERT_TRUE(feed_.WaitFor("reading standard input")) << feed_.log();
  feed_.Write("In - Flight\n");
  // The link check has reached the encoder: the transaction is under way.
  ASSERT_TRUE(
      testing::WaitUntil([&] { return !sim_.Frames().empty(); }, [] { QThread::msleep(5); }))
      << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0) << feed_.log();
  EXPECT_NE(feed_.log().find("sent \"In - Flight\""), std::string::npos) << feed_.log();
  EXPECT_EQ(Texts(), std::vector<std::string>{"In - Flight"});
}

// --ps-page: the text also scrolls through the PS page, one character a
// segment, and that page goes out after the entry.
TEST_F(FeedTest, PsPageScrollsTheTextToo) {
  const testing::CliResult r = testing::RunCli(
      dir_.path(), {"feed", "--stdin", "--port", sim_.link(), "--ps-page", "3"}, "Hello World\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("sent \"Hello World\" to entry 1 and PS page 3"), std::string::npos)
      << r.err;
  EXPECT_EQ(Texts(), std::vector<std::string>{"Hello World"});
  // The delay of a fresh generated page (1) and eight characters; a segment
  // past the end of the text goes out as not in use.
  const std::vector<std::pair<int, std::string>> segments = {
      {0, "01Hello Wo"},  {1, "01ello Wor"},  {3, "01lo World"}, {4, "01o World "},
      {10, "01d       "}, {11, "00        "}, {49, "00        "}};
  const auto state = sim_.State();
  for (const auto& [segment, stored] : segments) {
    EXPECT_EQ(state.value(QString("PS 2 %1").arg(segment)).toStdString(), stored) << segment;
  }
}

// What stops the feed as it starts: a --udp, --tcp or --http port that
// another program holds (exit 4, as a port that cannot be opened, naming the
// address), an --ignore that is no regular expression and a --rules file
// with a line that is no rule (the usage exit). The feed ends at once with
// the reason; nothing reaches the encoder.
TEST_F(FeedTest, StartUpFailuresEndTheFeedWithTheReason) {
  QUdpSocket udp_holder;
  ASSERT_TRUE(udp_holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
  QTcpServer tcp_holder;
  ASSERT_TRUE(tcp_holder.listen(QHostAddress::LocalHost, 0));
  const QString udp = QString("127.0.0.1:%1").arg(udp_holder.localPort());
  const QString tcp = QString("127.0.0.1:%1").arg(tcp_holder.serverPort());
  const QString bad_rules = Path("bad.rules");
  ASSERT_TRUE(testing::WriteFileBytes(bad_rules, "upper artist\nuppercase title\n"));
  struct Case {
    QStringList args;
    int exit_code;
    std::string err;
  };
  std::vector<Case> cases = {
      {{"--udp", udp},
       4,
       "corvex-cli: cannot listen on udp " + udp.toStdString() + ": address in use\n"},
      {{"--tcp", tcp},
       4,
       "corvex-cli: cannot listen on tcp " + tcp.toStdString() + ": address in use\n"},
      {{"--http", tcp},
       4,
       "corvex-cli: cannot listen on http " + tcp.toStdString() + ": address in use\n"},
      // An address of no interface here is refused as well, not taken for a typo.
      {{"--tcp", "192.0.2.7:5005"},
       4,
       "corvex-cli: cannot listen on tcp 192.0.2.7:5005: address not available\n"},
      {{"--udp", "localhost:5005"},
       2,
       "corvex-cli: --udp must be HOST:PORT or PORT: localhost:5005\n"},
      {{"--stdin", "--ignore", "(unclosed"},
       2,
       "corvex-cli: --ignore: not a regular expression: (unclosed\n"},
      {{"--stdin", "--ignore", "fine", "--ignore", "[z-a]"},
       2,
       "corvex-cli: --ignore: not a regular expression: [z-a]\n"},
      {{"--stdin", "--rules", bad_rules},
       2,
       "corvex-cli: --rules: " + bad_rules.toStdString() +
           ":2: unknown rule \"uppercase\" "
           "(replace, drop, upper, lower, title-case, cut or suffix)\n"},
  };
  // An IPv6 listener is named as the option takes it, in brackets.
  QTcpServer tcp6_holder;
  if (tcp6_holder.listen(QHostAddress::LocalHostIPv6, 0)) {
    const QString tcp6 = QString("[::1]:%1").arg(tcp6_holder.serverPort());
    cases.push_back(
        {{"--tcp", tcp6},
         4,
         "corvex-cli: cannot listen on tcp " + tcp6.toStdString() + ": address in use\n"});
  }
  for (const Case& c : cases) {
    const testing::CliResult r = testing::RunCli(
        dir_.path(), QStringList{"feed"} + c.args + QStringList{"--port", sim_.link()},
        "Never - Sent\n");
    const std::string what = c.args.join(' ').toStdString();
    EXPECT_EQ(r.exit_code, c.exit_code) << what;
    EXPECT_EQ(r.err, c.err) << what;
    EXPECT_EQ(r.out, "") << what;
  }
  EXPECT_TRUE(sim_.Frames().empty());
}

// --quiet keeps the failures only.
TEST_F(FeedTest, QuietLogsOnlyFailures) {
  sim_.Kill();
  StartFeed({"--stdin", "--quiet"});
  feed_.Write("Text - One\n");
  ASSERT_TRUE(feed_.WaitFor("retry in 1 s")) << feed_.log();
  EXPECT_EQ(feed_.Terminate(), 0);
  EXPECT_EQ(feed_.log().find("received"), std::string::npos) << feed_.log();
  EXPECT_NE(feed_.log().find("failed to send \"Text - One\""), std::string::npos) << feed_.log();
}

}  // namespace
}  // namespace corvex
