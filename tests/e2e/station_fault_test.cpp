// The station service when things go wrong: a client killed or stalled
// mid-transaction, a client that sends garbage, the line unplugged (noticed
// by the service on its own) and back, a wrong connect code, a character
// set that disagrees; corvexd's own command line, its stop and its sudden
// end; fleets and the feed through it.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include "bound_port.h"
#include "core/charset/charset.h"
#include "core/files/settings_file.h"
#include "serial/port_lock.h"
#include "station_rig.h"

namespace corvex {
namespace {

using testing::ClientRun;
using testing::CliResult;
using testing::RawStationClient;
using testing::StationProcess;
using testing::StationTest;

using testing::Encoded;
using testing::Version;
std::string HelloBytes() { return Encoded(wire::ClientMessage(wire::Hello{"garbage"})); }
std::string BeginBytes(const TransactionId& what) {
  return Encoded(wire::ClientMessage(wire::Begin{what}));
}
std::string FrameBytes(const Bytes& frame) {
  return Encoded(wire::ClientMessage(wire::Frame{frame}));
}

// A Read All killed (SIGKILL) in the middle of a step: the service ends its
// part and the next client is served.
TEST_F(StationTest, ClientKilledMidReadAllFreesTheLine) {
  ASSERT_TRUE(
      StartLine({"--throttle", "--baud", "19200"}, {"--baud", "19200", "--stall-ms", "60000"}));
  ClientRun read;
  StartClient(read, {"read-all", "all.cvx"});
  ASSERT_TRUE(StopWhileHolding(read)) << station_.Log();
  read.process().kill();
  EXPECT_TRUE(read.Finish().crashed);

  const CliResult next = Cli({"read", "basic", "b.cvx"});
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_EQ(station_.CountInLog(read.label() + " · Read All · ended: the client went away"), 1)
      << station_.Log();
  EXPECT_FALSE(QFile::exists(Path("all.cvx")));
}

// A client that begins, checks the link and then says nothing loses the line
// after --stall-ms; the client waiting behind it gets it.
TEST_F(StationTest, StalledClientLosesTheLineToTheNext) {
  ASSERT_TRUE(StartLine({}, {"--stall-ms", "1000"}));
  RawStationClient stalled;
  ASSERT_TRUE(stalled.Connect(station_.socket()));
  stalled.Hello("holder");
  ASSERT_TRUE(stalled.BeginSession());

  // The holder keeps busy until the check waits behind it, however slowly
  // the check starts: only then does it fall silent.
  ClientRun check;
  StartClient(check, {"check"});
  const std::string waiting = "waiting for the line: " + HolderLabel() + " (Check) is sending";
  ASSERT_TRUE(check.WaitFor([&] {
    EXPECT_TRUE(stalled.Exchange(RawStationClient::Frame(Command::kPi, 0, "")).has_value());
    return testing::Count(check.Take(), waiting) >= 1;
  })) << check.Take();
  const CliResult next = check.Finish();
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_EQ(station_.CountInLog(HolderLabel() + " · Check · ended: the client stalled"), 1)
      << station_.Log();
  // The check has its answers before the service writes its line.
  EXPECT_TRUE(station_.WaitForLog(" · Check · ok · 2 frames")) << station_.Log();
}

// A figure of /proc/PID/status in kB ("VmRSS", the resident memory now;
// "VmHWM", its peak); 0 when unknown.
long MemoryKb(qint64 pid, const QByteArray& key) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(key + ":")) {
      return line.mid(key.size() + 1).trimmed().split(' ').front().toLong();
    }
  }
  return 0;
}

