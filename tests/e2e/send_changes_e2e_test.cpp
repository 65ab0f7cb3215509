// corvex-cli send-all --changes against the encoder simulator: the state kept
// beside the settings file after send-all and read-all, one frame for one
// edited segment, a full send whenever the state is missing or doubtful, and
// no state left after a failure.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cli_checked.h"
#include "cli_process.h"
#include "core/files/settings_file.h"
#include "filled_config.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::ReadFileBytes;
using testing::SimFrame;
using testing::SimProcess;

// The frames a run sent after its link check and connect.
std::vector<Bytes> ItemFrames(const std::vector<SimFrame>& frames, std::size_t from) {
  EXPECT_GE(frames.size(), from + 2);
  EXPECT_EQ(frames[from].rx, Bytes{0x05});
  std::vector<Bytes> items;
  for (std::size_t i = from + 2; i < frames.size(); ++i) items.push_back(frames[i].rx);
  return items;
}

// The live switches (TA, the clock and RadioText flags). A Send Changes from
// the command line sends the two flags every time (the state file cannot
// know what `clock` and `radiotext on|off` did) and TA never.
bool IsLiveSwitch(const Bytes& frame) {
  return frame.size() > 2 &&
         (frame[1] == 0x0E || (frame[1] == 0x09 && (frame[2] == 2 || frame[2] == 4)));
}
std::vector<Bytes> WithoutLiveSwitches(const std::vector<Bytes>& frames) {
  std::vector<Bytes> kept;
  for (const Bytes& f : frames) {
    if (!IsLiveSwitch(f)) kept.push_back(f);
  }
  return kept;
}

// The items of a Send All: each (code, index, page digit) once.
std::size_t DistinctItems(const std::vector<Bytes>& frames) {
  std::set<std::tuple<int, int, int>> seen;
  for (const Bytes& f : frames) {
    if (f.size() > 3 && f[1] != 0x08) seen.insert({f[1], f[2], f[1] == 0x1C ? f[3] : 0});
  }
  return seen.size();
}

class SendChangesE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(sim_.Start());
  }
  void TearDown() override { sim_.Stop(); }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  void WriteSettings(const QString& name, const EncoderConfig& config) {
    const std::string bytes = WriteSettingsFile(config).bytes;
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
  }
  CliResult Cli(QStringList args, const QString& port = {}) {
    return testing::RunCliChecked(dir_.path(),
                                  args << "--port" << (port.isEmpty() ? sim_.link() : port));
  }
  // Runs the command and gives back the item frames the simulator received.
  std::vector<Bytes> Sent(const QStringList& args, int exit_code = 0, const QString& port = {}) {
    const std::size_t from = sim_.Frames().size();
    const CliResult result = Cli(args, port);
    EXPECT_EQ(result.exit_code, exit_code) << result.err;
    return ItemFrames(sim_.Frames(), from);
  }
  bool StateExists() const { return QFile::exists(Path("station.cvx.state")); }

  QTemporaryDir dir_;
  SimProcess sim_{dir_.path()};
  EncoderConfig config_ = testing::FilledConfig(/*send_ct=*/true);
};

TEST_F(SendChangesE2e, OneEditedSegmentIsOneFrameAndTheEncoderHoldsIt) {
  WriteSettings("station.cvx", config_);
  const std::vector<Bytes> all = Sent({"send-all", "station.cvx"});
  ASSERT_TRUE(StateExists());
  const std::string state = ReadFileBytes(Path("station.cvx.state"));
  EXPECT_EQ(state.find("2525252525"), std::string::npos) << "the connect code stays out";
  EXPECT_EQ(state.find("frame=020800"), std::string::npos);

  config_.ps.Segment(3, 17) = "ON AIR! ";
  WriteSettings("station.cvx", config_);
  const std::vector<Bytes> sent = Sent({"send-all", "--changes", "station.cvx"});
  EXPECT_EQ(sent.size() - WithoutLiveSwitches(sent).size(), 2u) << "the two flags";
  for (const Bytes& f : sent) EXPECT_NE(f[1], 0x0E) << "TA never goes";
  const std::vector<Bytes> changed = WithoutLiveSwitches(sent);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(testing::Hex(Bytes(changed[0].begin(), changed[0].begin() + 4), " "), "02 1C 11 33");
  EXPECT_EQ(sim_.Value("PS 3 17").mid(2).toStdString(), "ON AIR! ");

  // Nothing left to send but the live switches.
  EXPECT_EQ(WithoutLiveSwitches(Sent({"send-all", "--changes", "station.cvx"})),
            std::vector<Bytes>{});
  EXPECT_GT(all.size(), 700u);
}

