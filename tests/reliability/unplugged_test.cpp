// The adapter pulled out: the simulator is killed (SIGKILL, so its
// pseudo-terminal vanishes at once, as a USB adapter does) while the program
// waits for an answer through the real QtSerialPort. The transaction must
// end with the link message at the reply deadline, without spinning, with
// the port closed; while the device is gone an attempt gives the open
// message; once a simulator is back on the same path the next transaction
// runs. Both pumps are tried: corvex-cli's and the window's.

#include <gtest/gtest.h>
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

// The most turns a second of the link's clock that a pump which sleeps may
// take: a slice waits up to 20 ms on an open port and 5 ms on a closed one,
// and the window's pump adds a turn of the event loop ten times a second. A
// pump that spins turns thousands of times as often; a busy machine only
// turns it less.
constexpr double kMaxTurnsPerSecond = 400;

enum class Waiting { kReadReply, kWriteAck };

struct UnplugCase {
  PumpKind pump;
  Waiting waiting;
};

std::string CaseText(const UnplugCase& c) {
  return PumpName(c.pump) + (c.waiting == Waiting::kReadReply ? "_ReadReply" : "_WriteAck");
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

  RealRig rig(c.pump);
  MonoTime pulled_at{};
  int slices_at_pull = 0;
  rig.before_slice = [&] {
    if (rig.counted.writes < 5 || pulled_at != MonoTime{}) return;
    sim.Kill();
    pulled_at = rig.clock.Now();
    slices_at_pull = rig.slices;
  };
  Session session;
  session.link.port = testing::PortNamed(sim.link().toStdString());
  auto transaction = c.waiting == Waiting::kReadReply ? ReadBasic : SendBasic;

  const bool ok = transaction(*rig.ports, session).ok();
  const MonoTime ended = rig.clock.Now();
  const int turns = rig.slices - slices_at_pull;

  EXPECT_FALSE(ok);
  ASSERT_NE(pulled_at, MonoTime{}) << "the device was never pulled";
  ASSERT_EQ(rig.ui.messages, std::vector<std::string>{kLinkErrorMessage});
  EXPECT_EQ(rig.counted.writes, 5) << "nothing is sent after the failure";
  EXPECT_FALSE(rig.port.IsOpen());
  EXPECT_EQ(rig.ui.status, kReadyText);
  EXPECT_TRUE(rig.ui.window_enabled);
  // The wait after the device went sleeps rather than spins: the pump turns
  // a bounded number of times per second of the link's clock. (That the
  // link gives up at its reply deadline the core's tests show on a fake
  // clock; a wait that never ends meets the ctest time-out.)
  const double waited = Seconds(ended - pulled_at).count();
  EXPECT_LE(turns, kMaxTurnsPerSecond * waited + 20)
      << turns << " turns of the pump in " << waited << " s after the device went";

  // The device is still gone: the open message only, no link message.
  ASSERT_FALSE(transaction(*rig.ports, session));
  ASSERT_EQ(rig.ui.messages.size(), 2u);
  EXPECT_EQ(rig.ui.messages[1], kOpenPortMessage);
  EXPECT_EQ(rig.counted.writes, 5);

  // Plugged in again (a new simulator, the same path): the next transaction
  // opens the port and runs to its end.
  SimProcess back(dir_.path(), "back");
  ASSERT_TRUE(back.Start({}));
  ASSERT_EQ(back.link(), sim.link());
  EXPECT_TRUE(transaction(*rig.ports, session));
  EXPECT_EQ(rig.ui.messages.size(), 2u);
  EXPECT_FALSE(rig.port.IsOpen());
  EXPECT_GT(back.Frames().size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Pumps, UnpluggedTest,
                         ::testing::Values(UnplugCase{PumpKind::kSerialWait, Waiting::kReadReply},
                                           UnplugCase{PumpKind::kSerialWait, Waiting::kWriteAck},
                                           UnplugCase{PumpKind::kEventLoop, Waiting::kReadReply},
                                           UnplugCase{PumpKind::kEventLoop, Waiting::kWriteAck}),
                         [](const auto& info) { return CaseText(info.param); });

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
  session.link.port = testing::PortNamed(sim.link().toStdString());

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
  PullingUi ui(sim, session);
  RealRig rig(PumpKind::kSerialWait, &ui);
  EXPECT_FALSE(ReadAll(*rig.ports, session));
  EXPECT_EQ(ui.messages, std::vector<std::string>{kOpenPortMessage});
  EXPECT_FALSE(rig.port.IsOpen());
  EXPECT_EQ(ui.status, kReadyText);
  EXPECT_EQ(session.view.main_tab, MainTab::kPsn);
  EXPECT_EQ(session.view.ps_page, 2);
  EXPECT_EQ(session.config.ps.Segment(2, 0), "keep me");
  // Basic (12 frames) and two pages (52 each) reached the encoder.
  EXPECT_EQ(sim.Frames().size(), 12u + 2 * 52u);
}

}  // namespace
}  // namespace corvex::testing
