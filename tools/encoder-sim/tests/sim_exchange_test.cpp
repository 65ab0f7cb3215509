// The simulator answers every command of the encoder's table byte for byte.
// Request and answer bytes written out in hex are the worked frames of the
// command descriptions; the long frames (AF list, clock, RadioText) are built
// from their payload characters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_harness.h"

namespace corvex::sim::testing {
namespace {

// One request and the exact bytes expected back.
struct ExchangeCase {
  const char* what;
  Bytes request;
  Bytes answer;  // empty: no answer at all
};

// Runs each test against a simulator that has already had a link check and a connect. Parameter
// frames are answered only after a connect, as the EncoderSimConnect test shows.
class ConnectedSim : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(sim_.device().empty());
    ASSERT_TRUE(line_.is_open());
    ASSERT_EQ(line_.Exchange(kEnq, kAckOnly), kAckOnly);
    ASSERT_EQ(line_.Exchange(kConnect, kAckOnly), kAckOnly);
  }

  // Compares hex strings so that a mismatch prints readable bytes. The cases run in order against
  // one simulator, so a write changes what later reads see.
  void RunTable(const std::vector<ExchangeCase>& cases) {
    for (const ExchangeCase& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(ToHex(line_.Exchange(c.request, c.answer)), ToHex(c.answer));
    }
  }

  // sim_ must be declared before line_: members are built in declaration order, and line_ needs
  // the device path that sim_ reads at start-up.
  SimProcess sim_{{"--quiet"}};
  LineClient line_{sim_.device()};
};

TEST_F(ConnectedSim, AnswersEveryCommandOfTheTable) {
  // "E201CC" followed by 23 pairs of "CD" makes 6 + 46 = 52 payload characters.
  const std::string af_payload = "E201CC" + [] {
    std::string fill;
    for (int i = 0; i < 23; ++i) fill += "CD";
    return fill;
  }();
  // 2 + 3 + 61 = 66 characters, the same length as the 2 + 64 of the default entry read below.
  const std::string rt_payload =
      "05"
      "Hi!" +
      std::string(61, ' ');
  const Bytes af_frame = BuildFrame(0x05, 0x00, af_payload);
  // 6 + 1 + 4 + 4 + 2 = 17 characters, laid out like the reply to the CT read below.
  const Bytes ct_frame = BuildFrame(0x10, 0x00,
                                    "260305"
                                    "4"
                                    "0907"
                                    "5051"
                                    "24");
  // Index 49 is the byte 0x31, which the read of entry 49 below carries.
  const Bytes rt_frame = BuildFrame(0x07, 49, rt_payload);
  const Bytes ps_frame = Hex("02 1C 00 30 30 31 41 42 20 20 20 20 20 20 03 2F");
  // The index byte 0x37 is slot 55, followed by a 20-character payload.
  const Bytes slot55 =
      Hex("02 1F 37 31 30 37 30 30 30 30 30 30 30 30 30 30 31 30 30 30 30 30 33 03 2D");
  // A write is answered by a lone ACK. A read is answered by ACK and then a frame; where the
  // payload was written earlier, that frame has the same bytes as the write frame.
  RunTable({
      // Power-on values.
      {"read PI, default 0000", Hex("02 01 00 03 00"), Hex("06 02 01 00 30 30 30 30 03 00")},
      {"read M/S, default Music", Hex("02 0F 00 03 0E"), Hex("06 02 0F 00 31 03 3F")},
      {"read clock flag, default off", Hex("02 09 04 03 0C"), Hex("06 02 09 04 30 30 30 31 03 0D")},
      {"read PS segment 49 of page 10, not in use", Hex("02 1C 31 39 03 15"),
       Hex("06 02 1C 31 39 30 30 20 20 20 20 20 20 20 20 03 15")},
      {"read schedule slot 167, blank", Hex("02 1F A7 03 B9"),
       Concat(Hex("06 02 1F A7"), Hex("3030303030303030303030303030303030303030 03 B9"))},
      {"read RadioText entry 0, not in use", Hex("02 07 00 03 06"),
       Concat(kAckOnly, BuildFrame(0x07, 0, "00" + std::string(64, ' ')))},
      {"read CT, default 1 Jan 2005", Hex("02 10 00 03 11"),
       Concat(kAckOnly, BuildFrame(0x10, 0,
                                   "050101"
                                   "6"
                                   "0000"
                                   "5051"
                                   "24"))},
      // Writes, each read back.
      {"send PI C201", Hex("02 01 00 43 32 30 31 03 70"), kAckOnly},
      {"read PI", Hex("02 01 00 03 00"), Hex("06 02 01 00 43 32 30 31 03 70")},
      {"send TP set", Hex("02 02 00 31 03 32"), kAckOnly},
      {"read TP", Hex("02 02 00 03 03"), Hex("06 02 02 00 31 03 32")},
      {"send TA set", Hex("02 0E 00 31 03 3E"), kAckOnly},
      {"read TA", Hex("02 0E 00 03 0F"), Hex("06 02 0E 00 31 03 3E")},
      {"send M/S Speech", Hex("02 0F 00 30 03 3E"), kAckOnly},
      {"read M/S", Hex("02 0F 00 03 0E"), Hex("06 02 0F 00 30 03 3E")},
      {"send DI 14", Hex("02 04 00 45 03 40"), kAckOnly},
      {"read DI", Hex("02 04 00 03 05"), Hex("06 02 04 00 45 03 40")},
      {"send PTY 31", Hex("02 0D 00 31 46 03 7B"), kAckOnly},
      {"read PTY", Hex("02 0D 00 03 0C"), Hex("06 02 0D 00 31 46 03 7B")},
      {"send AF list E2 01 CC", af_frame, kAckOnly},
      {"read AF list", Hex("02 05 00 03 04"), Concat(kAckOnly, af_frame)},
      {"send CT", ct_frame, kAckOnly},
      {"read CT", Hex("02 10 00 03 11"), Concat(kAckOnly, ct_frame)},
      {"send clock flag on", Hex("02 09 04 30 31 30 31 03 0C"), kAckOnly},
      {"read clock flag", Hex("02 09 04 03 0C"), Hex("06 02 09 04 30 31 30 31 03 0C")},
      {"send PS segment 0 of page 1", ps_frame, kAckOnly},
      {"read PS segment 0 of page 1", Hex("02 1C 00 30 03 2D"), Concat(kAckOnly, ps_frame)},
      {"page 2 is a page of its own", Hex("02 1C 00 31 03 2C"),
       Hex("06 02 1C 00 31 30 30 20 20 20 20 20 20 20 20 03 2C")},
      {"send empty PS segment 0 of page 1", Hex("02 1C 00 30 30 30 20 20 20 20 20 20 20 20 03 2D"),
       kAckOnly},
      {"read it back", Hex("02 1C 00 30 03 2D"),
       Hex("06 02 1C 00 30 30 30 20 20 20 20 20 20 20 20 03 2D")},
      {"make page 10 active", Hex("02 1D 00 39 03 25"), kAckOnly},
      {"send schedule slot 55", slot55, kAckOnly},
      {"read schedule slot 55", Hex("02 1F 37 03 29"), Concat(kAckOnly, slot55)},
      {"send blank slot 168", Hex("02 1F A8 3030303030303030303030303030303030303030 03 B6"),
       kAckOnly},
      {"send RadioText entry 49", rt_frame, kAckOnly},
      {"read RadioText entry 49", Hex("02 07 31 03 37"), Concat(kAckOnly, rt_frame)},
  });
}

