// The station service remembers what the encoder holds across its restarts
// and watches it: corvexd with --state-dir over the simulator, restarted, the
// simulator restarted blank or changed behind the service's back, and
// corvex-cli clients.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <string>
#include <vector>

#include "core/files/settings_file.h"
#include "core/link/frame_rules.h"
#include "filled_config.h"
#include "station_rig.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::SimFrame;
using testing::SimState;

class StationVerifyTest : public testing::StationTest {
 protected:
  QString EncoderState() const { return Path("encoder.state"); }
  QStringList Service(const QStringList& more = {}) const {
    return QStringList{"--state-dir", Path("state")} + more;
  }
  // The simulator keeps its memory in EncoderState() across its restarts.
  bool StartKeeping(const QStringList& service_args) {
    return StartLine({"--state", EncoderState()}, service_args);
  }
  void WriteFile(const QString& name, const EncoderConfig& config) {
    ASSERT_TRUE(testing::WriteFileBytes(Path(name), WriteSettingsFile(config).bytes));
  }
  // The frames the encoder was sent from `from` on, by role.
  std::vector<SentFrame> FramesFrom(std::size_t from) {
    std::vector<SentFrame> sent;
    EXPECT_TRUE(sim_.Settle());
    const std::vector<SimFrame> frames = sim_.Frames();
    for (std::size_t i = from; i < frames.size(); ++i) {
      if (const auto frame = ReadSentFrame(frames[i].rx)) sent.push_back(*frame);
    }
    return sent;
  }
  static int Count(const std::vector<SentFrame>& frames, FrameRole role) {
    return static_cast<int>(std::count_if(frames.begin(), frames.end(),
                                          [role](const SentFrame& f) { return f.role == role; }));
  }
  // How many of the service's log lines hold `text`.
  int LogLines(const std::string& text) {
    int count = 0;
    const std::string log = station_.Log();
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
      ++count;
    }
    return count;
  }
  // Every section's confirmation in the status.
  std::vector<std::string> Confirmations() {
    std::vector<std::string> found;
    for (const QJsonValue& section : Status()["ledger"].toArray()) {
      found.push_back(section.toObject()["confirmed"].toString().toStdString());
    }
    return found;
  }
};

