// corvex-cli read-all and send-all stopped by SIGINT or SIGTERM at several
// steps. The signal is sent once the step's progress line has appeared on
// stderr and the encoder has received the step's first frames, while the
// step's other exchanges are still to come (the line is slow: 2400 baud,
// answers sent at the line rate). Each run must end with exit code 130 and "... cancelled
// at <step>" after the progress lines; no later step may start; the settings
// file is untouched; the port is given back, so the encoder answers the next
// command at once; and the encoder holds exactly what it acknowledged.

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <string>
#include <vector>

#include "cli_process.h"
#include "core/config.h"
#include "core/files/settings_file.h"
#include "filled_config.h"
#include "sim_process.h"
#include "sweep_plan.h"

namespace corvex::testing {
namespace {

// The 19 steps of Read All and Send All, in order.
std::vector<std::string> StepNames() {
  std::vector<std::string> names{"Basic"};
  for (int p = 1; p <= kPsPages; ++p) names.push_back("PSN page " + std::to_string(p));
  for (int d = 0; d < kScheduleDays; ++d) names.push_back(std::string("Schedule ") + kDayNames[d]);
  names.push_back("Radiotext");
  return names;
}

struct CancelCase {
  bool send;
  int signal;
  int step;  // 1..19: the step whose progress line triggers the signal
};

std::string CaseText(const CancelCase& c) {
  return std::string(c.send ? "SendAll" : "ReadAll") +
         (c.signal == SIGINT ? "_SIGINT_" : "_SIGTERM_") + std::to_string(c.step);
}
void PrintTo(const CancelCase& c, std::ostream* os) { *os << CaseText(c); }

struct SignalledRun {
  int exit_code = -1;
  bool crashed = false;
  std::string err;
};

// Starts corvex-cli, reads its stderr line by line until `trigger` appears,
// then waits until `ready` (the encoder has seen part of the step), sends
// `signal`, and waits for the command's end.
SignalledRun RunAndSignal(const QString& folder, const QStringList& args,
                          const std::string& trigger, const std::function<bool()>& ready,
                          int signal) {
  QProcess cli;
  cli.setStandardInputFile(QProcess::nullDevice());
  cli.setReadChannel(QProcess::StandardError);
  SignalledRun run;
  if (!StartCli(cli, folder, args)) return run;
  bool signalled = false;
  const auto running = [&] { return cli.state() == QProcess::Running; };
  while (!signalled) {
    WaitUntil([&] { return cli.canReadLine() || !running(); }, [&] { cli.waitForReadyRead(100); });
    if (!cli.canReadLine()) break;
    const std::string line = cli.readLine().toStdString();
    run.err += line;
    if (line == trigger + "\n") {
      WaitUntil([&] { return ready() || !running(); }, [] { QThread::msleep(2); });
      ::kill(static_cast<pid_t>(cli.processId()), signal);
      signalled = true;
    }
  }
  const CliResult ended = FinishCli(cli);
  run.err += ended.err;
  run.exit_code = ended.exit_code;
  run.crashed = ended.crashed;
  return run;
}

class CliCancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CliCancelTest, StopsAfterTheExchangeInFlightAndSavesNothing) {
  const CancelCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path();
  const std::vector<std::string> steps = StepNames();
  const std::string operation = c.send ? "Send All" : "Read All";

  // send-all sends the filled settings to an encoder that holds the start-up
  // ones; read-all reads them into a file that holds other settings.
  const std::string filled = WriteSettingsFile(FilledConfig(/*send_ct=*/true)).bytes;
  const std::string before = c.send ? filled : WriteSettingsFile(EncoderConfig{}).bytes;
  const QString state = folder + "/sim.state";
  SimProcess sim(folder, "case");
  if (!c.send) {
    // An encoder that holds the filled settings, for the read to bring in.
    ASSERT_TRUE(WriteFileBytes(folder + "/filled.cvx", filled));
    ASSERT_TRUE(sim.Start({"--state", state}));
    const CliResult fill = RunCli(folder, {"send-all", "filled.cvx", "--port", sim.link()});
    ASSERT_EQ(fill.exit_code, 0) << fill.err;
    ASSERT_EQ(sim.Stop(), 0);
  }
  ASSERT_TRUE(WriteFileBytes(folder + "/case.cvx", before));
  ASSERT_TRUE(sim.Start({"--state", state, "--throttle", "--baud", "2400"}));
  const auto initial = sim.State();