// Five frames, each with an index outside the table, are sent in two writes. None may be answered,
// and the link check after them must still get its ACK.
TEST_F(ConnectedSim, RefusesIndexesOutsideTheTable) {
  // Sent back to back: none of them may be answered, and the line must still
  // work afterwards.
  line_.Send(Concat(Concat(Hex("02 07 32 03 34"),     // RadioText entry 50
                           Hex("02 09 20 03 28")),    // flag 32
                    Concat(Hex("02 1C 00 41 03 5C"),  // PS page digit "A"
                           Hex("02 01 01 03 01"))));  // PI with index 1
  line_.Send(Hex("02 1D 00 3A 03 26"));               // active page ":"
  // Listens for kSilence, 300 ms, and expects nothing.
  EXPECT_EQ(ToHex(line_.Listen()), "");
  EXPECT_EQ(line_.Exchange(kEnq, kAckOnly), kAckOnly);
}

// Each damaged frame is dropped without an answer, so a burst that ends in a good frame gets only
// that frame's answer.
TEST_F(ConnectedSim, DropsDamagedFramesAndFindsTheNextOne) {
  const Bytes read_pi = Hex("02 01 00 03 00");
  const Bytes pi_reply = Hex("06 02 01 00 30 30 30 30 03 00");
  RunTable({
      {"bad checksum, then a good frame in the same burst", Concat(Hex("02 01 00 03 01"), read_pi),
       pi_reply},
      {"PI write with 3 characters, then a good frame", Concat(BuildFrame(0x01, 0, "ABC"), read_pi),
       pi_reply},
      {"unknown command code whose index looks like ENQ, then a good frame",
       Concat(Hex("02 0B 05 03 0F"), read_pi), pi_reply},
      {"line noise before a link check", Hex("FF 00 41 03 05"), kAckOnly},
      {"connect after the link check", Concat(Hex("41 42"), kConnect), kAckOnly},
  });
  // Anything still arriving here would be an answer to one of the damaged frames.
  EXPECT_EQ(ToHex(line_.Listen()), "") << "a damaged frame was answered";

  // A frame in two pieces with a short pause is one frame.
  line_.Send(Hex("02 01 00"));
  // The 100 ms pause must produce no answer; the remaining "03 00" completes the same frame.
  EXPECT_EQ(ToHex(line_.Listen(milliseconds(100))), "");
  EXPECT_EQ(ToHex(line_.Exchange(Hex("03 00"), pi_reply)), ToHex(pi_reply));
  // The start of a frame that the line leaves idle is forgotten: the framer
  // test drops it and finds the next frame, without waiting out the pause.
}

