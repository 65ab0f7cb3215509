// The station service across the network: corvex-cli clients over TLS with
// tokens, against a corvexd that listens at tls://127.0.0.1 (at a port of
// the system's choice, read from its log) with a certificate from a
// throwaway authority the test makes. Every refusal ends
// with exit 6 and one "Not allowed: ..." line, and nothing of it reaches the
// encoder; the service's log names the address and the token's name, never
// the token.

#include <signal.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLocalSocket>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <regex>

#include "station_rig.h"
#include "test_certificates.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::LinesOf;
using testing::SimProcess;
using testing::StationTest;

struct Token {
  std::string name;
  std::string text;  // what the client holds
  std::string line;  // "NAME ROLE HEX" for the service's file
};

// The authorities, the service's certificate and key, and the tokens every
// test starts with: the same for all tests, so made once for a suite, in a
// folder of its own.
struct Credentials {
  QTemporaryDir dir;
  Token op;
  Token mon;
};
// What each test's folder is given of them.
const char* const kCredentialFiles[] = {"ca.pem",    "ca.key",   "station.pem", "station.key",
                                        "other.pem", "op.token", "mon.token"};

class RemoteStationTest : public StationTest {
 protected:
  // The authority "ca" that signed the service's certificate (for
  // localhost), another one "other" that did not, and the tokens op
  // (operator) and mon (monitor) with their files.
  static void SetUpTestSuite() {
    auto made = std::make_unique<Credentials>();
    const QString folder = made->dir.path();
    if (!made->dir.isValid() || !testing::MakeAuthority(folder, "ca") ||
        !testing::MakeServerCertificate(folder, "station", "ca", {"DNS:localhost"}) ||
        !testing::MakeAuthority(folder, "other")) {
      return;
    }
    made->op = NewToken(folder, "op", "operator");
    made->mon = NewToken(folder, "mon", "monitor");
    if (made->op.text.empty() || made->mon.text.empty() ||
        !testing::WriteFileBytes(folder + "/op.token", made->op.text + "\n") ||
        !testing::WriteFileBytes(folder + "/mon.token", made->mon.text + "\n")) {
      return;
    }
    credentials_ = std::move(made);
  }
  static void TearDownTestSuite() { credentials_.reset(); }

  // Each test has the suite's files in its own folder (it may change them)
  // and a token file for the service with both tokens.
  void SetUp() override {
    StationTest::SetUp();
    ASSERT_NE(credentials_, nullptr) << "the suite's certificates or tokens were not made";
    for (const char* name : kCredentialFiles) {
      ASSERT_TRUE(QFile::copy(credentials_->dir.filePath(name), Path(name))) << name;
    }
    op_ = credentials_->op;
    mon_ = credentials_->mon;
    WriteTokens({op_, mon_});
    // Kept as their programs' users keep them: readable by nobody else.
    for (const char* name : {"op.token", "mon.token"}) {
      ASSERT_EQ(::chmod(Path(name).toLocal8Bit().constData(), 0600), 0) << name;
    }
  }

  // `corvex-cli token new NAME --role ROLE` in `folder`: line 2 the token,
  // line 4 the line for the service's file.
  static Token NewToken(const QString& folder, const std::string& name, const std::string& role) {
    const CliResult made = testing::RunCli(folder, {"token", "new", QString::fromStdString(name),
                                                    "--role", QString::fromStdString(role)});
    EXPECT_EQ(made.exit_code, 0) << made.err;
    const std::vector<std::string> lines = LinesOf(made.out);
    if (lines.size() < 4) return {};
    return {name, lines[1], lines[3]};
  }
  void WriteTokens(const std::vector<Token>& tokens) {
    std::string text = "# who may use this station from afar\n";
    for (const Token& token : tokens) text += token.line + "\n";
    ASSERT_TRUE(testing::WriteFileBytes(Path("tokens"), text));
  }
  // Rewrites the token file and has the service read it again.
  void ReloadTokens(const std::vector<Token>& tokens) {
    WriteTokens(tokens);
    const int reads = station_.CountInLog("tokens: ");
    Signal(SIGHUP);
    ASSERT_TRUE(station_.WaitForLog("tokens: ", reads + 1)) << station_.Log();
  }
  void Signal(int signal) { ::kill(static_cast<pid_t>(station_.pid()), signal); }

