// Looking for the encoder on one port: the rates in their order, the only
// bytes written (ENQ, the connect), where the probe stops, and what it says
// for a port that does not open, an encoder with another code, and a cancel.

#include "core/link/encoder_probe.h"

#include <gtest/gtest.h>

#include <atomic>

#include "core/link/frame.h"
#include "fakes.h"

namespace corvex {
namespace {

using testing::B;
using testing::FakeRig;
using testing::FakeSerialPort;

TEST(SearchBauds, TheRateChosenBeforeComesFirstAndEachRateOnce) {
  struct Case {
    std::optional<int> first;
    std::vector<int> bauds;
  };
  const Case cases[] = {
      {std::nullopt, {9600, 19200, 4800, 2400}},
      {9600, {9600, 19200, 4800, 2400}},
      {2400, {2400, 9600, 19200, 4800}},
      {19200, {19200, 9600, 4800, 2400}},
      // A rate the encoder does not offer is no choice to start from.
      {115200, {9600, 19200, 4800, 2400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.value_or(0));
    EXPECT_EQ(SearchBauds(c.first), c.bauds);
  }
}

// The connect frame with `code`, as the link sends it.
Bytes ConnectFrame(const std::string& code) {
  const MessageBuffer frame = BuildFrame(Command::kConnect, 0x00, code);
  return Bytes(frame.view().begin(), frame.view().end());
}

// An encoder at `own_baud` with `code`: ACK to ENQ and to the right connect
// frame, but only while the port is open at its rate; silence otherwise.
void AnswerAt(FakeSerialPort& port, int own_baud, const std::string& code = "%%%%%") {
  port.responder = [&port, own_baud, code](const Bytes& frame) {
    if (port.baud != own_baud) return FakeSerialPort::Reply{};
    const bool enq = frame == B({0x05});
    const bool connect = frame == ConnectFrame(code);
    return FakeSerialPort::Reply{enq || connect ? B({0x06}) : Bytes{}};
  };
}

TEST(ProbePort, StopsAtTheFirstRateThatAnswersAndWritesOnlyTheOpening) {
  struct Case {
    int own_baud;
    std::vector<int> tried;
  };
  const Case cases[] = {
      {9600, {9600}},
      {19200, {9600, 19200}},
      {2400, {9600, 19200, 4800, 2400}},
  };
  const std::vector<int> bauds = SearchBauds(std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own_baud);
    FakeRig rig;
    AnswerAt(rig.port, c.own_baud);
    std::vector<int> tried;
    const ProbeResult result = ProbePort(rig.link, PortAddress::Serial("/dev/ttyUSB0"), bauds,
                                         "%%%%%", [&tried](int baud) { tried.push_back(baud); });
    EXPECT_EQ(result.verdict, ProbeVerdict::kAnswered);
    EXPECT_EQ(result.baud, c.own_baud);
    EXPECT_EQ(tried, c.tried);
    // One ENQ per rate tried, the connect once at the encoder's rate.
    std::vector<Bytes> written(c.tried.size(), B({0x05}));
    written.push_back(ConnectFrame("%%%%%"));
    EXPECT_EQ(rig.port.frames, written);
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_EQ(rig.port.opened_names, std::vector<std::string>(c.tried.size(), "/dev/ttyUSB0"));
  }
}

TEST(ProbePort, VerdictsOtherThanFound) {
  struct Case {
    const char* what;
    int own_baud;  // 0: nothing answers
    std::string encoder_code;
    bool fail_open;
    ProbeVerdict verdict;
    std::optional<int> baud;
    std::size_t frames;
  };
  const Case cases[] = {
      {"nothing answers", 0, "%%%%%", false, ProbeVerdict::kNoAnswer, std::nullopt, 4},
      // The encoder is there at 19200 but takes another code: no other rate.
      {"another code", 19200, "AB12#", false, ProbeVerdict::kCodeRefused, 19200, 3},
      {"port does not open", 9600, "%%%%%", true, ProbeVerdict::kNotOpened, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRig rig;
    AnswerAt(rig.port, c.own_baud, c.encoder_code);
    rig.port.fail_open = c.fail_open;
    const ProbeResult result =
        ProbePort(rig.link, PortAddress::Serial("Com2"), SearchBauds(std::nullopt), "%%%%%");
    EXPECT_EQ(result.verdict, c.verdict);
    EXPECT_EQ(result.baud, c.baud);
    EXPECT_EQ(rig.port.frames.size(), c.frames);
    EXPECT_EQ(result.open_error, c.fail_open ? "refused" : "");
    // A port that did not open is tried at no other rate.
    if (c.fail_open) {
      EXPECT_EQ(rig.port.opened_names.size(), 1u);
    }
    EXPECT_FALSE(rig.port.IsOpen());
  }
}

// A cancel asked for while one rate waits for its answer: that exchange
// ends as it would, and no other rate is tried.
TEST(ProbePort, ACancelEndsTheProbeAfterTheExchangeInFlight) {
  FakeRig rig;
  std::atomic<bool> cancel{false};
  rig.link.set_cancel_flag(&cancel);
  AnswerAt(rig.port, 2400);
  std::vector<int> tried;
  const ProbeResult result = ProbePort(rig.link, PortAddress::Serial("/dev/ttyUSB0"),
                                       SearchBauds(std::nullopt), "%%%%%", [&](int baud) {
                                         tried.push_back(baud);
                                         if (tried.size() == 2) cancel = true;
                                       });
  EXPECT_EQ(result.verdict, ProbeVerdict::kCancelled);
  EXPECT_EQ(tried, (std::vector<int>{9600, 19200}));
  EXPECT_EQ(rig.port.frames, std::vector<Bytes>{B({0x05})});
  EXPECT_FALSE(rig.port.IsOpen());
}

}  // namespace
}  // namespace corvex
