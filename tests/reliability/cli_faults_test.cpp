// corvex-cli read-all and send-all under the same faults as the fault sweep:
// each run must end (the command has exited, so its port is closed) with
// exit code 1, the link message and the step it stopped at; read-all leaves
// its file as it was; nothing reaches the encoder after the failed frame;
// and the encoder answers the next command as usual.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "cli_checked.h"
#include "cli_process.h"
#include "core/files/settings_file.h"
#include "filled_config.h"
#include "sim_process.h"
#include "sweep_plan.h"

namespace corvex::testing {
namespace {

// The fault the message names for each kind the simulator injects: a NAK or
// a stray byte where ACK belongs, a wrong checksum, or no whole answer.
std::string FaultOf(const std::string& kind) {
  if (kind == "nak" || kind == "stray") return "the answer did not start with ACK";
  if (kind == "badsum") return "the answer's checksum did not match";
  return "no complete answer within 2.5 s";
}

// Made once per test program: the settings file of the filled
// configuration, the encoder state after sending it, and the frame plans.
struct CliReference {
  QTemporaryDir dir;
  std::string filled_file;
  std::string full_state;
  std::vector<PlannedFrame> send_plan;
  std::vector<PlannedFrame> read_plan;
};

std::unique_ptr<CliReference> MakeCliReference() {
  auto ref = std::make_unique<CliReference>();
  if (!ref->dir.isValid()) return nullptr;
  Session session;
  session.config = FilledConfig(/*send_ct=*/true);
  ref->filled_file = WriteSettingsFile(session.config).bytes;
  ref->send_plan = PlanSendAll(session);
  ref->read_plan = PlanReadAll(session);
  const QString folder = ref->dir.path();
  if (!WriteFileBytes(folder + "/filled.cvx", ref->filled_file)) return nullptr;
  SimProcess sim(folder, "reference");
  if (!sim.Start({"--state", folder + "/full.state"})) return nullptr;
  const CliResult sent = RunCli(folder, {"send-all", "filled.cvx", "--port", sim.link()});
  EXPECT_EQ(sent.exit_code, 0) << sent.err;
  EXPECT_EQ(sim.Stop(), 0);
  EXPECT_EQ(sim.Frames().size(), ref->send_plan.size());
  ref->full_state = ReadFileBytes(folder + "/full.state");
  return ref;
}

struct CliCase {
  bool send;
  const char* kind;
};

std::string CaseText(const CliCase& c) {
  return std::string(c.send ? "SendAll_" : "ReadAll_") + c.kind;
}
void PrintTo(const CliCase& c, std::ostream* os) { *os << CaseText(c); }

class CliFaultsTest : public ::testing::TestWithParam<CliCase> {
 protected:
  static void SetUpTestSuite() { reference_ = MakeCliReference(); }
  static void TearDownTestSuite() { reference_.reset(); }
  void SetUp() override { ASSERT_NE(reference_, nullptr); }

  // One run of read-all or send-all with `kind` at frame `n`.
  static void RunCase(bool send, const std::string& kind, int n) {
    const CliReference& ref = *reference_;
    const QString folder = ref.dir.path();
    const auto& plan = send ? ref.send_plan : ref.read_plan;
    ASSERT_TRUE(WriteFileBytes(folder + "/case.state", ref.full_state));
    // read-all is given a file that already holds other settings.
    const std::string before = send ? ref.filled_file : WriteSettingsFile(EncoderConfig{}).bytes;
    ASSERT_TRUE(WriteFileBytes(folder + "/case.cvx", before));
    SimProcess sim(folder, "case");
    ASSERT_TRUE(sim.Start(
        {"--state", folder + "/case.state", "--fault", QString("%1@%2").arg(kind.c_str()).arg(n)}));

    const CliResult r =
        RunCliChecked(folder, {send ? "send-all" : "read-all", "case.cvx", "--port", sim.link()});

    EXPECT_EQ(r.exit_code, 1);
    const std::string& step = plan[n - 1].transaction;
    EXPECT_EQ(r.err, LinkFailure(At9600Baud(sim.link()), FaultOf(kind), step) +
                         (send ? "Send All" : "Read All") + " stopped at " + step + "\n");
    EXPECT_EQ(ReadFileBytes(folder + "/case.cvx"), before) << "the settings file is untouched";
    if (kind == "exit") {
      EXPECT_EQ(sim.WaitForExit(), 3);
    } else {
      // The port was given back and the encoder still answers.
      const CliResult check = RunCli(folder, {"check", "--port", sim.link()});
      EXPECT_EQ(check.exit_code, 0) << check.err;
      EXPECT_EQ(sim.Stop(), 0);
    }
    const std::vector<SimFrame> frames = sim.Frames();
    const std::size_t after = kind == "exit" ? 0 : 2;  // the check's ENQ and connect
    ASSERT_EQ(frames.size(), std::size_t(n) + after) << "nothing after the failed frame";
    EXPECT_TRUE(Matches(plan[n - 1], frames[n - 1].rx));
  }

  static inline std::unique_ptr<CliReference> reference_;
};

TEST_P(CliFaultsTest, ExitsWithTheLinkMessageAtEveryPosition) {
  const CliCase& c = GetParam();
  const auto& plan = c.send ? reference_->send_plan : reference_->read_plan;
  int cases = 0;
  for (int n : SweepPositions(plan, c.send ? SendPicks() : ReadPicks(), c.kind, !c.send, false)) {
    ASSERT_GT(n, 0);
    const PlannedFrame& at = plan[n - 1];
    SCOPED_TRACE(std::string(c.kind) + "@" + std::to_string(n) + " (" + at.transaction + ", " +
                 at.what + ")");
    RunCase(c.send, c.kind, n);
    ++cases;
  }
  std::printf("%d cases of %s\n", cases, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Faults, CliFaultsTest,
                         ::testing::Values(CliCase{true, "nak"}, CliCase{true, "stray"},
                                           CliCase{false, "nak"}, CliCase{false, "badsum"},
                                           CliCase{false, "stray"}),
                         [](const ::testing::TestParamInfo<CliCase>& info) {
                           return CaseText(info.param);
                         });

// The kinds that end in the reply deadline, at one position each: a frame
// in the middle of a page and the last frame of the run.
TEST_F(CliFaultsTest, DeadlineFaultsExitTheSameWay) {
  struct Case {
    bool send;
    const char* kind;
    Pick at;
  };
  const Case cases[] = {
      {true, "drop", {"PSN page 4", "segment 17", true}},
      {false, "short", {"PSN page 4", "segment 17", true}},
      {true, "exit", {"Radiotext", "entry 49", true}},
      {false, "exit", {"Radiotext", "entry 49", true}},
  };
  for (const Case& c : cases) {
    const auto& plan = c.send ? reference_->send_plan : reference_->read_plan;
    const int n = PickPositions(plan, {c.at}, false)[0];
    ASSERT_GT(n, 0);
    SCOPED_TRACE(std::string(c.send ? "send-all " : "read-all ") + c.kind + "@" +
                 std::to_string(n));
    RunCase(c.send, c.kind, n);
  }
}

}  // namespace
}  // namespace corvex::testing