  // The simulator, then the service on its line listening at the unix
  // socket and at tls://127.0.0.1 with the test's certificate and tokens,
  // at the port the system gave it.
  bool StartRemote(const QStringList& more = {}) {
    port_ = 0;
    if (!StartLine({}, QStringList{"--listen", "tls://127.0.0.1:0"} + TlsFiles() + more)) {
      return false;
    }
    port_ = station_.BoundPort("tls://127.0.0.1:");
    return port_ != 0;
  }
  // What a service that listens at tls:// is given beside the address.
  QStringList TlsFiles() const {
    return {"--tls-cert",        Path("station.pem"), "--tls-key",
            Path("station.key"), "--tokens",          Path("tokens")};
  }
  QString RemotePort(const QString& host = "localhost") const {
    return "corvex://" + host + ":" + QString::number(port_);
  }

  // corvex-cli across the network: --port the service's TLS address unless
  // `args` names one, --ca-file the test's authority unless named, and
  // CORVEX_TOKEN only as `env_token` says.
  CliResult Remote(QStringList args, const std::string& env_token = {}) {
    if (!args.contains("--port")) args << "--port" << RemotePort();
    if (!args.contains("--ca-file")) args << "--ca-file" << Path("ca.pem");
    return Run(args, env_token);
  }
  // corvex-cli with `args` alone, CORVEX_TOKEN only as `env_token` says.
  CliResult Run(const QStringList& args, const std::string& env_token = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("CORVEX_TOKEN");
    if (!env_token.empty()) env.insert("CORVEX_TOKEN", QString::fromStdString(env_token));
    QProcess cli;
    cli.setProcessEnvironment(env);
    cli.setStandardInputFile(QProcess::nullDevice());
    EXPECT_TRUE(testing::StartCli(cli, dir_.path(), args));
    CliResult result = testing::FinishCli(cli);
    EXPECT_FALSE(result.crashed) << "corvex-cli crashed";
    return result;
  }

  // No line of the service's log holds a token in the clear.
  void ExpectNoTokenInLog(const std::vector<std::string>& texts) {
    const std::string log = station_.Log();
    for (const std::string& text : texts) {
      EXPECT_EQ(log.find(text), std::string::npos) << "token in the log:\n" << log;
    }
  }

  static inline std::unique_ptr<Credentials> credentials_;
  quint16 port_ = 0;
  Token op_;
  Token mon_;
};

