// The station service on a serial device server's line (tcp://HOST:PORT):
// an encoder served over TCP is reached through it and its loss is heard;
// and a device server that never answers the connect holds up nobody, since
// the service opens the line while it goes on serving its clients.

#include <QJsonObject>

#include "station_rig.h"
#include "unanswered_listener.h"

namespace corvex {
namespace {

using testing::ClientRun;
using testing::CliResult;
using testing::StationTest;

// The simulator as a device server in raw TCP mode: the service connects,
// clients' transactions go through, and when the device server goes away
// the service says so and the next client hears why the line cannot be
// opened.
TEST_F(StationTest, EncoderBehindADeviceServer) {
  sim_.SetTcp(true);
  ASSERT_TRUE(sim_.Start());
  const std::string device = sim_.device().toStdString();
  ASSERT_TRUE(station_.Start(sim_.device())) << station_.Log();
  ASSERT_TRUE(station_.WaitForLog("line " + device + " open at 9600 baud")) << station_.Log();

  const CliResult check = Cli({"check"});
  EXPECT_EQ(check.exit_code, 0) << check.err;
  const CliResult read = Cli({"read", "basic", "b.cvx"});
  EXPECT_EQ(read.exit_code, 0) << read.err;

  sim_.Kill();
  ASSERT_TRUE(
      station_.WaitForLog("line " + device + " lost: the device server closed the connection"))
      << station_.Log();
  const CliResult after = Cli({"check"});
  EXPECT_EQ(after.exit_code, 4) << after.err;
  EXPECT_TRUE(after.err.starts_with(testing::kOpenError)) << after.err;
  EXPECT_NE(after.err.find("Reason: Connection refused\n"), std::string::npos) << after.err;
}

// A device server whose connect is never answered: the service's first
// open takes its 2 s. A client that asks for the line meanwhile waits for
// that open, and another client's status is answered before the open
// fails: the service says its first open is under way, and logs the failure
// only afterwards. The waiting client then hears why the line cannot be
// opened (exit 4), as it always did.
TEST_F(StationTest, UnansweredDeviceServerHoldsUpNobody) {
  testing::UnansweredListener server;
  if (!server.ok()) GTEST_SKIP() << server.why();
  const std::string failed =
      "line " + server.address() + " cannot be opened: No connection within 2 s; trying again";
  ASSERT_TRUE(station_.Start(QString::fromStdString(server.address()))) << station_.Log();

  ClientRun waiting;
  StartClient(waiting, {"check"});
  const QJsonObject during = Status();
  const QJsonObject line = during["line"].toObject();
  EXPECT_EQ(line["state"].toString(), "failing");
  EXPECT_EQ(line["reason"].toString(), "the first open is under way");

  const CliResult waited = waiting.Finish();
  EXPECT_EQ(waited.exit_code, 4) << waited.err;
  EXPECT_TRUE(waited.err.starts_with(testing::kOpenError)) << waited.err;
  EXPECT_NE(waited.err.find("Reason: No connection within 2 s\n"), std::string::npos) << waited.err;
  EXPECT_TRUE(station_.WaitForLog(waiting.label() + " · Check · refused: No connection within 2 s"))
      << station_.Log();
  ASSERT_TRUE(station_.WaitForLog(failed)) << station_.Log();
  const QJsonObject after = Status();
  EXPECT_EQ(after["line"].toObject()["reason"].toString(), "No connection within 2 s");
  // Logged once, however often the open is tried again.
  EXPECT_EQ(station_.CountInLog(failed), 1) << station_.Log();
}

}  // namespace
}  // namespace corvex