// A client that asks for the status again and again and reads nothing of
// it: what waits for it is bounded, it is dropped with a log line, and the
// service's memory stays small; a `ta on` from another client goes through
// meanwhile.
TEST_F(StationTest, ClientThatReadsNothingIsDropped) {
  ASSERT_TRUE(StartLine());
  // What the service holds before the attack (a sanitized build starts far
  // bigger than a plain one): the bound is on what it grows by.
  const long before_kb = MemoryKb(station_.pid(), "VmRSS");
  ASSERT_GT(before_kb, 0);
  RawStationClient greedy;
  ASSERT_TRUE(greedy.Connect(station_.socket()));
  greedy.Hello("greedy");
  for (int i = 0; i < 40'000 && !station_.CountInLog("greedy"); ++i) {
    greedy.Send(wire::StatusAsked{});
  }
  EXPECT_TRUE(
      station_.WaitForLog("dropped: it reads nothing of what it is sent (more than 1024 KiB"))
      << station_.Log();
  const CliResult ta = Cli({"ta", "on"});
  EXPECT_EQ(ta.exit_code, 0) << ta.err;
  EXPECT_EQ(sim_.Value("TA"), "1");
#if !defined(__SANITIZE_ADDRESS__)
  // A sanitized service keeps what it freed in quarantine: its memory says
  // nothing about what it holds for the client.
  const long grown_kb = MemoryKb(station_.pid(), "VmHWM") - before_kb;
  RecordProperty("corvexd_grown_kb", static_cast<int>(grown_kb));
  EXPECT_LT(grown_kb, 32 * 1024) << "corvexd grew by " << grown_kb << " kB";
#endif
}

// Garbage from a client: it is told why in an Error and dropped with a log
// line; nothing of it reaches the line, and a client beside it is served.
TEST_F(StationTest, GarbageClientIsDroppedOthersServed) {
  ASSERT_TRUE(StartLine());
  const Bytes pi_read = RawStationClient::Frame(Command::kPi, 0, "");
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
    bool named;  // it said hello: the log names it "garbage"
  };
  const std::string spoken =
      " is not spoken here (version " + std::to_string(kStationProtocolVersion) + ")";
  const std::vector<Case> cases = {
      {"random bytes", "\x7F\x13\x37\xC0\xFF\xEE", "protocol version 127" + spoken, false},
      {"no hello", Version() + BeginBytes({TransactionKind::kCheck}),
       "a client must say hello first", false},
      {"a service's message",
       Version() + HelloBytes() + Encoded(wire::ServiceMessage(wire::Granted{})),
       "unexpected message type 0x47", true},
      {"too long", Version() + HelloBytes() + std::string("F\x08\x00", 3) + std::string(2048, 'x'),
       "a message of 2048 bytes is too long (at most 1024)", true},
      {"a frame before Begin", Version() + HelloBytes() + FrameBytes(Bytes{kEnq}),
       "a frame came outside a transaction that has the line", true},
      {"a frame the encoder does not take",
       Version() + HelloBytes() + BeginBytes({TransactionKind::kCheck}) +
           FrameBytes(Bytes{0x02, 0x99, 0x00, 0x03, 0x98}),
       "a frame that the encoder does not take", true},
      {"a live transaction writing PI",
       Version() + HelloBytes() + BeginBytes({TransactionKind::kTrafficAnnouncement, 0, true}) +
           FrameBytes(RawStationClient::Frame(Command::kPi, 0, "C201")),
       "a live transaction may only switch TA, clock or RadioText (it sent PI write)", true},
  };
  RawStationClient bystander;
  ASSERT_TRUE(bystander.Connect(station_.socket()));
  bystander.Hello("bystander");
  const std::string pid = "[" + std::to_string(QCoreApplication::applicationPid()) + "]";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawStationClient garbage;
    ASSERT_TRUE(garbage.Connect(station_.socket()));
    garbage.SendBytes(c.bytes);
    const std::optional<wire::Error> error = garbage.WaitFor<wire::Error>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, c.reason);
    EXPECT_FALSE(garbage.Next()) << "the connection stays open";
    EXPECT_TRUE(
        station_.WaitForLog((c.named ? "garbage" : "client") + pid + " dropped: " + c.reason))
        << station_.Log();

    const std::size_t before = sim_.Frames().size();
    ASSERT_TRUE(bystander.BeginSession());
    const std::optional<Bytes> answer = bystander.Exchange(pi_read);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->front(), kAck);
    bystander.End();
    EXPECT_EQ(sim_.Frames().size(), before + 3) << sim_.Log();
  }
  // Only the bystander's transactions reached the line.
  EXPECT_EQ(testing::LineSessions(sim_.Frames()).size(), cases.size()) << sim_.Log();
  EXPECT_EQ(Cli({"check"}).exit_code, 0);
}