// The lines of `err` that say why the station refused.
std::vector<std::string> NotAllowedLines(const std::string& err) {
  std::vector<std::string> lines;
  for (const std::string& line : LinesOf(err)) {
    if (line.rfind("Not allowed: ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

bool IsWrite(const Bytes& frame) { return testing::WrittenValue(frame).has_value(); }

// ---------------------------------------------------------------------------
// Refusals: each with a fresh service (the failures of one do not make the
// next wait) and a fresh encoder that must not see the refused command.

enum class Setup { kNone, kPlainTcp, kRemoveOperator };

struct Refusal {
  const char* name;
  Setup setup;
  const char* host;        // the name the client connects to
  const char* ca;          // the authority it trusts
  const char* token_file;  // "": none given
  std::vector<const char*> command;
  const char* reason;  // in the one "Not allowed: " line
  const char* logged;  // in the service's log ("": the service saw nothing of it)
  bool reaches_link;   // a monitor's link check and connect reach the line; its write not
};

void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class RefusalTest : public RemoteStationTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, EndsWithOneLineAndSendsNothing) {
  const Refusal& row = GetParam();
  ASSERT_TRUE(StartRemote()) << station_.Log();
  ASSERT_TRUE(testing::WriteFileBytes(Path("wrong.token"), "AAAAwrongwrongwrongwrong\n"));
  if (std::string(row.command.front()) == "send") {
    // A file to send: what the encoder holds, read by the operator (reads
    // only).
    const CliResult read = Remote({"read", "basic", "b.cvx", "--token-file", "op.token"});
    ASSERT_EQ(read.exit_code, 0) << read.err;
  }
  const std::size_t frames_before = sim_.Frames().size();
  SimProcess plain(dir_.path(), "plain");
  QString port = RemotePort(row.host);
  if (row.setup == Setup::kPlainTcp) {
    // Something that speaks no TLS at that address: an encoder served over
    // raw TCP.
    plain.SetTcp(true);
    ASSERT_TRUE(plain.Start());
    port = QString(plain.device()).replace("tcp://", "corvex://");
  }
  if (row.setup == Setup::kRemoveOperator) ReloadTokens({mon_});

  QStringList args;
  for (const char* arg : row.command) args << arg;
  args << "--port" << port << "--ca-file" << Path(QString(row.ca) + ".pem");
  if (*row.token_file) args << "--token-file" << row.token_file;
  const CliResult result = Remote(args);

  EXPECT_EQ(result.exit_code, 6) << result.err;
  const std::vector<std::string> lines = NotAllowedLines(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_NE(lines[0].find(row.reason), std::string::npos) << lines[0];
  const std::vector<testing::SimFrame> frames = sim_.Frames();
  if (row.reaches_link) {
    for (std::size_t i = frames_before; i < frames.size(); ++i) {
      EXPECT_FALSE(IsWrite(frames[i].rx)) << "frame " << i + 1 << " wrote:\n" << sim_.Log();
    }
  } else {
    EXPECT_EQ(frames.size(), frames_before) << sim_.Log();
  }
  if (*row.logged) {
    EXPECT_TRUE(station_.WaitForLog(row.logged)) << station_.Log();
    // One refusal for one command: its first look at the service and its
    // transaction do not both knock.
    EXPECT_EQ(station_.CountInLog("refused 127.0.0.1"), 1) << station_.Log();
  }
  ExpectNoTokenInLog({op_.text, mon_.text, "AAAAwrongwrongwrongwrong"});
}

INSTANTIATE_TEST_SUITE_P(
    Remote, RefusalTest,
    ::testing::Values(
        Refusal{"NoTls",
                Setup::kPlainTcp,
                "localhost",
                "ca",
                "op.token",
                {"check"},
                "no TLS at",
                "",
                false},
        Refusal{"OtherAuthority",
                Setup::kNone,
                "localhost",
                "other",
                "op.token",
                {"check"},
                "the station's certificate does not verify",
                "refused 127.0.0.1",
                false},
        Refusal{"WrongHostName",
                Setup::kNone,
                "127.0.0.1",
                "ca",
                "op.token",
                {"check"},
                "the station's certificate does not verify",
                "refused 127.0.0.1",
                false},
        Refusal{"WrongToken",
                Setup::kNone,
                "localhost",
                "ca",
                "wrong.token",
                {"check"},
                "the station service does not know this token",
                "refused 127.0.0.1: the station service does not know this token",
                false},
        Refusal{
            "MissingToken", Setup::kNone, "localhost", "ca", "", {"check"}, "no token", "", false},
        Refusal{"RemovedToken",
                Setup::kRemoveOperator,
                "localhost",
                "ca",
                "op.token",
                {"check"},
                "the station service does not know this token",
                "refused 127.0.0.1: the station service does not know this token",
                false},
        Refusal{"MonitorTaOn",
                Setup::kNone,
                "localhost",
                "ca",
                "mon.token",
                {"ta", "on"},
                "a monitor token may not write",
                "refused 127.0.0.1 (token mon): a monitor",
                false},
        Refusal{"MonitorSendBasic",
                Setup::kNone,
                "localhost",
                "ca",
                "mon.token",
                {"send", "basic", "b.cvx"},
                "a monitor token may not write",
                "refused 127.0.0.1 (token mon): a monitor",
                false}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

// What each role may do, in turn on one service: the operator everything,
// the monitor what only reads; CORVEX_TOKEN stands for --token-file.
TEST_F(RemoteStationTest, RolesDecideWhatAClientMayDo) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  struct Step {
    const char* token_file;  // "": CORVEX_TOKEN holds `env`
    const Token* env;
    std::vector<const char*> command;
    int exit_code;
  };
  const Step steps[] = {
      {"op.token", nullptr, {"check"}, 0},
      {"op.token", nullptr, {"read-all", "all.cvx"}, 0},
      {"op.token", nullptr, {"read", "basic", "b.cvx"}, 0},
      {"op.token", nullptr, {"diff", "all.cvx"}, 0},
      {"op.token", nullptr, {"status"}, 0},
      {"mon.token", nullptr, {"check"}, 0},
      {"mon.token", nullptr, {"read", "basic", "m.cvx"}, 0},
      {"mon.token", nullptr, {"diff", "all.cvx"}, 0},
      {"mon.token", nullptr, {"status"}, 0},
      {"", &mon_, {"status", "--json"}, 0},
      {"", &mon_, {"check"}, 0},
      {"mon.token", nullptr, {"ta", "on"}, 6},
      {"", &mon_, {"send", "basic", "b.cvx"}, 6},
      {"op.token", nullptr, {"send", "basic", "b.cvx"}, 0},
      {"", &op_, {"ta", "on"}, 0},
      {"op.token", nullptr, {"ta", "off"}, 0},
  };
  for (const Step& step : steps) {
    QStringList args;
    for (const char* arg : step.command) args << arg;
    if (*step.token_file) args << "--token-file" << step.token_file;
    const CliResult result = Remote(args, step.env ? step.env->text : std::string());
    EXPECT_EQ(result.exit_code, step.exit_code) << args.join(' ').toStdString() << "\n"
                                                << result.err;
    EXPECT_EQ(NotAllowedLines(result.err).size(), step.exit_code == 6 ? 1u : 0u) << result.err;
  }
  // Only the operator's Send Basic and TA switches wrote: the monitor's
  // writes never reached the line.
  int ta_writes = 0;
  for (const testing::SimFrame& frame : sim_.Frames()) {
    ta_writes += IsWrite(frame.rx) && frame.rx[1] == static_cast<std::uint8_t>(Command::kTa);
  }
  EXPECT_EQ(ta_writes, 3) << sim_.Log();  // Send Basic carries TA too
  EXPECT_GE(station_.CountInLog("corvex-cli[op@127.0.0.1] · "), 1) << station_.Log();
  EXPECT_GE(station_.CountInLog("corvex-cli[mon@127.0.0.1] · "), 1) << station_.Log();
  EXPECT_EQ(station_.CountInLog("(token mon): a monitor token may not write"), 2) << station_.Log();
  ExpectNoTokenInLog({op_.text, mon_.text});
}

// Port 0 asks the system for a free port: each tls:// listener gets one of
// its own, the log names the port it got, and clients are served there.
TEST_F(RemoteStationTest, PortZeroListensWhereTheLogSays) {
  ASSERT_TRUE(StartLine(
      {},
      QStringList{"--listen", "tls://127.0.0.1:0", "--listen", "tls://localhost:0"} + TlsFiles()))
      << station_.Log();
  const quint16 by_address = station_.BoundPort("tls://127.0.0.1:");
  const quint16 by_name = station_.BoundPort("tls://localhost:");
  ASSERT_NE(by_address, 0) << station_.Log();
  ASSERT_NE(by_name, 0) << station_.Log();
  EXPECT_NE(by_address, by_name);
  for (const quint16 port : {by_address, by_name}) {
    SCOPED_TRACE(port);
    port_ = port;
    const CliResult check = Remote({"check", "--token-file", "op.token"});
    EXPECT_EQ(check.exit_code, 0) << check.err << station_.Log();
  }
  EXPECT_TRUE(station_.WaitForLog(" · Check · ok", 2)) << station_.Log();
}

// SIGHUP reads the token file again: a token added works, one removed ends
// at once everything of a client already connected with it, and a broken
// file leaves the tokens as they were.
// A monitor token may read the journal across the network; the operator's
// write is there under its token's name and address.
TEST_F(RemoteStationTest, MonitorReadsTheHistoryOverTls) {
  ASSERT_TRUE(StartRemote({"--state-dir", Path("state")})) << station_.Log();
  ASSERT_EQ(Remote({"ta", "on", "--token-file", "op.token"}).exit_code, 0);
  const CliResult history = Remote({"history", "--json", "--token-file", "mon.token"});
  ASSERT_EQ(history.exit_code, 0) << history.err;
  const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(history.out)).array();
  std::vector<std::string> writers;
  for (const QJsonValue& row : rows) {
    if (row.toObject()["kind"].toString() == "write") {
      writers.push_back(row.toObject()["client"].toString().toStdString() + " " +
                        row.toObject()["item"].toString().toStdString() + " " +
                        row.toObject()["to"].toString().toStdString());
    }
  }
  EXPECT_EQ(writers, std::vector<std::string>{"op@127.0.0.1 Traffic announcement on"})
      << history.out;
}

TEST_F(RemoteStationTest, HangUpReadsTheTokensAgain) {
  WriteTokens({op_});
  ASSERT_TRUE(StartRemote()) << station_.Log();
  EXPECT_EQ(Remote({"check", "--token-file", "mon.token"}).exit_code, 6);

  ReloadTokens({op_, mon_});
  EXPECT_EQ(station_.CountInLog("tokens: 2 from "), 1) << station_.Log();
  const CliResult added = Remote({"check", "--token-file", "mon.token"});
  EXPECT_EQ(added.exit_code, 0) << added.err;

  // Connected with the operator's token and holding the line in a
  // transaction when the token goes: refused at once, without another word
  // of its own, and the line is free.
  testing::RawStationClient connected;
  ASSERT_TRUE(connected.ConnectTls(port_, Path("ca.pem")));
  connected.Hello("raw", false, op_.text);
  ASSERT_TRUE(connected.WaitFor<wire::Welcome>()) << station_.Log();
  connected.Send(wire::Begin{{TransactionKind::kCheck}});
  ASSERT_TRUE(connected.WaitFor<wire::Granted>()) << station_.Log();
  ReloadTokens({mon_});
  const std::optional<wire::NotAllowed> refusal = connected.WaitFor<wire::NotAllowed>();
  ASSERT_TRUE(refusal) << station_.Log();
  EXPECT_EQ(refusal->reason, "the token op was removed");
  EXPECT_TRUE(station_.WaitForLog("refused 127.0.0.1 (token op): the token op was removed"))
      << station_.Log();
  const CliResult after = Remote({"check", "--token-file", "mon.token"});
  EXPECT_EQ(after.exit_code, 0) << after.err;

  // A broken file: the service says so and keeps the monitor's token.
  ASSERT_TRUE(testing::WriteFileBytes(Path("tokens"), mon_.line + "\nnot a token line\n"));
  const int reads = station_.CountInLog("tokens: ");
  Signal(SIGHUP);
  ASSERT_TRUE(station_.WaitForLog("tokens: ", reads + 1)) << station_.Log();
  EXPECT_EQ(station_.CountInLog("line 2: not \"NAME ROLE SHA256\"; the tokens before stay"), 1)
      << station_.Log();
  const CliResult kept = Remote({"check", "--token-file", "mon.token"});
  EXPECT_EQ(kept.exit_code, 0) << kept.err;
  ExpectNoTokenInLog({op_.text, mon_.text});
}

// A connection that never starts its TLS handshake is dropped by the
// service; a client that comes meanwhile is served.
TEST_F(RemoteStationTest, SlowHandshakeIsDroppedWhileOthersAreServed) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  QTcpSocket slow;
  slow.connectToHost(QHostAddress::LocalHost, port_);
  ASSERT_TRUE(slow.waitForConnected(testing::kHangMs));

  const CliResult served = Remote({"check", "--token-file", "op.token"});
  EXPECT_EQ(served.exit_code, 0) << served.err;

  // Waits for the service to close it (the time-out only ends a hang).
  while (slow.state() == QAbstractSocket::ConnectedState &&
         slow.waitForReadyRead(testing::kHangMs)) {
    slow.readAll();
  }
  EXPECT_NE(slow.state(), QAbstractSocket::ConnectedState);
  const std::string dropped = "dropped 127.0.0.1: no TLS handshake within 5 s";
  EXPECT_TRUE(station_.WaitForLog(dropped)) << station_.Log();
  // The check was served before the slow one was given up.
  const std::string log = station_.Log();
  EXPECT_LT(log.find("corvex-cli[op@127.0.0.1] · Check · ok"), log.find(dropped)) << log;
}

// Plain text to the TLS port (a browser, a scanner, a client without TLS):
// refused, logged with the address and counted against it like any other
// failed handshake.
TEST_F(RemoteStationTest, PlainTextToTheTlsPortIsLoggedAndCounted) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  // Ten failures in a minute: the eleventh connection waits.
  for (int i = 1; i <= 11; ++i) {
    SCOPED_TRACE(i);
    QTcpSocket plain;
    plain.connectToHost(QHostAddress::LocalHost, port_);
    ASSERT_TRUE(plain.waitForConnected(testing::kHangMs));
    plain.write("GET / HTTP/1.1\r\nHost: station\r\n\r\n");
    plain.waitForBytesWritten(testing::kHangMs);
    while (plain.state() == QAbstractSocket::ConnectedState &&
           plain.waitForReadyRead(testing::kHangMs)) {
      plain.readAll();
    }
    EXPECT_NE(plain.state(), QAbstractSocket::ConnectedState);
    if (i <= 10) {
      EXPECT_TRUE(station_.WaitForLog("refused 127.0.0.1: ", i)) << station_.Log();
    }
  }
  EXPECT_TRUE(station_.WaitForLog("refused 127.0.0.1: too many failures in a minute; it waits"))
      << station_.Log();
}

// SIGTERM while a connection has not begun its TLS handshake: the service
// stops as it always does, and lets go of that connection on its way out.
TEST_F(RemoteStationTest, StopWithAHandshakeUnderWay) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  QTcpSocket slow;
  slow.connectToHost(QHostAddress::LocalHost, port_);
  ASSERT_TRUE(slow.waitForConnected(testing::kHangMs));
  // Served after the slow one came: the service has accepted that one too.
  const CliResult served = Remote({"check", "--token-file", "op.token"});
  EXPECT_EQ(served.exit_code, 0) << served.err;

  station_.Terminate();
  EXPECT_EQ(station_.WaitForExit(), 0) << station_.Log();
  const std::vector<std::string> lines = LinesOf(station_.Log());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "stopped");
}