// A traffic announcement started from the command line (no settings file)
// outlives a scheduled Send Changes, which never sends TA; the clock and
// RadioText enable switched without the file are put back, whatever the
// state file recorded. A plain send-all sends TA as the file holds it.
TEST_F(SendChangesE2e, TrafficAnnouncementOutlivesSendChangesTheFlagsGoAgain) {
  config_.basic.traffic_announce = false;
  WriteSettings("station.cvx", config_);
  ASSERT_EQ(Cli({"send-all", "station.cvx"}).exit_code, 0);
  const QByteArray ta_sent = sim_.Value("TA");
  const QByteArray clock_sent = sim_.Value("FLAG 4");
  ASSERT_FALSE(ta_sent.isEmpty());
  ASSERT_FALSE(clock_sent.isEmpty());

  ASSERT_EQ(Cli({"ta", "on"}).exit_code, 0);
  ASSERT_EQ(Cli({"clock", config_.clock_enable ? "off" : "on"}).exit_code, 0);
  const QByteArray ta_on = sim_.Value("TA");
  ASSERT_NE(ta_on, ta_sent);
  ASSERT_NE(sim_.Value("FLAG 4"), clock_sent);

  ASSERT_EQ(Cli({"send-all", "--changes", "station.cvx"}).exit_code, 0);
  EXPECT_EQ(sim_.Value("TA"), ta_on);
  EXPECT_EQ(sim_.Value("FLAG 4"), clock_sent);

  ASSERT_EQ(Cli({"send-all", "station.cvx"}).exit_code, 0);
  EXPECT_EQ(sim_.Value("TA"), ta_sent);
}

TEST_F(SendChangesE2e, MissingOrDoubtfulStateSendsEveryItem) {
  WriteSettings("station.cvx", config_);
  const std::size_t items = DistinctItems(Sent({"send-all", "station.cvx"}));

  struct Case {
    const char* what;
    std::function<void()> spoil;
    QStringList extra;
    QString port;
  };
  const Case cases[] = {
      {"missing", [&] { QFile::remove(Path("station.cvx.state")); }, {}, {}},
      {"garbled",
       [&] {
         QFile file(Path("station.cvx.state"));
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write("frame=zz\n");
       },
       {},
       {}},
      {"another port name", [] {}, {}, sim_.device()},
      {"another charset", [] {}, {"--charset", "rds"}, {}},
  };
  for (const Case& c : cases) {
    // A state of this file as it stands, then spoiled.
    ASSERT_EQ(Cli({"send-all", "station.cvx"}).exit_code, 0);
    c.spoil();
    const std::vector<Bytes> sent =
        Sent(QStringList{"send-all", "--changes", "station.cvx"} + c.extra, 0, c.port);
    // Every item but TA, which Send Changes never sends.
    EXPECT_EQ(sent.size(), items - 1) << c.what;
    EXPECT_EQ(DistinctItems(sent), items - 1) << c.what;
    for (const Bytes& f : sent) EXPECT_NE(f[1], 0x0E) << c.what;
  }
}

TEST_F(SendChangesE2e, AFailedSendLeavesNoState) {
  WriteSettings("station.cvx", config_);
  ASSERT_EQ(Cli({"send-all", "station.cvx"}).exit_code, 0);
  config_.radiotext.grid.At(5, 2) = "Changed";
  WriteSettings("station.cvx", config_);
  sim_.Stop();
  ASSERT_TRUE(sim_.Start({"--fault", "nak@3"}));  // the changed entry
  const CliResult failed = Cli({"send-all", "--changes", "station.cvx"});
  EXPECT_EQ(failed.exit_code, 1) << failed.err;
  EXPECT_FALSE(StateExists());
}

// A state that cannot be removed at the start (a folder in its place) is not
// trusted: the failure is reported, every item goes (TA aside), and nothing is kept in
// its place, however often the run is repeated.
TEST_F(SendChangesE2e, AStateThatCannotBeRemovedIsNotTrusted) {
  WriteSettings("station.cvx", config_);
  const std::size_t items = DistinctItems(Sent({"send-all", "station.cvx"}));
  ASSERT_TRUE(QFile::remove(Path("station.cvx.state")));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("station.cvx.state/inside"));
  for (int run = 1; run <= 2; ++run) {
    const std::size_t from = sim_.Frames().size();
    const CliResult r = Cli({"send-all", "--changes", "station.cvx"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err,
              "corvex-cli: cannot remove station.cvx.state; the encoder's state is not kept\n");
    // Every item but TA, which Send Changes never sends.
    const std::vector<Bytes> sent = ItemFrames(sim_.Frames(), from);
    EXPECT_EQ(sent.size(), items - 1) << "run " << run;
    EXPECT_EQ(DistinctItems(sent), items - 1) << "run " << run;
    EXPECT_TRUE(QFileInfo(Path("station.cvx.state")).isDir()) << "run " << run;
  }
}

