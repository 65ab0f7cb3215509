// Each injected fault once: the frames are counted from 1 with the link check
// included, so in these scripts frame 1 is ENQ and frame 2 the connect.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sim_harness.h"

namespace corvex::sim::testing {
namespace {

struct Step {
  Bytes request;
  Bytes answer;  // empty: no answer at all
};

// One scripted run: the --fault values to pass and the frames to send in order.
struct FaultCase {
  const char* name;
  std::vector<std::string> faults;
  std::vector<Step> steps;
  // -2 is used because WaitExit already returns -1 for a process killed by a signal.
  int exit_status = -2;  // -2: the simulator keeps running
};

const Bytes kReadPi = Hex("02 01 00 03 00");
const Bytes kSendPi = Hex("02 01 00 43 32 30 31 03 70");
const Bytes kPiDefault = Hex("06 02 01 00 30 30 30 30 03 00");
// The PI reply after kSendPi has been applied.
const Bytes kPiC201 = Hex("06 02 01 00 43 32 30 31 03 70");

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

// Each step sends exactly one frame, so step i is received frame i + 1, the count the faults use.
// Afterwards the test checks either the expected exit status or, with zero wait, that the
// simulator still runs.
TEST_P(FaultTest, BehavesAsInjected) {
  const FaultCase& c = GetParam();
  std::vector<std::string> args = {"--quiet"};
  for (const std::string& fault : c.faults) {
    args.push_back("--fault");
    args.push_back(fault);
  }
  SimProcess sim(args);
  LineClient line(sim.device());
  ASSERT_TRUE(line.is_open());
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(ToHex(line.Exchange(c.steps[i].request, c.steps[i].answer)),
              ToHex(c.steps[i].answer));
  }
  if (c.exit_status != -2) {
    EXPECT_EQ(sim.WaitExit(milliseconds(2000)), c.exit_status);
  } else {
    EXPECT_EQ(sim.WaitExit(milliseconds(0)), std::nullopt) << "the simulator ended";
  }
}

// Reading the steps: badsum on a write still gives a plain ACK and the write is applied; short
// cuts the 10-byte read reply to 5 bytes, leaves nothing of the write's ACK, and the following
// read still gives the default PI. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    EncoderSim, FaultTest,
    ::testing::Values(
        FaultCase{"silent_from_3",
                  {"silent@3"},
                  {{kEnq, kAckOnly}, {kConnect, kAckOnly}, {kReadPi, {}}, {kEnq, {}}}},
        FaultCase{"drop_3_only",
                  {"drop@3"},
                  {{kEnq, kAckOnly}, {kConnect, kAckOnly}, {kReadPi, {}}, {kReadPi, kPiDefault}}},
        FaultCase{
            "nak_write_is_not_applied",
            {"nak@3"},
            {{kEnq, kAckOnly}, {kConnect, kAckOnly}, {kSendPi, Hex("15")}, {kReadPi, kPiDefault}}},
        FaultCase{"nak_connect_leaves_unconnected",
                  {"nak@2"},
                  {{kEnq, kAckOnly}, {kConnect, Hex("15")}, {kReadPi, {}}}},
        FaultCase{"badsum_on_read_and_on_write",
                  {"badsum@3", "badsum@4"},
                  {{kEnq, kAckOnly},
                   {kConnect, kAckOnly},
                   {kReadPi, Hex("06 02 01 00 30 30 30 30 03 FF")},
                   {kSendPi, kAckOnly},
                   {kReadPi, kPiC201}}},
        FaultCase{"stray_byte_before_ack", {"stray@1"}, {{kEnq, Hex("55 06")}}},
        FaultCase{"short_read_reply_and_short_ack",
                  {"short@3", "short@4"},
                  {{kEnq, kAckOnly},
                   {kConnect, kAckOnly},
                   {kReadPi, Hex("06 02 01 00 30")},
                   {kSendPi, {}},
                   {kReadPi, kPiDefault}}},
        FaultCase{"exit_on_connect", {"exit@2"}, {{kEnq, kAckOnly}, {kConnect, {}}}, 3}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvex::sim::testing