// Sixteen connections from one address are served; the seventeenth is cut
// at once.
TEST_F(RemoteStationTest, SeventeenthConnectionFromOneAddressIsRefused) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  std::vector<std::unique_ptr<testing::RawStationClient>> held;
  for (int i = 0; i < 16; ++i) {
    held.push_back(std::make_unique<testing::RawStationClient>());
    ASSERT_TRUE(held.back()->ConnectTls(port_, Path("ca.pem"))) << i;
    held.back()->Hello("raw", false, op_.text);
    ASSERT_TRUE(held.back()->WaitFor<wire::Welcome>()) << i << "\n" << station_.Log();
  }
  const CliResult seventeenth = Remote({"check", "--token-file", "op.token"});
  EXPECT_EQ(seventeenth.exit_code, 6) << seventeenth.err;
  EXPECT_GE(station_.CountInLog("refused 127.0.0.1: too many connections from it"), 1)
      << station_.Log();
  EXPECT_TRUE(sim_.Frames().empty()) << sim_.Log();
}

// After ten failures within a minute the address waits: even a good token
// is refused before anything is read from it.
TEST_F(RemoteStationTest, AddressThatFailsTenTimesWaits) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  ASSERT_TRUE(testing::WriteFileBytes(Path("wrong.token"), "AAAAwrongwrongwrongwrong\n"));
  for (int run = 0; run < 10 && station_.CountInLog("does not know this token") < 10; ++run) {
    EXPECT_EQ(Remote({"check", "--token-file", "wrong.token"}).exit_code, 6);
  }
  ASSERT_GE(station_.CountInLog("does not know this token"), 10) << station_.Log();

  const CliResult good = Remote({"check", "--token-file", "op.token"});
  EXPECT_EQ(good.exit_code, 6) << good.err;
  // The client is told why as far as it can be, before any TLS.
  EXPECT_NE(good.err.find("closed the connection before TLS: it refuses an address that failed"),
            std::string::npos)
      << good.err;
  EXPECT_GE(station_.CountInLog("refused 127.0.0.1: too many failures in a minute; it waits"), 1)
      << station_.Log();
  EXPECT_TRUE(sim_.Frames().empty()) << sim_.Log();
}

