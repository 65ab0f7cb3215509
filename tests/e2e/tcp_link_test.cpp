// The encoder behind a serial device server in raw TCP mode: corvex-cli and
// the core with the real port class against the simulator on TCP, a closed
// port, a listener that never answers and a connection cut mid-frame.

#include <gtest/gtest.h>

#include <QFile>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <string>

#include "cli_checked.h"
#include "cli_process.h"
#include "core/files/settings_file.h"
#include "core/operations/transactions.h"
#include "core/results.h"
#include "filled_config.h"
#include "held_port.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::Count;
using testing::kLinkError;
using testing::kOpenError;
using testing::LinkFailure;
using testing::PumpKind;
using testing::RealRig;
using testing::SimProcess;

class TcpLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    sim_.SetTcp(true);
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  CliResult Cli(const QStringList& args) { return testing::RunCliChecked(dir_.path(), args); }

  QTemporaryDir dir_;
  SimProcess sim_{dir_.path()};
};

TEST_F(TcpLinkTest, CheckSendAllAndReadAllOverTcp) {
  ASSERT_TRUE(sim_.Start());
  const QString port = sim_.device();
  ASSERT_TRUE(port.startsWith("tcp://127.0.0.1:")) << port.toStdString();

  // The baud rate is the device server's business: any choice connects.
  const CliResult check = Cli({"check", "--port", port, "--baud", "2400"});
  EXPECT_EQ(check.exit_code, 0) << check.err;
  // By name: whichever of its addresses is served answers.
  QString by_name = port;
  by_name.replace("127.0.0.1", "localhost");
  const CliResult named = Cli({"check", "--port", by_name});
  EXPECT_EQ(named.exit_code, 0) << named.err;

  const EncoderConfig filled = testing::FilledConfig(/*send_ct=*/false);
  ASSERT_TRUE(testing::WriteFileBytes(Path("filled.cvx"), WriteSettingsFile(filled).bytes));
  const CliResult sent = Cli({"send-all", "filled.cvx", "--port", port});
  ASSERT_EQ(sent.exit_code, 0) << sent.err;
  const CliResult read = Cli({"read-all", "back.cvx", "--port", port});
  ASSERT_EQ(read.exit_code, 0) << read.err;
  const ParsedSettings back = ParseSettingsFile(testing::ReadFileBytes(Path("back.cvx")));
  ASSERT_TRUE(back.config.has_value()) << back.result.reason;
  EXPECT_EQ(back.config->basic, filled.basic);
  // The texts of the grids (their shading is the window's own).
  for (int p = 0; p < kPsPages; ++p) {
    EXPECT_EQ(back.config->ps.pages[p].cells, filled.ps.pages[p].cells) << "page " << p + 1;
  }
  EXPECT_EQ(back.config->ps.loop_delay, filled.ps.loop_delay);
  EXPECT_EQ(back.config->radiotext.grid.cells, filled.radiotext.grid.cells);
  for (int d = 0; d < kScheduleDays; ++d) {
    EXPECT_EQ(back.config->schedule.days[d].cells, filled.schedule.days[d].cells) << "day " << d;
  }

  // Each transaction connects when it opens the port and closes at its
  // end: two checks, then 19 each for Send All and Read All.
  const std::string log = sim_.Log();
  EXPECT_EQ(Count(log, " connected\n"), 2 + 19 + 19);
  EXPECT_EQ(Count(log, "-- client closed the connection\n"), 2 + 19 + 19);
}

TEST_F(TcpLinkTest, RefusedConnectionGivesTheOpenMessageWithTheReason) {
  // A port nothing listens on, held so by the test.
  const testing::HeldPort closed;
  ASSERT_NE(closed.port(), 0);
  const QString port = QStringLiteral("tcp://127.0.0.1:%1").arg(closed.port());

  const CliResult r = Cli({"read", "basic", "out.cvx", "--port", port});
  EXPECT_EQ(r.exit_code, 4);
  EXPECT_EQ(r.err, kOpenError + "Port: " + port.toStdString() +
                       "\nReason: Connection refused\n"
                       "Is the device server on, and its port set to raw TCP mode?\n");
  EXPECT_FALSE(QFile::exists(Path("out.cvx")));
}

TEST_F(TcpLinkTest, MalformedAddressIsAUsageError) {
  for (const char* port : {"tcp://127.0.0.1:0", "tcp://::1:4001", "TCP://host"}) {
    SCOPED_TRACE(port);
    const CliResult r = Cli({"check", "--port", port});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("--port"), std::string::npos) << r.err;
  }
}

TEST_F(TcpLinkTest, ListenerThatNeverAnswersGivesTheNoReplyMessage) {
  // The system completes the connect on its own; nothing ever reads or
  // answers, as with a device server whose serial side has no encoder.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  const QString port = QStringLiteral("tcp://127.0.0.1:%1").arg(silent.serverPort());

  const CliResult r = Cli({"check", "--port", port});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, LinkFailure(port.toStdString(), "no complete answer within 2.5 s"));
}

TEST_F(TcpLinkTest, ConnectionCutMidFrameFailsTheReadAndTheNextOneWorks) {
  // Frame 5 is the PI read of Read Basic: half its answer, then the end.
  ASSERT_TRUE(sim_.Start({"--fault", "cut@5"}));
  const QString port = sim_.device();
  const CliResult r = Cli({"read", "basic", "out.cvx", "--port", port});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, LinkFailure(port.toStdString(), "no complete answer within 2.5 s"));
  EXPECT_FALSE(QFile::exists(Path("out.cvx")));
  EXPECT_EQ(Count(sim_.Log(), "-- client cut off\n"), 1);

  const CliResult again = Cli({"read", "basic", "out.cvx", "--port", port});
  EXPECT_EQ(again.exit_code, 0) << again.err;
}

// The window's pump and the command line's, in this process: a cut
// connection ends the transaction with the reply fault and leaves the port
// closed, ready for the next transaction.
class TcpPumpTest : public ::testing::TestWithParam<PumpKind> {};

TEST_P(TcpPumpTest, CutConnectionFailsLikeAnUnpluggedPort) {
  QTemporaryDir dir;
  SimProcess sim(dir.path());
  sim.SetTcp(true);
  ASSERT_TRUE(sim.Start({"--fault", "cut@5"}));
  RealRig rig(GetParam());
  Session session;
  session.link.port = testing::PortNamed(sim.device().toStdString());

  const TransactionResult failed = ReadBasic(*rig.ports, session);
  EXPECT_EQ(failed.status, TransactionStatus::kNoAnswer);
  EXPECT_EQ(failed.fault, ReplyFault::kNoReply);
  EXPECT_FALSE(rig.port.IsOpen());

  const TransactionResult next = ReadBasic(*rig.ports, session);
  EXPECT_TRUE(next.ok()) << next.reason;
  EXPECT_FALSE(rig.port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Pumps, TcpPumpTest,
                         ::testing::Values(PumpKind::kSerialWait, PumpKind::kEventLoop),
                         [](const auto& info) { return testing::PumpName(info.param); });

}  // namespace
}  // namespace corvex
