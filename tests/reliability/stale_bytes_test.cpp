// Bytes that reach the line while no program has the port open (the rest of
// an answer that came after the program gave up waiting) must not become the
// start of the next transaction's answer: a serial port's driver drops them,
// and the adapter discards them on open where the device (a pseudo-terminal
// the encoder holds open) keeps them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "scripted_line.h"
#include "sim_process.h"

namespace corvex::testing {
namespace {

TEST(StaleBytes, AnAnswerThatCameAfterATimeOutDoesNotReachTheNextTransaction) {
  ScriptedLine line;
  ASSERT_TRUE(line.ok());
  RealRig rig;
  // The encoder end: each frame the program sends gets the next answer.
  std::vector<Bytes> answers;
  std::size_t next = 0;
  rig.before_slice = [&] {
    if (!line.Received().empty() && next < answers.size()) {
      EXPECT_TRUE(line.Write(answers[next++]));
    }
  };
  FakeUi& ui = rig.ui;
  Session session;
  session.link.port = testing::PortNamed(line.device());

  // A slow encoder: the clock flag's reply (ACK 02 09 04 "0001" 03 0D) has
  // only come half way when the program gives up.
  const Bytes ack{0x06};
  answers = {ack, ack, {0x06, 0x02, 0x09, 0x04, 0x30}};
  EXPECT_FALSE(ReadBasic(*rig.ports, session));
  ASSERT_EQ(ui.messages, std::vector<std::string>{kLinkErrorMessage});
  ASSERT_FALSE(rig.port.IsOpen());
  // ... and the rest of it arrives after the port was closed.
  ASSERT_TRUE(line.Write({0x30, 0x30, 0x31, 0x03, 0x0D}));

  // The next transaction sees only the answers to its own frames.
  answers = {ack, ack};
  next = 0;
  EXPECT_TRUE(RunTransaction(*rig.ports, session.link, [] { return true; }))
      << "the late bytes were taken as the answer to the link check";
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace corvex::testing