// A fleet's corvex:// site with its token and authority files named
// relative to the fleet file; with a wrong token the site is not allowed
// and the fleet fails.
TEST_F(RemoteStationTest, FleetSiteAcrossTheNetwork) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  ASSERT_TRUE(QDir(dir_.path()).mkdir("sites"));
  ASSERT_TRUE(QFile::copy(Path("ca.pem"), Path("sites/ca.pem")));
  ASSERT_TRUE(QFile::copy(Path("op.token"), Path("sites/op.token")));
  ASSERT_TRUE(testing::WriteFileBytes(Path("sites/wrong.token"), "AAAAwrongwrongwrongwrong\n"));
  auto fleet = [&](const std::string& token_file) {
    return "[tower]\nport = " + RemotePort().toStdString() +
           "\nbaud = 9600\nconnect-code = %%%%%\ntoken-file = " + token_file +
           "\nca-file = ca.pem\n";
  };
  ASSERT_TRUE(testing::WriteFileBytes(Path("sites/good.ini"), fleet("op.token")));
  ASSERT_TRUE(testing::WriteFileBytes(Path("sites/wrong.ini"), fleet("wrong.token")));

  const CliResult good = Run({"fleet", "sites/good.ini", "check"});
  EXPECT_EQ(good.exit_code, 0) << good.out << good.err;
  EXPECT_NE(good.out.find("1 site: 1 ok"), std::string::npos) << good.out;

  const CliResult wrong = Run({"fleet", "sites/wrong.ini", "check"});
  EXPECT_EQ(wrong.exit_code, 1) << wrong.out << wrong.err;
  std::string site_line;
  for (const std::string& line : LinesOf(wrong.out)) {
    if (line.rfind("tower: ", 0) == 0) site_line = line;
  }
  EXPECT_NE(site_line.find("not allowed"), std::string::npos) << wrong.out;
}

