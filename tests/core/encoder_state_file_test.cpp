// The state file beside a settings file: what it holds survives the round
// trip, and anything else in it means nothing known.

#include "core/files/encoder_state_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/link/frame.h"
#include "frames.h"
#include "hex.h"
#include "temp_folder.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;
using testing::Hex;

using testing::Frame;

EncoderState Sample() {
  EncoderState state;
  state.port = PortAddress::Serial("/dev/ttyUSB0");
  state.charset = WireCharset::kRds;
  state.frames = {Frame(Command::kPi, 0, "C201"), Frame(Command::kPsSegment, 3, "207ABCDEFGH"),
                  Frame(Command::kRadioTextEntry, 49, "30" + std::string(64, '\xE9'))};
  return state;
}

TEST(EncoderStateText, RoundTripsAndReadsAsDocumented) {
  const EncoderState state = Sample();
  // The text up to the first "frame=" is a fixed header line, then a port= line and a charset=
  // line, each ended by a bare "\n" and kept in that order.
  const std::string text = FormatEncoderState(state);
  EXPECT_EQ(text.substr(0, text.find("frame=")),
            "Velmora Corvex encoder state 1\nport=/dev/ttyUSB0\ncharset=rds\n");
  // Each frame is written on its own line as "frame=" followed by the frame's bytes in Hex.
  EXPECT_NE(text.find("frame=" + Hex(state.frames[0]) + "\n"), std::string::npos);
  EXPECT_EQ(ParseEncoderState(text), state);

  // A state with only a port set and no frames must also come back equal.
  EncoderState empty;
  empty.port = PortAddress::Serial("Com1");
  EXPECT_EQ(ParseEncoderState(FormatEncoderState(empty)), empty);
}

TEST(EncoderStateText, AnythingElseIsNothingKnown) {
  const std::string good = FormatEncoderState(Sample());
  const std::string head = "Velmora Corvex encoder state 1\nport=Com1\ncharset=windows-1252\n";
  const std::string pi = Hex(Frame(Command::kPi, 0, "C201"));
  Bytes bad_sum = Frame(Command::kPi, 0, "C201");
  // The last byte is altered so that the frame no longer passes the check that the "bad checksum"
  // case expects to fail.
  bad_sum.back() ^= 0x40;
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another version", "Velmora Corvex encoder state 2" + good.substr(good.find('\n'))},
      {"no port", "Velmora Corvex encoder state 1\nport=\ncharset=rds\n"},
      {"lines out of order", "Velmora Corvex encoder state 1\ncharset=rds\nport=Com1\n"},
      {"unknown charset", "Velmora Corvex encoder state 1\nport=Com1\ncharset=utf-8\n"},
      {"cut off in a line", good.substr(0, good.size() - 1)},
      {"cut off in a frame", good.substr(0, good.size() - 5) + "\n"},
      {"a stranger's line", head + "frame=" + pi + "\nhello\n"},
      {"lower-case hex", head + "frame=" + std::string(pi).replace(7, 1, "c") + "\n"},
      {"not hex", head + "frame=02XY\n"},
      {"bad checksum", head + "frame=" + Hex(bad_sum) + "\n"},
      {"too short", head + "frame=0201\n"},
      {"a connect frame", head + "frame=" + Hex(Frame(Command::kConnect, 0, "ABCDE")) + "\n"},
      {"carriage returns", head.substr(0, head.size() - 1) + "\r\n"},
  };
  // Every case must give no state at all; c.why names the case in the failure output.
  for (const auto& c : cases) EXPECT_FALSE(ParseEncoderState(c.text)) << c.why;
  // The same head with one good frame line does parse, so each failure above comes from what its
  // case changed, not from head.
  EXPECT_TRUE(ParseEncoderState(head + "frame=" + pi + "\n"));
}

class EncoderStateFile : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so folder_ must exist before dir_ takes its path
  // and settings_ is built from dir_.
  testing::TempFolder folder_{"corvex-state"};
  const fs::path dir_ = folder_.path();
  const std::string settings_ = (dir_ / "station.cvx").string();
};

TEST_F(EncoderStateFile, SavedBesideTheSettingsLoadedAndRemoved) {
  EXPECT_FALSE(LoadEncoderState(settings_));   // none yet
  EXPECT_TRUE(RemoveEncoderState(settings_));  // nothing to remove is no failure
  // SaveEncoderState gives an empty string on success and an error text otherwise.
  ASSERT_EQ(SaveEncoderState(settings_, Sample()), "");
  // The state file's path is the settings path with ".state" appended.
  EXPECT_TRUE(fs::exists(dir_ / "station.cvx.state"));
  EXPECT_EQ(LoadEncoderState(settings_), Sample());
  EXPECT_TRUE(RemoveEncoderState(settings_));
  EXPECT_FALSE(fs::exists(dir_ / "station.cvx.state"));
  EXPECT_FALSE(LoadEncoderState(settings_));
}

TEST_F(EncoderStateFile, GarbledOrOversizedFileIsNothingKnown) {
  // Valid content followed by one stray byte must load as nothing known.
  std::ofstream(dir_ / "station.cvx.state", std::ios::binary)
      << FormatEncoderState(Sample()) << "x";
  EXPECT_FALSE(LoadEncoderState(settings_));
  std::string huge = FormatEncoderState(Sample());
  const std::string line = "frame=" + Hex(Frame(Command::kPi, 0, "C201")) + "\n";
  while (huge.size() < 300 * 1024) huge += line;
  std::ofstream(dir_ / "station.cvx.state", std::ios::binary | std::ios::trunc) << huge;
  EXPECT_FALSE(LoadEncoderState(settings_));
}

// A port name is written on a line of its own; one with a line break could
// pass for more lines of the file.
TEST_F(EncoderStateFile, PortWithALineBreakIsNotWritten) {
  EncoderState state = Sample();
  // The port name carries a line break followed by a well-formed frame line.
  state.port = PortAddress::Serial("/dev/x\nframe=" + Hex(state.frames[0]));
  EXPECT_NE(SaveEncoderState(settings_, state), "");
  // A refused save leaves no state file behind at all.
  EXPECT_FALSE(fs::exists(dir_ / "station.cvx.state"));
}

}  // namespace
}  // namespace corvex
