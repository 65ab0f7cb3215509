// The adapter pulled out: the simulator is killed (SIGKILL, so its
// pseudo-terminal vanishes at once, as a USB adapter does) while the program
// waits for an answer through the real QtSerialPort. The transaction must
// end with the link message by the reply deadline, without spinning, with
// the port closed; while the device is gone an attempt gives the open
// message; once a simulator is back on the same path the next transaction
// runs. Both pumps are tried: corvex-cli's and the window's.

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/files/settings_file.h"
#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "sim_process.h"

namespace corvex::testing {
namespace {

using Seconds = std::chrono::duration<double>;

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Notes when each message was shown.
class TimedUi : public FakeUi {
 public:
  void ShowMessage(const std::string& text) override {
    shown_at.push_back(std::chrono::steady_clock::now());
    FakeUi::ShowMessage(text);
  }
  std::vector<MonoTime> shown_at;
};

enum class Waiting { kReadReply, kWriteAck };

struct UnplugCase {
  PumpKind pump;
  Waiting waiting;
};

std::string CaseText(const UnplugCase& c) {
  return std::string(c.pump == PumpKind::kSerialWait ? "SerialWaitPump" : "EventLoopPump") +
         (c.waiting == Waiting::kReadReply ? "_ReadReply" : "_WriteAck");
}
void PrintTo(const UnplugCase& c, std::ostream* os) { *os << CaseText(c); }

class UnpluggedTest : public ::testing::TestWithParam<UnplugCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QTemporaryDir dir_;
};

TEST_P(UnpluggedTest, FailsByTheDeadlineAndReopensWhenBack) {
  const UnplugCase c = GetParam();
  SimProcess sim(dir_.path());
  // Frame 5 (the PI read of Read Basic, a flag of Send Basic) is never
  // answered: the program is waiting for it when the device goes.
  ASSERT_TRUE(sim.Start({"--fault", "silent@5"}));

  QtSerialPort real_port;
  CountingPort port(real_port);
  FixedLocalClock clock;
  std::unique_ptr<Pump> real_pump;
  if (c.pump == PumpKind::kSerialWait) {
    real_pump = std::make_unique<SerialWaitPump>(real_port);
  } else {
    real_pump = std::make_unique<EventLoopPump>(real_port);
  }
  MonoTime pulled_at{};
  double cpu_at_pull = 0;
  HookPump pump(*real_pump, [&] {
    if (port.writes < 5 || pulled_at != MonoTime{}) return;
    sim.Kill();
    pulled_at = std::chrono::steady_clock::now();
    cpu_at_pull = ProcessCpuSeconds();
  });
  TimedUi ui;
  EncoderLink link(port, clock, pump);
  Ports ports{link, ui, clock};
  Session session;
  session.link.port = sim.link().toStdString();
  auto transaction = c.waiting == Waiting::kReadReply ? ReadBasic : SendBasic;

  const bool ok = transaction(ports, session).ok();
  const MonoTime ended = std::chrono::steady_clock::now();
  const double cpu_seconds = ProcessCpuSeconds() - cpu_at_pull;

  EXPECT_FALSE(ok);
  ASSERT_NE(pulled_at, MonoTime{}) << "the device was never pulled";
  ASSERT_EQ(ui.messages, std::vector<std::string>{kLinkErrorMessage});
  EXPECT_EQ(port.writes, 5) << "nothing is sent after the failure";
  EXPECT_FALSE(real_port.IsOpen());
  EXPECT_EQ(ui.status, kReadyText);
  EXPECT_TRUE(ui.window_enabled);
  // Bounds, not speed targets: the message comes by the reply deadline of
  // the frame that was waiting (with a margin for a loaded machine), and the
  // wait after the device went sleeps rather than spins.
  const double to_message = Seconds(ui.shown_at[0] - port.last_write).count();
  EXPECT_LT(to_message, 3.5) << "seconds from the unanswered frame to the message";
  const double waited = Seconds(ended - pulled_at).count();
  EXPECT_LT(cpu_seconds, 0.25 * waited + 0.05)
      << cpu_seconds << " s of CPU in " << waited << " s after the device went";
  std::printf("message %.3f s after the unanswered frame; %.3f s CPU in %.3f s after the pull\n",
              to_message, cpu_seconds, waited);

  // The device is still gone: the open message only, no link message.
  ASSERT_FALSE(transaction(ports, session));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1], kOpenPortMessage);
  EXPECT_EQ(port.writes, 5);

  // Plugged in again (a new simulator, the same path): the next transaction
  // opens the port and runs to its end.
  SimProcess back(dir_.path(), "back");
  ASSERT_TRUE(back.Start({}));
  ASSERT_EQ(back.link(), sim.link());
  EXPECT_TRUE(transaction(ports, session));
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_FALSE(real_port.IsOpen());
  EXPECT_GT(back.Frames().size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Pumps, UnpluggedTest,
                         ::testing::Values(UnplugCase{PumpKind::kSerialWait, Waiting::kReadReply},
                                           UnplugCase{PumpKind::kSerialWait, Waiting::kWriteAck},
                                           UnplugCase{PumpKind::kEventLoop, Waiting::kReadReply},
                                           UnplugCase{PumpKind::kEventLoop, Waiting::kWriteAck}),
                         [](const ::testing::TestParamInfo<UnplugCase>& info) {
                           return std::string(info.param.pump == PumpKind::kSerialWait
                                                  ? "SerialWaitPump"
                                                  : "EventLoopPump") +
                                  (info.param.waiting == Waiting::kReadReply ? "_ReadReply"
                                                                             : "_WriteAck");
                         });

// Pulled between two transactions of Read All (the port is closed then):
// the next transaction cannot open it and Read All stops there with the open
// message alone; what was read stays, nothing after it is touched.
TEST(Unplugged, BetweenTransactionsOfReadAllStopsWithTheOpenMessage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SimProcess sim(dir.path());
  ASSERT_TRUE(sim.Start({}));
  Session session;
  ClearAll(session, LocalDateTime{});
  session.config.ps.Segment(2, 0) = "keep me";
  session.link.port = sim.link().toStdString();

  // Pulled when Read All selects page 3.
  class PullingUi : public FakeUi {
   public:
    PullingUi(SimProcess& sim, const Session& session) : sim_(sim), session_(session) {}
    void Changed(Section section, int index) override {
      FakeUi::Changed(section, index);
      if (section == Section::kSelection && session_.view.main_tab == MainTab::kPsn &&
          session_.view.ps_page == 2) {
        sim_.Kill();
      }
    }

   private:
    SimProcess& sim_;
    const Session& session_;
  };
  QtSerialPort port;
  FixedLocalClock clock;
  SerialWaitPump pump(port);
  PullingUi ui(sim, session);
  EncoderLink link(port, clock, pump);
  Ports ports{link, ui, clock};

  EXPECT_FALSE(ReadAll(ports, session));
  EXPECT_EQ(ui.messages, std::vector<std::string>{kOpenPortMessage});
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(ui.status, kReadyText);
  EXPECT_EQ(session.view.main_tab, MainTab::kPsn);
  EXPECT_EQ(session.view.ps_page, 2);
  EXPECT_EQ(session.config.ps.Segment(2, 0), "keep me");
  // Basic (12 frames) and two pages (52 each) reached the encoder.
  EXPECT_EQ(sim.Frames().size(), 12u + 2 * 52u);
}

}  // namespace
}  // namespace corvex::testing