// ---------------------------------------------------------------------------
// A flood without a token, far past every limit: silent TCP connections
// from sixteen loopback addresses and TLS connections from four more that
// finish their handshake and never say hello. Meanwhile a client with a
// token across the network and a local client both switch TA on, and the
// full budget is logged once, not once a connection.

// A TCP connection to the service from `source`, kept open and silent.
std::unique_ptr<QTcpSocket> SilentFrom(const QString& source, quint16 port) {
  auto socket = std::make_unique<QTcpSocket>();
  socket->bind(QHostAddress(source), 0);
  socket->connectToHost(QHostAddress::LocalHost, port);
  return socket;
}

TEST_F(RemoteStationTest, AFloodWithoutATokenKeepsNoClientOut) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  std::vector<std::unique_ptr<QTcpSocket>> silent;
  for (int host = 10; host < 26; ++host) {
    for (int i = 0; i < 10; ++i) {
      silent.push_back(SilentFrom("127.0.0." + QString::number(host), port_));
    }
  }
  for (auto& socket : silent) socket->waitForConnected(testing::kHangMs);
  std::vector<std::unique_ptr<QSslSocket>> hello_less;
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setCaCertificates(QSslCertificate::fromPath(Path("ca.pem"), QSsl::Pem));
  int encrypted = 0;
  for (int host = 6; host <= 9; ++host) {
    for (int i = 0; i < 20; ++i) {
      auto socket = std::make_unique<QSslSocket>();
      socket->setSslConfiguration(tls);
      socket->bind(QHostAddress("127.0.0." + QString::number(host)), 0);
      socket->connectToHostEncrypted("127.0.0.1", port_, "localhost");
      encrypted += socket->waitForEncrypted(testing::kHangMs);
      hello_less.push_back(std::move(socket));
    }
  }
  // Many of them got through their handshake before the budget dropped
  // them: the flood reached the service's clients, not only its door.
  EXPECT_GT(encrypted, 0);

  const CliResult remote = Remote({"ta", "on", "--token-file", "op.token"});
  EXPECT_EQ(remote.exit_code, 0) << remote.err << station_.Log();
  EXPECT_EQ(sim_.Value("TA"), "1") << sim_.Log();
  const CliResult local = Cli({"ta", "off"});
  EXPECT_EQ(local.exit_code, 0) << local.err << station_.Log();
  EXPECT_EQ(sim_.Value("TA"), "0") << sim_.Log();

  // Once a minute for the whole, and for each address whose own budget
  // was full: never once a connection.
  EXPECT_EQ(station_.CountInLog("connections without a token are at their limit in all"), 1)
      << station_.Log();
  const int full_lines = station_.CountInLog("connections without a token are at their limit");
  EXPECT_LE(full_lines, 1 + 20) << station_.Log();
  EXPECT_EQ(station_.CountInLog("too many connections from"), 0) << station_.Log();
}