// After a restart the record is unconfirmed: --changes with the file that
// was sent reads every item back (the 32 flags and the 200 schedule slots
// too) and writes nothing; after another restart, a file with one segment
// changed reads back and then writes exactly that segment.
TEST_F(StationVerifyTest, AfterARestartChangesReadsBackBeforeTrusting) {
  ASSERT_TRUE(StartKeeping(Service())) << station_.Log();
  const EncoderConfig filled = testing::FilledConfig(/*send_ct=*/false);
  WriteFile("filled.cvx", filled);
  const CliResult sent = Cli({"send-all", "filled.cvx"});
  ASSERT_EQ(sent.exit_code, 0) << sent.err;

  ASSERT_TRUE(station_.Start(sim_.link(), Service())) << station_.Log();
  EXPECT_TRUE(station_.WaitForLog("items kept from the last run, unconfirmed until read back"));
  for (const std::string& confirmation : Confirmations()) {
    EXPECT_EQ(confirmation, "unconfirmed since restart");
  }
  std::size_t mark = sim_.Frames().size();
  const CliResult same = Cli({"send-all", "filled.cvx", "--changes"});
  ASSERT_EQ(same.exit_code, 0) << same.err;
  std::vector<SentFrame> frames = FramesFrom(mark);
  EXPECT_EQ(Count(frames, FrameRole::kWrite), 0);
  const auto read = [&](Command command, int index) {
    return std::any_of(frames.begin(), frames.end(), [&](const SentFrame& f) {
      return f.role == FrameRole::kRead && f.code == static_cast<std::uint8_t>(command) &&
             f.index == index;
    });
  };
  EXPECT_TRUE(read(Command::kEnableFlag, 31));
  EXPECT_TRUE(read(Command::kScheduleEntry, 199));
  EXPECT_TRUE(read(Command::kPsSegment, 49));
  // Read back, the PS pages are confirmed (Basic's TA, held back, is not).
  const std::vector<std::string> after = Confirmations();
  ASSERT_GE(after.size(), 3u);
  EXPECT_TRUE(after[2].starts_with("confirmed ")) << after[2];

  ASSERT_TRUE(station_.Start(sim_.link(), Service())) << station_.Log();
  EncoderConfig changed = filled;
  changed.ps.Segment(1, 6) = "CHANGED";
  WriteFile("changed.cvx", changed);
  mark = sim_.Frames().size();
  const CliResult one = Cli({"send-all", "changed.cvx", "--changes"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  frames = FramesFrom(mark);
  ASSERT_EQ(Count(frames, FrameRole::kWrite), 1);
  const auto write = std::find_if(frames.begin(), frames.end(),
                                  [](const SentFrame& f) { return f.role == FrameRole::kWrite; });
  EXPECT_EQ(write->code, static_cast<std::uint8_t>(Command::kPsSegment));
  EXPECT_EQ(write->index, 6);
  EXPECT_EQ(write->payload.substr(0, 1), "1");
  EXPECT_GT(Count(frames, FrameRole::kRead), 700) << "every item was read back first";
  EXPECT_TRUE(std::all_of(write + 1, frames.end(), [](const SentFrame& f) {
    return f.role != FrameRole::kRead;
  })) << "the reads come before the write";
}

// The encoder restarted blank: one "memory reset" event, the recorded values
// sent back item by item, TA not among them.
TEST_F(StationVerifyTest, ABlankEncoderIsOneEventAndRepairRestoresIt) {
  ASSERT_TRUE(StartKeeping(Service({"--verify-every", "1s", "--on-drift", "repair"})))
      << station_.Log();
  WriteFile("filled.cvx", testing::FilledConfig(/*send_ct=*/false));
  ASSERT_EQ(Cli({"send-all", "filled.cvx"}).exit_code, 0);
  ASSERT_EQ(Cli({"ta", "on"}).exit_code, 0);
  ASSERT_TRUE(station_.WaitForLog("verify: ")) << station_.Log();
  ASSERT_TRUE(sim_.Settle());
  const SimState held = testing::ParseSimState(testing::ReadFileBytes(sim_.state_path()));
  ASSERT_EQ(held.at("TA"), "31");

  // Restarted with a blank memory on the same device.
  ASSERT_TRUE(sim_.Start()) << sim_.Log();
  ASSERT_TRUE(station_.WaitForLog("verify: repaired: ")) << station_.Log();
  ASSERT_TRUE(station_.WaitForLog("items read back, all as recorded", 2)) << station_.Log();
  EXPECT_EQ(LogLines("the encoder's memory was reset"), 1) << station_.Log();
  EXPECT_EQ(LogLines(" holds '"), 0) << "no item told one by one";

  ASSERT_TRUE(sim_.Settle());
  const SimState now = testing::ParseSimState(testing::ReadFileBytes(sim_.state_path()));
  for (const auto& [key, value] : held) {
    if (key == "CT" || key == "TA" || key == "ACTIVE") continue;
    EXPECT_EQ(now.at(key), value) << key;
  }
  EXPECT_EQ(now.at("TA"), "30") << "TA is the studio's to switch";
  for (const SimFrame& frame : sim_.Frames()) {
    EXPECT_FALSE(frame.rx.size() > 3 && frame.rx[1] == 0x0E && frame.rx.size() == 6)
        << "a TA write went out";
  }
  const QJsonObject verify = Status()["verify"].toObject();
  EXPECT_EQ(verify["result"].toString(), "ok");
  EXPECT_GT(verify["repaired"].toInt(), 500);
  const QJsonArray events =
      QJsonDocument::fromJson(
          QByteArray::fromStdString(Cli({"history", "--json", "--since", "1h"}).out))
          .array();
  int resets = 0;
  for (const QJsonValue& row : events) {
    resets += row.toObject()["what"].toString() == "memory reset";
  }
  EXPECT_EQ(resets, 1);
}

// One PS segment changed behind the service's back: exactly that item is
// reported, in the log, the status and on the line monitor's verification
// frames.
TEST_F(StationVerifyTest, OneSegmentChangedBehindTheServiceIsReportedAlone) {
  ASSERT_TRUE(StartKeeping(Service({"--verify-every", "1s"}))) << station_.Log();
  WriteFile("filled.cvx", testing::FilledConfig(/*send_ct=*/false));
  ASSERT_EQ(Cli({"send-all", "filled.cvx"}).exit_code, 0);
  testing::ClientRun monitor;
  StartClient(monitor, {"status", "--follow"});
  ASSERT_TRUE(station_.WaitForLog("items read back, all as recorded")) << station_.Log();
  EXPECT_TRUE(monitor.WaitForOut("[corvexd (verify)]"));
  monitor.Signal(SIGTERM);
  EXPECT_EQ(monitor.Finish().exit_code, 0);

  ASSERT_EQ(sim_.Stop(), 0);
  SimState state = testing::ParseSimState(testing::ReadFileBytes(EncoderState()));
  // The segment's delay stays; its text becomes "NEWS".
  const QByteArray delay = QByteArray::fromHex(QByteArray::fromStdString(state["PS 1 6"])).left(2);
  state["PS 1 6"] = (delay + "NEWS    ").toHex().toUpper().toStdString();
  ASSERT_TRUE(testing::WriteFileBytes(EncoderState(), testing::FormatSimState(state)));
  ASSERT_TRUE(sim_.Start({"--state", EncoderState()}));
  ASSERT_EQ(sim_.Value("PS 1 6"), delay + "NEWS    ");

  ASSERT_TRUE(
      station_.WaitForLog("verify: PS page 2 segment 7 holds 'NEWS    ', the record says '"))
      << station_.Log();
  ASSERT_TRUE(station_.WaitForLog("line " + sim_.link().toStdString() + " open", 2));
  const QJsonObject verify = Status()["verify"].toObject();
  EXPECT_EQ(verify["result"].toString(), "differs");
  ASSERT_EQ(verify["differences"].toArray().size(), 1);
  const QJsonObject difference = verify["differences"].toArray()[0].toObject();
  EXPECT_EQ(difference["section"].toString(), "PSN page 2");
  EXPECT_EQ(difference["item"].toString(), "Segment 7");
  EXPECT_EQ(difference["segment"].toInt(), 7);
  EXPECT_EQ(difference["encoder"].toString(), "NEWS    ");
  EXPECT_EQ(LogLines(" holds '"), 1) << station_.Log();
}

}  // namespace
}  // namespace corvex
