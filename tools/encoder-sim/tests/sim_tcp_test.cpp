// The simulator behind a TCP port: one client at a time, the same encoder
// for each, and a connection cut in the middle of an answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sim_harness.h"

namespace corvex::sim::testing {
namespace {

TEST(EncoderSimTcp, ServesOneClientAtATimeWithTheSameEncoder) {
  SimProcess sim({"--quiet", "--tcp-listen", "127.0.0.1:0"});
  ASSERT_EQ(sim.device().rfind("tcp://127.0.0.1:", 0), 0u) << sim.device();
  const Bytes write_pi = Hex("02 01 00 41 42 43 44 03 04");
  const Bytes read_pi = Hex("02 01 00 03 00");

  auto first = LineClient::Tcp(sim.device());
  ASSERT_TRUE(first->is_open());
  ASSERT_EQ(first->Exchange(kEnq, kAckOnly), kAckOnly);
  ASSERT_EQ(first->Exchange(kConnect, kAckOnly), kAckOnly);
  ASSERT_EQ(first->Exchange(write_pi, kAckOnly), kAckOnly);

  // The second client's connect completes, but it waits unanswered until
  // the first has gone; then its link check is answered.
  auto second = LineClient::Tcp(sim.device());
  ASSERT_TRUE(second->is_open());
  second->Send(kEnq);
  EXPECT_EQ(second->Listen(), Bytes{});
  first.reset();
  EXPECT_EQ(second->Receive(1), kAckOnly);
  ASSERT_EQ(second->Exchange(kConnect, kAckOnly), kAckOnly);
  // What the first client wrote is there for the second.
  EXPECT_EQ(second->Exchange(read_pi, Hex("06 02 01 00 41 42 43 44 03 04")),
            Hex("06 02 01 00 41 42 43 44 03 04"));
}

TEST(EncoderSimTcp, CutSendsHalfTheAnswerThenEndsTheConnection) {
  SimProcess sim({"--quiet", "--tcp-listen", "127.0.0.1:0", "--fault", "cut@3"});
  {
    auto line = LineClient::Tcp(sim.device());
    ASSERT_TRUE(line->is_open());
    ASSERT_EQ(line->Exchange(kEnq, kAckOnly), kAckOnly);
    ASSERT_EQ(line->Exchange(kConnect, kAckOnly), kAckOnly);
    line->Send(Hex("02 01 00 03 00"));  // read PI: 10 bytes due, 5 come
    EXPECT_EQ(line->Receive(10), Hex("06 02 01 00 30"));
    EXPECT_TRUE(line->ClosedByPeer());
  }
  // The next client is served as before.
  auto next = LineClient::Tcp(sim.device());
  ASSERT_TRUE(next->is_open());
  EXPECT_EQ(next->Exchange(kEnq, kAckOnly), kAckOnly);
}

TEST(EncoderSimTcp, BadListenAddressesExitWithStatus2) {
  for (const char* address : {"4001", "::1:4001", "[::1]4001", "host:65536", ":4001", "host:"}) {
    SCOPED_TRACE(address);
    SimProcess sim({"--tcp-listen", address});
    EXPECT_EQ(sim.device(), "");
    EXPECT_EQ(sim.WaitExit(milliseconds(2000)), 2);
  }
  SimProcess with_link({"--tcp-listen", "127.0.0.1:0", "--link", "/tmp/never"});
  EXPECT_EQ(with_link.WaitExit(milliseconds(2000)), 2);
}

}  // namespace
}  // namespace corvex::sim::testing
