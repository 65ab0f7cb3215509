// Start, state file, link and stop of the simulator process.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim_harness.h"

namespace corvex::sim::testing {
namespace {

namespace fs = std::filesystem;

// Makes a fresh folder under the system temp folder from a mkdtemp pattern and removes it with its
// contents when destroyed; path_ stays empty if mkdtemp fails.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "corvex-sim-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX inside the string's own buffer, so pattern names the new folder
    // only after a non-null return.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened gives an empty string, so the wait below can poll before the
// simulator has written anything.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits for `path` to hold `needle` (the simulator writes it on a signal).
bool WaitForFileContaining(const fs::path& path, const std::string& needle) {
  // Rereads the whole file every 10 ms for up to two seconds; a partly written file just fails the
  // search until the next pass.
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(2000);
  while (std::chrono::steady_clock::now() < deadline) {
    if (ReadFile(path).find(needle) != std::string::npos) return true;
    ::poll(nullptr, 0, 10);
  }
  return false;
}

// ASSERT in a void helper only returns from the helper, so a failed connect does not by itself
// stop the calling test.
void Connect(const LineClient& line) {
  ASSERT_EQ(line.Exchange(kEnq, kAckOnly), kAckOnly);
  ASSERT_EQ(line.Exchange(kConnect, kAckOnly), kAckOnly);
}

// Saved on SIGUSR1 while serving, saved again on SIGTERM with a value set after the first save,
// and all three values answered by a new simulator started on the same file.
TEST(EncoderSimState, SavedOnSigusr1AndAtExitAndLoadedAtStart) {
  TempDir dir;
  const fs::path state = dir.path() / "encoder.state";
  // PS text may carry any byte, frame bytes included.
  const std::string text = std::string("A\x03\x05\xFF\x02") + "BCD";
  // This frame both sets the PS and is expected back verbatim after the ACK on reload, so the
  // saved record must keep every byte.
  const Bytes ps_frame = BuildFrame(0x1C, 3,
                                    "7"
                                    "07" +
                                        text);
  const Bytes read_pi = Hex("02 01 00 03 00");
  const Bytes pi_c201 = Hex("06 02 01 00 43 32 30 31 03 70");
  {
    SimProcess sim({"--quiet", "--state", state.string()});
    LineClient line(sim.device());
    Connect(line);
    ASSERT_EQ(line.Exchange(Hex("02 01 00 43 32 30 31 03 70"), kAckOnly), kAckOnly);
    ASSERT_EQ(line.Exchange(ps_frame, kAckOnly), kAckOnly);

    sim.Signal(SIGUSR1);
    // The PI line shows the save has happened; the PS line is then looked for in the same file
    // without another wait.
    ASSERT_TRUE(WaitForFileContaining(state, "\nPI 43323031\n")) << ReadFile(state);
    EXPECT_NE(ReadFile(state).find("\nPS 7 3 3037410305FF02424344\n"), std::string::npos);
    EXPECT_EQ(ToHex(line.Exchange(read_pi, pi_c201)), ToHex(pi_c201)) << "SIGUSR1 stopped it";

    ASSERT_EQ(line.Exchange(Hex("02 0E 00 31 03 3E"), kAckOnly), kAckOnly);  // TA set
    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.WaitExit(milliseconds(2000)), 0);
    EXPECT_NE(ReadFile(state).find("\nTA 31\n"), std::string::npos) << "not saved at exit";
  }
  // The first simulator ended with the closing brace, so these answers can only come from the
  // state file.
  SimProcess sim({"--quiet", "--state", state.string()});
  LineClient line(sim.device());
  Connect(line);
  EXPECT_EQ(ToHex(line.Exchange(read_pi, pi_c201)), ToHex(pi_c201));
  const Bytes ps_reply = Concat(kAckOnly, ps_frame);
  EXPECT_EQ(ToHex(line.Exchange(Hex("02 1C 03 37 03 29"), ps_reply)), ToHex(ps_reply));
  EXPECT_EQ(ToHex(line.Exchange(Hex("02 0E 00 03 0F"), Hex("06 02 0E 00 31 03 3E"))),
            "06 02 0E 00 31 03 3E");
}

// A record of the wrong length stops the start: status 1, and no device offered.
TEST(EncoderSimState, RefusesToStartOnADamagedStateFile) {
  TempDir dir;
  const fs::path state = dir.path() / "encoder.state";
  std::ofstream(state) << "PI 4332\n";  // two bytes where PI has four
  SimProcess sim({"--quiet", "--state", state.string()});
  EXPECT_EQ(sim.device(), "");
  EXPECT_EQ(sim.WaitExit(milliseconds(2000)), 1);
}

TEST(EncoderSimProcess, LinkServesClientAfterClientAndGoesAtExit) {
  TempDir dir;
  const fs::path link = dir.path() / "ttyENCODER";
  SimProcess sim({"--quiet", "--link", link.string()});
  ASSERT_FALSE(sim.device().empty());
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link).string(), sim.device());
  for (int client = 0; client < 2; ++client) {
    SCOPED_TRACE("client " + std::to_string(client + 1));
    LineClient line(link.string());  // a closed client must not end the line
    ASSERT_TRUE(line.is_open());
    Connect(line);
  }
  sim.Signal(SIGINT);
  EXPECT_EQ(sim.WaitExit(milliseconds(2000)), 0);
  // symlink_status looks at the link itself, not its target, so this passes only when the link
  // file was removed rather than left dangling.
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST(EncoderSimProcess, BadCommandLinesExitWithStatus2) {
  const std::vector<std::vector<std::string>> command_lines = {
      {"--bogus"},
      {"--fault", "nope@1"},
      {"--fault", "drop@0"},
      {"--fault", "drop"},
      {"--connect-code", "ABC"},
      {"--baud"},
      {"--delay-ms", "-1"},
      {"--log=yes"},
      {"--version=2"},
  };
  for (const auto& args : command_lines) {
    // Labels a failure with the first one or two words, such as "--fault drop@0".
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    SimProcess sim(args);
    EXPECT_EQ(sim.device(), "");
    EXPECT_EQ(sim.WaitExit(milliseconds(2000)), 2);
  }
}

TEST(EncoderSimProcess, HelpPrintsUsage) {
  SimProcess sim({"--help"});
  // rfind at position 0 can only match at the start, so this is a starts-with check.
  EXPECT_EQ(sim.device().rfind("Usage: corvex-encoder-sim", 0), 0u) << sim.device();
  EXPECT_EQ(sim.WaitExit(milliseconds(2000)), 0);
}

// The version the build gives the project, and nothing is served.
TEST(EncoderSimProcess, VersionPrintsNameAndProjectVersion) {
  SimProcess sim({"--quiet", "--version"});
  EXPECT_EQ(sim.device(), "corvex-encoder-sim " CORVEX_ENCODER_SIM_VERSION);
  EXPECT_EQ(sim.WaitExit(milliseconds(2000)), 0);
}

}  // namespace
}  // namespace corvex::sim::testing