  // The frames of the whole run, and where the cancelled step's begin and
  // the next one's.
  Session start;
  start.config = FilledConfig(/*send_ct=*/true);
  const std::vector<PlannedFrame> plan = c.send ? PlanSendAll(start) : PlanReadAll(start);
  std::size_t step_begin = 0;
  while (step_begin < plan.size() && plan[step_begin].transaction != steps[c.step - 1])
    ++step_begin;
  std::size_t step_end = step_begin;
  while (step_end < plan.size() && plan[step_end].transaction == steps[c.step - 1]) ++step_end;
  ASSERT_LT(step_begin + 3, step_end);

  const std::string trigger =
      operation + " " + std::to_string(c.step) + "/19: " + steps[c.step - 1];
  const SignalledRun r = RunAndSignal(
      folder,
      {c.send ? "send-all" : "read-all", "case.cvx", "--port", sim.link(), "--baud", "2400",
       "--charset", "windows-1252", "--progress"},
      trigger, [&] { return sim.Frames().size() >= step_begin + 3; }, c.signal);

  EXPECT_FALSE(r.crashed);
  EXPECT_EQ(r.exit_code, 130) << r.err;
  // --progress names the link first.
  std::string expected = "Link: port " + sim.link().toStdString() +
                         " (option), baud 2400 (option), charset windows-1252 (option)\n";
  for (int s = 1; s <= c.step; ++s) {
    expected += operation + " " + std::to_string(s) + "/19: " + steps[s - 1] + "\n";
  }
  expected += operation + " cancelled at " + steps[c.step - 1] + "\n";
  EXPECT_EQ(r.err, expected);
  EXPECT_EQ(ReadFileBytes(folder + "/case.cvx"), c.send ? filled : before)
      << "the settings file is untouched";

  // The step stopped part way: after its first frames, before its last;
  // every frame that went out is the planned one, so no later step began.
  ASSERT_TRUE(sim.Settle());
  const std::vector<SimFrame> frames = sim.Frames();
  EXPECT_GE(frames.size(), step_begin + 3);
  EXPECT_LT(frames.size(), step_end);
  for (std::size_t i = 0; i < frames.size() && i < plan.size(); ++i) {
    EXPECT_TRUE(Matches(plan[i], frames[i].rx)) << "frame " << i + 1;
  }
  // The encoder holds what it was before, with every acknowledged write.
  auto expected_state = initial;
  for (const SimFrame& frame : frames) {
    if (!frame.tx || *frame.tx != Bytes{0x06}) continue;
    if (const auto stored = WrittenValue(frame.rx)) {
      expected_state.insert(QString::fromStdString(stored->key),
                            QByteArray::fromHex(QByteArray::fromStdString(stored->hex)));
    }
  }
  EXPECT_EQ(sim.State(), expected_state);

  // The port was given back: the encoder answers at once.
  const CliResult check = RunCli(folder, {"check", "--port", sim.link(), "--baud", "2400"});
  EXPECT_EQ(check.exit_code, 0) << check.err;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CliCancelTest,
    ::testing::Values(CancelCase{false, SIGINT, 1}, CancelCase{false, SIGTERM, 7},
                      CancelCase{false, SIGINT, 12}, CancelCase{true, SIGTERM, 1},
                      CancelCase{true, SIGINT, 2}, CancelCase{true, SIGTERM, 14}),
    [](const auto& info) { return CaseText(info.param); });

// Outside a transaction the signals keep their default action: a send-all
// still waiting for its settings on standard input ends at once, killed by
// the signal, and nothing reaches the encoder.
TEST(CliSignalsOutsideATransaction, KeepTheirDefaultAction) {
  for (const int signal : {SIGINT, SIGTERM}) {
    QTemporaryDir dir;
    SimProcess sim(dir.path(), "idle");
    ASSERT_TRUE(sim.Start());
    QProcess cli;
    ASSERT_TRUE(
        StartCli(cli, dir.path(), {"send-all", "-", "--port", sim.link()}));  // stdin: an open pipe
    ::kill(static_cast<pid_t>(cli.processId()), signal);
    const CliResult ended = FinishCli(cli);
    EXPECT_TRUE(ended.crashed) << signal;
    EXPECT_EQ(ended.exit_code, signal);
    EXPECT_TRUE(sim.Frames().empty()) << signal;
  }
}

}  // namespace
}  // namespace corvex::testing
