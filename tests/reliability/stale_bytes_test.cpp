// Bytes that reach the line while no program has the port open (the rest of
// an answer that came after the program gave up waiting) must not become the
// start of the next transaction's answer: a serial port's driver drops them,
// and the adapter discards them on open where the device (a pseudo-terminal
// the encoder holds open) keeps them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "sim_harness.h"

namespace corvex::testing {
namespace {

// A pseudo-terminal whose encoder end this test plays: it keeps the device
// open itself (as the simulator does), so bytes written while no program
// has the port open wait in the line's queue.
class ScriptedLine {
 public:
  ScriptedLine() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    device_ = ptsname(master_);
    keeper_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY);
  }
  ~ScriptedLine() {
    if (keeper_ >= 0) ::close(keeper_);
    if (master_ >= 0) ::close(master_);
  }
  const std::string& device() const { return device_; }
  bool ok() const { return master_ >= 0 && keeper_ >= 0; }

  void Write(const Bytes& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // What the program wrote since the last call.
  Bytes Received() {
    Bytes out;
    for (;;) {
      pollfd fd{master_, POLLIN, 0};
      if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) return out;
      std::uint8_t buffer[256];
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) return out;
      out.insert(out.end(), buffer, buffer + got);
    }
  }

 private:
  int master_ = -1;
  int keeper_ = -1;
  std::string device_;
};

TEST(StaleBytes, AnAnswerThatCameAfterATimeOutDoesNotReachTheNextTransaction) {
  ScriptedLine line;
  ASSERT_TRUE(line.ok());
  QtSerialPort port;
  FixedLocalClock clock;
  SerialWaitPump real_pump(port);
  // The encoder end: each frame the program sends gets the next answer.
  std::vector<Bytes> answers;
  std::size_t next = 0;
  HookPump pump(real_pump, [&] {
    if (!line.Received().empty() && next < answers.size()) line.Write(answers[next++]);
  });
  FakeUi ui;
  EncoderLink link(port, clock, pump);
  Ports ports{link, ui, clock};
  Session session;
  session.link.port = line.device();

  // A slow encoder: the clock flag's reply (ACK 02 09 04 "0001" 03 0D) has
  // only come half way when the program gives up.
  const Bytes ack{0x06};
  answers = {ack, ack, {0x06, 0x02, 0x09, 0x04, 0x30}};
  EXPECT_FALSE(ReadBasic(ports, session));
  ASSERT_EQ(ui.messages, std::vector<std::string>{kLinkErrorMessage});
  ASSERT_FALSE(port.IsOpen());
  // ... and the rest of it arrives after the port was closed.
  line.Write({0x30, 0x30, 0x31, 0x03, 0x0D});

  // The next transaction sees only the answers to its own frames.
  answers = {ack, ack};
  next = 0;
  EXPECT_TRUE(RunTransaction(ports, session.link, [] { return true; }))
      << "the late bytes were taken as the answer to the link check";
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace corvex::testing

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