// A client of an older release hears why in words it can read: its own
// version byte and an Error (laid out alike in every version), then the
// connection closes; the service logs it as garbage.
TEST_F(StationTest, OlderClientIsRefusedInItsOwnWords) {
  ASSERT_TRUE(StartLine());
  const std::uint8_t older = kStationProtocolVersion - 1;
  RawStationClient old_client;
  ASSERT_TRUE(old_client.Connect(station_.socket()));
  old_client.SendBytes(std::string(1, static_cast<char>(older)) + HelloBytes());
  const std::string reason = "the station service speaks protocol version " +
                             std::to_string(kStationProtocolVersion) + ", this client version " +
                             std::to_string(older) +
                             ": corvexd and its clients must come from the same release";
  std::string expected(1, static_cast<char>(older));
  expected += Encoded(wire::ServiceMessage(wire::Error{reason}));
  EXPECT_EQ(old_client.ReadUntilClosed(), expected);
  const std::string pid = "[" + std::to_string(QCoreApplication::applicationPid()) + "]";
  EXPECT_TRUE(station_.WaitForLog("client" + pid + " dropped: protocol version " +
                                  std::to_string(older) + " is not spoken here (version " +
                                  std::to_string(kStationProtocolVersion) + ")"))
      << station_.Log();
  EXPECT_EQ(Cli({"check"}).exit_code, 0);
}

// The adapter unplugged: a client gets the port message with the reason and
// the service logs the loss; once it is back, the next client is served.
TEST_F(StationTest, LineUnpluggedAndBack) {
  ASSERT_TRUE(StartLine({}, {"--reopen-ms", "200"}));
  ASSERT_EQ(Cli({"check"}).exit_code, 0);
  sim_.Kill();
  const CliResult gone = Cli({"check"});
  if (gone.exit_code == 4) {
    EXPECT_TRUE(gone.err.starts_with(testing::kOpenError +
                                     "Port: " + station_.port().toStdString() + "\nReason: "))
        << gone.err;
  } else {
    // It met the loss mid-transaction: the link message.
    EXPECT_EQ(gone.exit_code, 1) << gone.err;
    EXPECT_TRUE(gone.err.starts_with(testing::kLinkError)) << gone.err;
  }
  EXPECT_TRUE(station_.WaitForLog("line " + sim_.link().toStdString() + " lost: "))
      << station_.Log();
  const QJsonObject status = Status();
  EXPECT_EQ(status["line"].toObject()["state"].toString(), "failing");
  EXPECT_FALSE(status["line"].toObject()["reason"].toString().isEmpty());

  ASSERT_TRUE(sim_.Start());
  const CliResult back = Cli({"check"});
  EXPECT_EQ(back.exit_code, 0) << back.err;
  EXPECT_EQ(testing::LineSessions(sim_.Frames()).size(), 1u) << sim_.Log();
}

// The adapter unplugged while no client uses the line: the service notices
// by itself, without a client meeting the loss, and its lock of the line
// (which names the service while the line is open) goes with the line.
TEST_F(StationTest, LineUnpluggedWhileIdleIsNoticedByTheService) {
  ASSERT_TRUE(StartLine({}, {"--reopen-ms", "200"}));
  ASSERT_EQ(Cli({"check"}).exit_code, 0);
  const QString lock =
      QDir(qEnvironmentVariable("CORVEX_LOCK_DIR"))
          .filePath(QString::fromStdString(LockFileName(sim_.device().toStdString())));
  EXPECT_EQ(LockFilePid(testing::ReadFileBytes(lock)), std::optional<long>(station_.pid()));
  sim_.Kill();
  EXPECT_TRUE(
      station_.WaitForLog("line " + sim_.link().toStdString() + " lost: the device went away"))
      << station_.Log();
  EXPECT_FALSE(QFile::exists(lock));
  EXPECT_EQ(Status()["line"].toObject()["state"].toString(), "failing");
}