// Local clients never share a limit with the network, and a local
// connection that never says hello has 5 s, like one across the network.
TEST_F(RemoteStationTest, ALocalConnectionWithoutHelloIsDropped) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  QLocalSocket idle;
  idle.connectToServer(station_.socket());
  ASSERT_TRUE(idle.waitForConnected(testing::kHangMs));
  EXPECT_TRUE(idle.waitForDisconnected(2 * testing::kHangMs)) << station_.Log();
  EXPECT_EQ(station_.CountInLog("dropped a local client"), 1) << station_.Log();
}

// ---------------------------------------------------------------------------
// No client can hold the line: whatever a client with the line does, on the
// local socket or as a monitor across the network, another client's `ta on`
// reaches the line while it still holds it, and SIGTERM ends the service
// by the stall time while that client is still connected.

struct LineHold {
  const char* name;
  // Takes the line and does what the row says; false when the service
  // refused a step.
  std::function<bool(testing::RawStationClient&)> hold;
};

TEST_F(RemoteStationTest, NoClientHoldsTheLine) {
  using testing::RawStationClient;
  const Bytes pi_read = RawStationClient::Frame(Command::kPi, 0, "");
  const std::vector<LineHold> holds = {
      // A transaction with only a link check, then one that sends the
      // connect frame first and falls silent.
      {"the connect frame first",
       [](RawStationClient& client) {
         if (!client.BeginSession()) return false;
         client.End();
         client.Begin();
         if (!client.WaitFor<wire::Granted>()) return false;
         client.SendFrame(RawStationClient::Frame(Command::kConnect, 0, "%%%%%"));
         return true;
       }},
      // A frame sent, its answer never read, nothing more.
      {"its own frame left unanswered",
       [&](RawStationClient& client) {
         if (!client.BeginSession()) return false;
         client.SendFrame(pi_read);
         return true;
       }},
      // Half a message on the socket.
      {"stopped mid-message",
       [&](RawStationClient& client) {
         if (!client.BeginSession()) return false;
         const std::vector<std::uint8_t> bytes = wire::Encode(wire::Frame{pi_read});
         client.SendBytes(std::string(bytes.begin(), bytes.begin() + 5));
         return true;
       }},
  };
  for (const bool monitor : {false, true}) {
    for (const LineHold& row : holds) {
      SCOPED_TRACE(std::string(row.name) + (monitor ? ", a monitor over TLS" : ", local"));
      station_.Stop();
      ASSERT_TRUE(StartRemote({"--stall-ms", "5000"})) << station_.Log();
      RawStationClient holder;
      if (monitor) {
        ASSERT_TRUE(holder.ConnectTls(port_, Path("ca.pem")));
        holder.Hello("holder", false, mon_.text);
      } else {
        ASSERT_TRUE(holder.Connect(station_.socket()));
        holder.Hello("holder");
      }
      ASSERT_TRUE(holder.WaitFor<wire::Welcome>());
      ASSERT_TRUE(row.hold(holder)) << station_.Log();
      const std::string holder_label = HolderOf(Status());
      ASSERT_TRUE(holder_label.starts_with("holder[")) << holder_label;

      const CliResult ta = Cli({"ta", "on"});
      EXPECT_EQ(ta.exit_code, 0) << ta.err;
      EXPECT_EQ(sim_.Value("TA"), "1") << sim_.Log();
      // It went while the holder still had the line.
      EXPECT_EQ(station_.CountInLog("stalled"), 0) << station_.Log();
      EXPECT_EQ(HolderOf(Status()), holder_label) << station_.Log();

      station_.Terminate();
      EXPECT_EQ(station_.WaitForExit(), 0) << station_.Log();
      const std::vector<std::string> lines = LinesOf(station_.Log());
      const auto stopping = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("stopping: ");
      });
      const auto stalled = std::find_if(stopping, lines.end(), [&](const std::string& line) {
        return line.starts_with(holder_label + " · Check · ended: the client stalled");
      });
      EXPECT_NE(stalled, lines.end()) << station_.Log();
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), "stopped");
      // The holder never left: the service closed its connection.
      while (holder.Next()) {
      }
      EXPECT_FALSE(holder.connected());
    }
  }
}

