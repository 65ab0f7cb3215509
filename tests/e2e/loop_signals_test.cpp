// Signals into the event loop (serial/loop_signals.h): the handler hears each
// signal by its number, from the loop and in the order they came, and the
// signals stay routed after the object is gone.

#include "serial/loop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdlib>
#include <vector>

namespace corvex {
namespace {

TEST(LoopSignalsTest, EachSignalReachesTheLoopByItsNumberInOrder) {
  std::vector<int> came;
  const LoopSignals signals_in_loop({SIGUSR1, SIGUSR2},
                                    [&](int number) { came.push_back(number); });
  ASSERT_TRUE(signals_in_loop.ok());
  for (const int number : {SIGUSR2, SIGUSR1, SIGUSR1}) ASSERT_EQ(::raise(number), 0);
  EXPECT_TRUE(came.empty()) << "the handler ran inside the signal handler";
  // The time-out only catches a hang.
  const QDeadlineTimer hang(30'000);
  while (came.size() < 3 && !hang.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  EXPECT_EQ(came, (std::vector<int>{SIGUSR2, SIGUSR1, SIGUSR1}));
}

TEST(LoopSignalsTest, ASignalAfterTheObjectIsGoneIsSwallowed) {
  // The host lookups of the network tests before leave Qt's lookup threads
  // behind, which a forked child would wait for at its exit forever: the
  // child runs this test in a process of its own instead.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Without its routing, SIGALRM would end the process.
  EXPECT_EXIT(
      {
        {
          const LoopSignals signals_in_loop({SIGALRM}, [](int) {});
        }
        ::raise(SIGALRM);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace corvex