// The service's connect code stands for a client that gives none; a client
// that gives the wrong one is refused as the encoder would refuse it, and
// nothing past the link check reaches the line.
TEST_F(StationTest, ConnectCodeOfClientsChecked) {
  ASSERT_TRUE(StartLine({"--connect-code", "ABCDE"}, {"--connect-code", "ABCDE"}));
  struct Case {
    QStringList code;
    int exit_code;
    std::vector<int> codes_on_line;
  };
  const std::vector<Case> cases = {
      {{"--connect-code", "%%%%%"}, 1, {0x05}},
      {{"--connect-code", "ABCDE"}, 0, {0x05, 0x08, 0x07}},
      {{}, 0, {0x05, 0x08, 0x07}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.join(' ').toStdString());
    const std::size_t before = sim_.Frames().size();
    const CliResult result = Cli(QStringList{"radiotext", "set", "1", "x"} + c.code);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    if (c.exit_code == 1) {
      EXPECT_TRUE(result.err.starts_with(testing::kLinkError)) << result.err;
    }
    const std::vector<int> codes = testing::Codes(sim_.Frames(), before);
    EXPECT_EQ(
        std::vector<int>(codes.begin(), codes.begin() + std::min(codes.size(), std::size_t{3})),
        c.codes_on_line);
  }
  // The code on the line is always the service's own.
  for (const testing::SimFrame& frame : sim_.Frames()) {
    if (frame.rx.size() > 1 && frame.rx[1] == 0x08) {
      EXPECT_EQ(std::string(frame.rx.begin() + 3, frame.rx.end() - 2), "ABCDE");
    }
  }
}

// A client's --charset that disagrees with the service is refused before
// anything is sent; without it the client takes the service's.
TEST_F(StationTest, CharsetComesFromTheService) {
  ASSERT_TRUE(StartLine());
  const CliResult refused = Cli({"read", "basic", "b.cvx", "--charset", "rds"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_NE(
      refused.err.find("--charset rds disagrees with the station service at " +
                       station_.port().toStdString() + ", whose texts travel as windows-1252"),
      std::string::npos)
      << refused.err;
  EXPECT_TRUE(sim_.Frames().empty()) << sim_.Log();
  EXPECT_FALSE(QFile::exists(Path("b.cvx")));

  StationProcess rds(dir_.path(), "rds");
  ASSERT_TRUE(station_.Stop() == 0);
  ASSERT_TRUE(rds.Start(sim_.link(), {"--charset", "rds"}));
  const QString port = rds.port();
  EXPECT_EQ(
      Cli({"radiotext", "set", "1", QString::fromUtf8("Caf\xC3\xA9"), "--port", port}).exit_code,
      0);
  const std::optional<std::uint8_t> e_acute = RdsByteOf(U'\u00E9');
  ASSERT_TRUE(e_acute);
  const QByteArray stored = sim_.Value("RT 0");
  EXPECT_TRUE(stored.contains(QByteArray("Caf") + char(*e_acute))) << stored.toHex().toStdString();
  ASSERT_EQ(Cli({"read", "radiotext", "r.cvx", "--port", port}).exit_code, 0);
  const ParsedSettings read = ReadSettingsFile(Path("r.cvx").toStdString());
  ASSERT_TRUE(read.config);
  const std::string text = read.config->radiotext.grid.At(1, 2);
  EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), "Caf\xE9");
}