// The cases build on each other. A wrong code gets no answer and leaves the line unconnected, and
// a link check ends an existing connection, so the same read is answered only once in the
// sequence.
TEST(EncoderSimConnect, ParameterFramesNeedAConnectSinceTheLastLinkCheck) {
  SimProcess sim({"--quiet"});
  LineClient line(sim.device());
  const Bytes read_pi = Hex("02 01 00 03 00");
  const Bytes pi_reply = Hex("06 02 01 00 30 30 30 30 03 00");
  const Bytes wrong_connect = BuildFrame(0x08, 0, "AAAAA");
  const std::vector<ExchangeCase> cases = {
      {"parameter frame before any connect", read_pi, {}},
      {"link check", kEnq, kAckOnly},
      {"wrong connect code", wrong_connect, {}},
      {"parameter frame after the wrong code", read_pi, {}},
      {"right connect code", kConnect, kAckOnly},
      {"parameter frame after connect", read_pi, pi_reply},
      {"link check ends the connection", kEnq, kAckOnly},
      {"parameter frame after the link check", read_pi, {}},
  };
  for (const ExchangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ToHex(line.Exchange(c.request, c.answer)), ToHex(c.answer));
  }
}

// With another code configured, the default connect frame gets no answer, and a frame carrying
// "AB1#z" gets ACK.
TEST(EncoderSimConnect, AcceptsOnlyTheConfiguredConnectCode) {
  SimProcess sim({"--quiet", "--connect-code", "AB1#z"});
  LineClient line(sim.device());
  EXPECT_EQ(line.Exchange(kEnq, kAckOnly), kAckOnly);
  EXPECT_EQ(ToHex(line.Exchange(kConnect, {})), "");
  EXPECT_EQ(line.Exchange(BuildFrame(0x08, 0, "AB1#z"), kAckOnly), kAckOnly);
}

// With --strict-baud the encoder hears only a client at its own rate: at
// any other the link check is noise and gets no answer, as on a real line.
TEST(EncoderSimLine, StrictBaudAnswersOnlyAtItsOwnRate) {
  // The simulator listens at 4800. The client changes its own line rate before each case, and only
  // 4800 gets the ACK.
  SimProcess sim({"--quiet", "--strict-baud", "--baud", "4800"});
  LineClient line(sim.device());
  struct RateCase {
    const char* what;
    speed_t speed;
    Bytes answer;
  };
  // "back at 9600" shows that hearing the right rate once does not make later frames at another
  // rate answered.
  const std::vector<RateCase> cases = {
      {"9600", B9600, {}},         {"19200", B19200, {}},
      {"2400", B2400, {}},         {"4800, the encoder's", B4800, kAckOnly},
      {"back at 9600", B9600, {}},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(line.SetSpeed(c.speed));
    EXPECT_EQ(ToHex(line.Exchange(kEnq, c.answer)), ToHex(c.answer));
  }
}

// Both command lines must end the process with status 2 before it prints a device path: 1000 is
// refused even though it is inside the 50 to 4000000 range of --baud, and --strict-baud with
// --tcp-listen is refused by ParseOptions.
TEST(EncoderSimProcess, StrictBaudNeedsATerminalRateAndATerminal) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--quiet", "--strict-baud", "--baud", "1000"},
        std::vector<std::string>{"--quiet", "--strict-baud", "--tcp-listen", "127.0.0.1:0"}}) {
    // args[2] is "--baud" or "--tcp-listen", which names the case in the trace.
    SCOPED_TRACE(args[2]);
    SimProcess sim(args);
    EXPECT_EQ(sim.device(), "");
    EXPECT_EQ(sim.WaitExit(milliseconds(2000)), 2);
  }
}

TEST(EncoderSimLine, ThrottledAndDelayedAnswersKeepTheirBytes) {
  // The reply is 26 bytes; at 10 bits a byte and 19200 bit/s that is about 13.5 ms, plus the 20 ms
  // delay, far inside kAnswerTimeout. Only the bytes are checked, not the timing.
  SimProcess sim({"--quiet", "--throttle", "--baud", "19200", "--delay-ms", "20"});
  LineClient line(sim.device());
  EXPECT_EQ(line.Exchange(kEnq, kAckOnly), kAckOnly);
  EXPECT_EQ(line.Exchange(kConnect, kAckOnly), kAckOnly);
  const Bytes reply =
      Concat(Hex("06 02 1F A7"), Hex("3030303030303030303030303030303030303030 03 B9"));
  EXPECT_EQ(ToHex(line.Exchange(Hex("02 1F A7 03 B9"), reply)), ToHex(reply));
}

}  // namespace
}  // namespace corvex::sim::testing