// `token new`: a fresh random token each time, URL-safe and of at least
// 128 bits, and the file line carries its SHA-256 and the role.
TEST_F(RemoteStationTest, NewTokenPrintsItsHashAndRole) {
  const Token first = NewToken(dir_.path(), "watcher", "monitor");
  const Token second = NewToken(dir_.path(), "watcher", "monitor");
  for (const Token& token : {first, second}) {
    EXPECT_TRUE(std::regex_match(token.text, std::regex("[A-Za-z0-9_-]{22,}"))) << token.text;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(token.text), QCryptographicHash::Sha256);
    EXPECT_EQ(token.line, "watcher monitor " + hash.toHex().toStdString());
  }
  EXPECT_NE(first.text, second.text);
  EXPECT_EQ(op_.line.rfind("op operator ", 0), 0u) << op_.line;
}

// A token file that others may read is used all the same, with a warning
// on stderr that names the file and the remedy; one that only its owner
// reads gets none. A fleet whose sites share such a file is warned once.
TEST_F(RemoteStationTest, TokenFileOthersMayReadIsWarnedAbout) {
  ASSERT_TRUE(StartRemote()) << station_.Log();
  struct Row {
    mode_t mode;
    const char* readers;  // in the warning; null: no warning
  };
  const Row rows[] = {{0600, nullptr},
                      {0400, nullptr},
                      {0640, "its group (mode 0640)"},
                      {0604, "other users (mode 0604)"},
                      {0644, "other users (mode 0644)"}};
  const std::string path = Path("shared.token").toStdString();
  const std::string warning_start = "warning: the token file " + path;
  for (const Row& row : rows) {
    SCOPED_TRACE("mode " + QString::number(row.mode, 8).toStdString());
    QFile::remove(QString::fromStdString(path));
    ASSERT_TRUE(testing::WriteFileBytes(QString::fromStdString(path), op_.text + "\n"));
    ASSERT_EQ(::chmod(path.c_str(), row.mode), 0);
    for (const char* verb : {"check", "status"}) {
      SCOPED_TRACE(verb);
      const CliResult result = Remote({verb, "--token-file", QString::fromStdString(path)});
      EXPECT_EQ(result.exit_code, 0) << result.err;
      if (row.readers == nullptr) {
        EXPECT_EQ(result.err.find("warning:"), std::string::npos) << result.err;
        continue;
      }
      const std::string warning =
          warning_start + " can be read by " + row.readers + ": chmod 600 " + path + "\n";
      EXPECT_NE(result.err.find(warning), std::string::npos) << result.err;
      EXPECT_EQ(testing::Count(result.err, "warning:"), 1) << result.err;
    }
  }

  // Two sites of one fleet with that file (0644 still): one warning.
  const auto site = [&](const std::string& name) {
    return "[" + name + "]\nport = " + RemotePort().toStdString() + "\ntoken-file = " + path +
           "\nca-file = " + Path("ca.pem").toStdString() + "\n";
  };
  ASSERT_TRUE(testing::WriteFileBytes(Path("two.ini"), site("north") + "\n" + site("south")));
  const CliResult fleet = Run({"fleet", "two.ini", "check"});
  EXPECT_EQ(fleet.exit_code, 0) << fleet.out << fleet.err;
  EXPECT_NE(fleet.out.find("2 sites: 2 ok"), std::string::npos) << fleet.out;
  EXPECT_EQ(testing::Count(fleet.err, warning_start + " can be read by other users (mode 0644)"), 1)
      << fleet.err;
}

}  // namespace
}  // namespace corvex