// A state that cannot be written at the end (every name for its new file is
// taken) is reported; the run keeps its outcome, and the state it started
// from is gone, so that the next --changes sends every item rather than
// skip what this run changed.
TEST_F(SendChangesE2e, AStateThatCannotBeKeptIsReportedAndNoneIsLeft) {
  WriteSettings("station.cvx", config_);
  const std::size_t items = DistinctItems(Sent({"send-all", "station.cvx"}));
  ASSERT_TRUE(StateExists());
  config_.ps.Segment(3, 17) = "ON AIR! ";
  WriteSettings("station.cvx", config_);
  QStringList taken;
  for (int attempt = 0; attempt < 100; ++attempt) {
    taken << QString("station.cvx.state.~save%1.tmp").arg(attempt);
    ASSERT_TRUE(testing::WriteFileBytes(Path(taken.back()), "a stranger's file\n"));
  }
  const std::size_t from = sim_.Frames().size();
  const CliResult r = Cli({"send-all", "--changes", "station.cvx"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err,
            "corvex-cli: cannot keep the encoder's state in station.cvx.state: The file cannot "
            "be created: File exists.\n");
  EXPECT_EQ(WithoutLiveSwitches(ItemFrames(sim_.Frames(), from)).size(), 1u);
  EXPECT_FALSE(StateExists());
  for (const QString& name : taken) {
    EXPECT_EQ(ReadFileBytes(Path(name)), "a stranger's file\n") << name.toStdString();
    QFile::remove(Path(name));
  }
  const std::vector<Bytes> again = Sent({"send-all", "--changes", "station.cvx"});
  EXPECT_EQ(DistinctItems(again), items - 1) << "every item but TA";
  EXPECT_TRUE(StateExists());
}

// A file the frames cannot carry is refused before the port opens: nothing
// went out, so the state stays as it was, with and without --changes.
TEST_F(SendChangesE2e, ARefusalKeepsTheState) {
  WriteSettings("station.cvx", config_);
  ASSERT_EQ(Cli({"send-all", "station.cvx"}).exit_code, 0);
  const std::string state = ReadFileBytes(Path("station.cvx.state"));
  EncoderConfig refused = config_;
  refused.basic.pi = "XYZ1";
  WriteSettings("station.cvx", refused);
  for (const QStringList& args : {QStringList{"send-all", "station.cvx"},
                                  QStringList{"send-all", "--changes", "station.cvx"}}) {
    const CliResult r = Cli(args);
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_EQ(ReadFileBytes(Path("station.cvx.state")), state) << args.join(' ').toStdString();
  }
  config_.radiotext.grid.At(2, 2) = "Fixed and edited";
  WriteSettings("station.cvx", config_);
  EXPECT_EQ(WithoutLiveSwitches(Sent({"send-all", "--changes", "station.cvx"})).size(), 1u);
}

TEST_F(SendChangesE2e, ReadAllKeepsWhatTheAnswersDecide) {
  WriteSettings("sent.cvx", config_);
  ASSERT_EQ(Cli({"send-all", "sent.cvx"}).exit_code, 0);
  ASSERT_EQ(Cli({"read-all", "station.cvx"}).exit_code, 0);
  ASSERT_TRUE(StateExists());
  // The file read back sends only what a read cannot tell: flags it never
  // reads, the later segments' delays, the schedule's slots.
  const std::vector<Bytes> sent =
      WithoutLiveSwitches(Sent({"send-all", "--changes", "station.cvx"}));
  EXPECT_FALSE(sent.empty());
  for (const Bytes& f : sent) {
    EXPECT_TRUE(f[1] == 0x09 || f[1] == 0x1C || f[1] == 0x1F) << testing::Hex(f, " ");
    if (f[1] == 0x09) {
      EXPECT_TRUE(f[2] != 2 && f[2] != 4);
    }
    if (f[1] == 0x1C) {
      EXPECT_NE(f[2], 0);
    }
  }
}

TEST_F(SendChangesE2e, ChangesGoesWithSendAllOfAFileOnly) {
  for (const QStringList& args :
       {QStringList{"read-all", "--changes", "x.cvx"}, QStringList{"send-all", "--changes", "-"}}) {
    const CliResult r = Cli(args);
    EXPECT_EQ(r.exit_code, 2) << args.join(' ').toStdString();
    EXPECT_NE(r.err.find("--changes"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace corvex