// corvexd's command line: usage errors exit 2, --help and --version 0.
TEST_F(StationTest, CommandLineOfTheService) {
  const QString code_file = Path("code");
  ASSERT_TRUE(testing::WriteFileBytes(code_file, "ABCDE\n"));
  ASSERT_EQ(::chmod(code_file.toLocal8Bit().constData(), 0644), 0);
  const QString config = Path("corvexd.conf");
  ASSERT_TRUE(testing::WriteFileBytes(
      config, "port = /dev/null\nlisten = unix:/tmp/x.sock\nspeed = 9600\n"));
  const QString sock = "unix:" + Path("s.sock");
  struct Case {
    QStringList args;
    int exit_code;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--listen", sock}, 2, "--port is needed"},
      {{"--port", "/dev/null"}, 2, "--listen unix:PATH is needed"},
      {{"--port", "/dev/null", "--listen", "tcp://x:1"},
       2,
       "--listen tcp://x:1: the network is reached only over TLS"},
      {{"--port", "/dev/null", "--listen", sock, "--baud", "1200"}, 2, "--baud"},
      {{"--port", "/dev/null", "--listen", sock, "--connect-code-file", code_file},
       2,
       "others may read it"},
      {{"--port", "/dev/null", "--listen", sock, "--connect-code", "ABCDE", "--connect-code-file",
        code_file},
       2,
       "--connect-code and --connect-code-file exclude each other"},
      {{"--config", config}, 2, "unknown setting speed"},
      {{"--port", "/dev/null"}, 2, "Try 'corvexd --help'.\n"},
      {{"--help"}, 0, ""},
      {{"--version"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    QProcess corvexd;
    corvexd.start(testing::kCorvexdPath, c.args);
    ASSERT_TRUE(corvexd.waitForFinished(testing::kHangMs));
    EXPECT_EQ(corvexd.exitCode(), c.exit_code);
    const std::string err = corvexd.readAllStandardError().toStdString();
    const std::string out = corvexd.readAllStandardOutput().toStdString();
    EXPECT_NE(err.find(c.err), std::string::npos) << err;
    if (c.exit_code == 0) {
      EXPECT_TRUE(err.empty()) << err;
      EXPECT_TRUE(out.starts_with(c.args[0] == "--help" ? "Usage: corvexd" : "corvexd ")) << out;
    } else {
      EXPECT_TRUE(err.starts_with("corvexd: ")) << err;
      EXPECT_TRUE(out.empty()) << out;
    }
  }
  EXPECT_FALSE(QFile::exists(Path("s.sock")));
}

// The socket: mode 0660, and a second service on it refused (exit 4) while
// the first still serves.
TEST_F(StationTest, SocketIsTheServicesAlone) {
  ASSERT_TRUE(StartLine());
  struct stat info {};
  ASSERT_EQ(::stat(station_.socket().toLocal8Bit().constData(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0660u);

  QProcess second;
  second.start(testing::kCorvexdPath, {"--port", sim_.link(), "--listen", station_.port()});
  ASSERT_TRUE(second.waitForFinished(testing::kHangMs));
  EXPECT_EQ(second.exitCode(), 4);
  EXPECT_NE(second.readAllStandardError().toStdString().find("another service listens at " +
                                                             station_.port().toStdString()),
            std::string::npos);
  EXPECT_EQ(Cli({"check"}).exit_code, 0);
}

// SIGTERM while a Send All runs: the transaction in flight (one step of it)
// finishes whole on the line, corvexd exits 0 and removes its socket. The
// Send All's next step finds no service: it stops there with the port
// message, as it would on a line that went away between two steps.
TEST_F(StationTest, SigtermLetsTheTransactionInFlightFinish) {
  ASSERT_TRUE(StartLine({"--delay-ms", "2"}, {"--stall-ms", "60000"}));
  ASSERT_EQ(Cli({"new", "f.cvx"}).exit_code, 0);
  ClientRun send;
  StartClient(send, {"send-all", "f.cvx"});
  ASSERT_TRUE(StopWhileHolding(send, Command::kPsSegment, [&] { return InsidePsStep(); }))
      << station_.Log();
  station_.Terminate();
  ASSERT_TRUE(station_.WaitForLog("stopping: "));
  send.Signal(SIGCONT);
  EXPECT_EQ(station_.WaitForExit(), 0) << station_.Log();
  const CliResult sent = send.Finish();
  EXPECT_FALSE(QFile::exists(station_.socket()));

  // The step that held the line ended after the stop began, every one of
  // its frames answered on the line.
  const std::vector<std::string> lines = testing::LinesOf(station_.Log());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(lines[lines.size() - 3].starts_with("stopping: ")) << station_.Log();
  const std::string& last = lines[lines.size() - 2];
  // The Send All's line, written as the service stops: the Basic step and
  // the PS step that was under way, no more.
  EXPECT_TRUE(last.starts_with(send.label() +
                               " · Send All · ended: the station service stopped · 2 of 19 steps"))
      << last;
  EXPECT_EQ(lines.back(), "stopped");
  ASSERT_TRUE(sim_.Settle());
  const std::vector<testing::LineSession> sessions = testing::LineSessions(sim_.Frames());
  ASSERT_EQ(sessions.size(), 2u) << sim_.Log();
  EXPECT_EQ(sessions.back().frames.size(), 52u);
  for (const testing::SimFrame& frame : sim_.Frames()) EXPECT_EQ(frame.tx, Bytes{kAck});

  EXPECT_EQ(sent.exit_code, 4) << sent.err;
  EXPECT_TRUE(sent.err.starts_with(testing::kOpenError)) << sent.err;
  // Its next Begin came before the service's end or after it.
  EXPECT_TRUE(sent.err.find("Reason: the station service is stopping\n") != std::string::npos ||
              sent.err.find("Reason: the station service closed the connection\n") !=
                  std::string::npos)
      << sent.err;
}

// A fleet whose two sites are one service's clients; a feed through it
// whose entry goes between two frames of another client's transaction,
// without waiting for its end.
TEST_F(StationTest, FleetAndFeedThroughTheService) {
  ASSERT_TRUE(StartLine({}, {"--stall-ms", "60000"}));
  const std::string port = station_.port().toStdString();
  ASSERT_TRUE(testing::WriteFileBytes(Path("fleet.ini"), "[north]\nport = " + port +
                                                             "\nsettings = north.cvx\n\n"
                                                             "[south]\nport = " +
                                                             port + "\nsettings = south.cvx\n"));
  for (const char* verb : {"check", "read-all"}) {
    SCOPED_TRACE(verb);
    const CliResult fleet = testing::RunCli(dir_.path(), {"fleet", "fleet.ini", verb});
    EXPECT_EQ(fleet.exit_code, 0) << fleet.out << fleet.err;
    EXPECT_NE(fleet.out.find("2 sites: 2 ok"), std::string::npos) << fleet.out;
  }
  for (const char* file : {"north.cvx", "south.cvx"}) {
    EXPECT_TRUE(ReadSettingsFile(Path(file).toStdString()).config) << file;
  }

  RawStationClient reader;
  ASSERT_TRUE(Hold(reader));
  ASSERT_TRUE(testing::WriteFileBytes(Path("now.txt"), "On Air - Now\n"));
  ClientRun feed;
  StartClient(feed, {"feed", "--stdin", "--entry", "5"}, Path("now.txt"));
  const CliResult fed = feed.Finish();
  EXPECT_EQ(fed.exit_code, 0) << fed.err;
  EXPECT_EQ(fed.err.find("waiting for the line"), std::string::npos) << fed.err;
  EXPECT_NE(fed.err.find("sent \"On Air - Now\" to entry 5"), std::string::npos) << fed.err;
  EXPECT_TRUE(sim_.Value("RT 4").contains("On Air - Now"));
  // The reader still holds the line and its session.
  const std::optional<Bytes> pi = reader.Exchange(RawStationClient::Frame(Command::kPi, 0, ""));
  ASSERT_TRUE(pi);
  EXPECT_EQ(pi->front(), kAck);
  reader.End();
  ASSERT_TRUE(station_.WaitForLog(HolderLabel() + " · Check · ok"));
  const std::vector<std::string> clients = testing::Clients(station_.Transactions());
  ASSERT_GE(clients.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(clients.end() - 2, clients.end()),
            (std::vector<std::string>{feed.label(), HolderLabel()}))
      << station_.Log();
}

// The feed's HTTP input and its text rules through the service, as on the
// encoder's own line: a playout system's GET becomes the rules' text on the
// encoder, sent in the service's queue.
TEST_F(StationTest, HttpFeedWithRulesThroughTheService) {
  ASSERT_TRUE(StartLine());
  ASSERT_TRUE(testing::WriteFileBytes(Path("station.rules"),
                                      "replace \" (Radio Edit)\" \"\"\nupper artist\n"));
  ClientRun feed;
  StartClient(feed, {"feed", "--http", "0", "--min-interval", "0", "--rules", Path("station.rules"),
                     "--template", "{artist} - {title}"});
  const quint16 port = testing::WaitForBoundPort(
      "listening on http 127.0.0.1:", [&] { return feed.Take(); },
      [&] {
        feed.process().waitForReadyRead(50);
        return feed.process().state() == QProcess::Running;
      });
  ASSERT_NE(port, 0) << feed.Take();

  QNetworkAccessManager http;
  QNetworkReply* reply = http.get(QNetworkRequest(
      QUrl(QStringLiteral("http://127.0.0.1:%1/nowplaying?artist=Nena&title=Irgendwie+(Radio+Edit)")
               .arg(port))));
  QEventLoop wait;
  QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
  wait.exec();
  EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 204)
      << reply->errorString().toStdString();
  reply->deleteLater();

  ASSERT_TRUE(feed.WaitForErr("sent \"NENA - Irgendwie\" to entry 1")) << feed.Take();
  feed.Signal(SIGTERM);
  EXPECT_EQ(feed.Finish().exit_code, 0);
  EXPECT_TRUE(sim_.Value("RT 0").contains("NENA - Irgendwie")) << sim_.Log();
  EXPECT_EQ(testing::Clients(station_.Transactions()).back(), feed.label()) << station_.Log();
}

// corvexd killed (SIGKILL) in the middle of a client's Read All: the
// client says the service went away, not that the encoder's answer did not
// come, and fails as a transaction that failed in its middle does (exit 1,
// the link message). Whether the client was waiting for an answer at that
// moment or was between two of its frames.
TEST_F(StationTest, ServiceKilledMidTransactionIsSaidSo) {
  struct Row {
    const char* name;
    QStringList sim;  // the encoder waits before each answer
    bool stopped;     // the client is stopped (SIGSTOP) while it holds the line
  };
  const Row rows[] = {
      {"waiting for an answer", {"--delay-ms", "1000"}, false},
      {"between two frames", {"--delay-ms", "2"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(StartLine(row.sim, {"--stall-ms", "60000"}));
    ClientRun read;
    StartClient(read, {"read-all", "all.cvx"});
    if (row.stopped) {
      ASSERT_TRUE(StopWhileHolding(read, Command::kPsSegment, [&] { return InsidePsStep(); }))
          << station_.Log();
    } else {
      // A frame reached the encoder, whose answer is a second away.
      ASSERT_TRUE(
          testing::WaitUntil([&] { return !sim_.Frames().empty(); }, [] { QThread::msleep(5); }))
          << station_.Log();
    }
    ::kill(static_cast<pid_t>(station_.pid()), SIGKILL);
    station_.WaitForExit();
    if (row.stopped) read.Signal(SIGCONT);
    const CliResult result = read.Finish();

    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_NE(result.err.find(testing::kLinkError), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Fault: the station service went away\n"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("no complete answer"), std::string::npos) << result.err;
    EXPECT_FALSE(QFile::exists(Path("all.cvx")));
  }
}

}  // namespace
}  // namespace corvex
