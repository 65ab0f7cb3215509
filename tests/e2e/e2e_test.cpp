// corvex-cli against the encoder simulator over a pseudo-terminal: each test
// starts its own simulator (with a symbolic link in its own folder), runs the
// command line against it and checks the exit code, the messages and the
// files. Failures that need the reply deadline cost 2.5 s each, so they are
// few; the ctest time-out catches a hang, no assertion here is timed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <string>
#include <vector>

#include "cli_checked.h"
#include "cli_process.h"
#include "core/charset/charset.h"
#include "core/files/settings_file.h"
#include "core/ps/ps_codec.h"
#include "filled_config.h"
#include "frames.h"
#include "scripted_line.h"
#include "serial/serial_device_port.h"
#include "settings_text.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::At9600Baud;
using testing::CliResult;
using testing::kLinkError;
using testing::kOpenError;
using testing::LinkFailure;
using testing::ReadFileBytes;
using testing::ScriptedLine;
using testing::SimProcess;

std::string ReadFile(const QString& path) { return ReadFileBytes(path); }

void WriteFile(const QString& path, const std::string& bytes) {
  ASSERT_TRUE(testing::WriteFileBytes(path, bytes));
}

// Each received frame of the simulator's log, as its hex text ("02 09 04 ...").
std::vector<std::string> ReceivedFrames(const std::string& log) {
  std::vector<std::string> frames;
  for (const testing::SimFrame& frame : testing::ParseSimLog(log)) {
    frames.push_back(testing::Hex(frame.rx, " "));
  }
  return frames;
}

// The command code of a logged frame ("05" for the link check).
std::string CodeOf(const std::string& frame) {
  return frame.size() >= 5 && frame.rfind("02 ", 0) == 0 ? frame.substr(3, 2) : frame.substr(0, 2);
}

class E2eTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override { StopSim(); }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Starts the simulator with its frame log and returns the path to give
  // --port (the symbolic link); the device itself is sim_.device().
  QString StartSim(const QStringList& args = {}) {
    EXPECT_TRUE(sim_.Start(args)) << "the simulator did not come up";
    link_ = sim_.link();
    return link_;
  }

  void StopSim() { sim_.Stop(); }

  std::string SimLog() const { return sim_.Log(); }

  // Runs corvex-cli to its end. Relative file names are in the test folder;
  // standard input is `stdin_bytes` (nothing: empty input).
  CliResult Cli(const QStringList& args, const std::string& stdin_bytes = {}) {
    return testing::RunCliChecked(dir_.path(), args, stdin_bytes);
  }
  CliResult CliOnSim(QStringList args, const std::string& stdin_bytes = {}) {
    return Cli(args << "--port" << link_, stdin_bytes);
  }

  QTemporaryDir dir_;
  SimProcess sim_{dir_.path()};
  QString link_;
};

// --- Command line -----------------------------------------------------------

TEST_F(E2eTest, RefusesBadArgumentsWithUsageExit) {
  const std::vector<QStringList> cases = {
      {},
      {"bogus"},
      {"check", "extra"},
      {"check", "--baud", "1200"},
      {"check", "--baud", "96OO"},
      {"check", "--connect-code", "%%%%"},
      {"check", "--connect-code", "%%%%%%"},
      {"check", "--connect-code", "%%%\xC3\xA9"},  // 5 bytes, not ASCII
      {"check", "--port"},
      {"check", "--port", ""},
      {"check", "--frobnicate", "1"},
      {"check", "--page", "2"},
      {"new"},
      {"read", "tab", "x.cvx"},
      {"read", "psn", "x.cvx", "--page", "0"},
      {"read", "psn", "x.cvx", "--page", "11"},
      {"send", "schedule", "x.cvx", "--day", "funday"},
      {"ta", "maybe"},
      {"clock"},
      {"activate-page", "0"},
      {"activate-page", "11"},
      {"activate-page", "x"},
      {"radiotext", "set", "1"},
      {"radiotext", "set", "0", "text"},
      {"radiotext", "set", "51", "text"},
      {"radiotext", "set", "x", "text"},
      {"radiotext", "set", "1", "text", "--time", "0"},
      {"radiotext", "set", "1", "text", "--time", "100"},
      {"radiotext", "set", "1", "text", "--time", "5s"},
      {"radiotext", "on", "--time", "5"},
      {"feed"},
      {"feed", "--stdin", "--fallback", "Slogan"},
      {"feed", "--stdin", "--stale-after", "5"},
      {"feed", "--stdin", "--min-interval", "-1"},
      {"feed", "--stdin", "--min-interval", "soon"},
      {"feed", "--stdin", "--entry", "51"},
      {"check", "--stdin"},
      {"check", "--file", "x"},
      {"radiotext", "set", "1", "\xE2\x86\x92"},    // an arrow: no Windows-1252 code
      {"radiotext", "set", "1", QString(65, 'x')},  // 65 characters
      // 62 characters and an ellipsis, which the receivers' set sends as three
      {"radiotext", "set", "1", QString(62, 'x') + QString::fromUtf8("\xE2\x80\xA6"), "--charset",
       "rds"},
  };
  // One line saying what is wrong, one saying where help is; nothing on stdout.
  const std::string try_help = "\nTry 'corvex-cli --help'.\n";
  for (const QStringList& args : cases) {
    const CliResult r = Cli(args);
    const std::string shown = args.join(' ').toStdString() + "\n" + r.err;
    EXPECT_EQ(r.exit_code, 2) << shown;
    EXPECT_EQ(r.err.rfind("corvex-cli: ", 0), 0u) << shown;
    ASSERT_GT(r.err.size(), try_help.size()) << shown;
    EXPECT_EQ(r.err.substr(r.err.size() - try_help.size()), try_help) << shown;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - try_help.size()) << "one line of error: " << shown;
    EXPECT_EQ(r.out, "") << shown;
  }
  EXPECT_EQ(Cli({"new"}).err, "corvex-cli: usage: corvex-cli new FILE" + try_help);

  const CliResult help = Cli({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("activate-page"), std::string::npos);
  EXPECT_NE(help.out.find("--version"), std::string::npos);
}

// The number the build gives the project, on stdout, whatever else is given.
TEST_F(E2eTest, VersionPrintsNameAndProjectVersion) {
  for (const QStringList& args :
       std::vector<QStringList>{{"--version"}, {"check", "--version"}, {"--version", "bogus"}}) {
    const CliResult r = Cli(args);
    EXPECT_EQ(r.exit_code, 0) << args.join(' ').toStdString();
    EXPECT_EQ(r.out, "corvex-cli " CORVEX_VERSION "\n") << args.join(' ').toStdString();
    EXPECT_EQ(r.err, "");
  }
}

// --- Link check and connect --------------------------------------------------

TEST_F(E2eTest, CheckSucceedsWithTheEncodersConnectCode) {
  struct Case {
    QStringList sim_args;
    QStringList cli_args;
    int exit_code;
  };
  const Case cases[] = {
      {{}, {}, 0},
      {{"--connect-code", "AB1cd"}, {"--connect-code", "AB1cd"}, 0},
      // A wrong code is not acknowledged: the connect waits out its deadline.
      {{"--connect-code", "AB1cd"}, {}, 1},                           // default %%%%%
      {{"--connect-code", "AB1cd"}, {"--connect-code", "AB1CD"}, 1},  // case counts
  };
  for (const Case& c : cases) {
    StartSim(c.sim_args);
    const CliResult r = CliOnSim(QStringList{"check"} + c.cli_args);
    const std::string what = (c.sim_args + c.cli_args).join(' ').toStdString();
    EXPECT_EQ(r.exit_code, c.exit_code) << what << "\n" << r.err;
    if (c.exit_code == 0) {
      EXPECT_EQ(r.out, "Encoder answered\n") << what;
      EXPECT_EQ(r.err, "") << what;
    } else {
      EXPECT_EQ(r.out, "") << what;
      EXPECT_EQ(r.err, LinkFailure(At9600Baud(link_), "no complete answer within 2.5 s")) << what;
    }
    // Exactly the link check and the connect went out.
    const auto frames = ReceivedFrames(SimLog());
    ASSERT_EQ(frames.size(), 2u) << what;
    EXPECT_EQ(frames[0], "05");
    EXPECT_EQ(CodeOf(frames[1]), "08");
    StopSim();
  }
}

// A port that does not open, held by another process (under the link's
// name and the device's own) or missing: exit 4, the open message with the
// port and the reason, nothing on stdout, nothing reaches the encoder, and a
// read saves nothing. Once the port is free again it opens.
TEST_F(E2eTest, PortThatDoesNotOpenGivesTheOpenMessage) {
  StartSim();
  // This test process holds the device under its own name; the command line
  // is given the symbolic link, which leads to the same device.
  SerialDevicePort holder;
  std::string error;
  ASSERT_TRUE(holder.Open(PortAddress::Serial(sim_.device().toStdString()), 9600, error)) << error;
  const std::string missing = "No such file or directory\nIs the adapter plugged in?\n";
  struct Case {
    QString port;
    std::string reason;  // the whole text after "Reason: "; empty: it names the holder
  };
  const Case cases[] = {
      {link_, {}},  // the details name the holder (see cli_port_test for all of them)
      {sim_.device(), {}},
      {Path("no-such-device"), missing},
      {"/dev/corvex-no-such-tty", missing},
  };
  for (const Case& c : cases) {
    const std::string port = c.port.toStdString();
    const CliResult r = Cli({"check", "--port", c.port});
    EXPECT_EQ(r.exit_code, 4) << port;
    const std::string start = kOpenError + "Port: " + port + ", 9600 baud\nReason: ";
    if (c.reason.empty()) {
      EXPECT_EQ(r.err.rfind(start, 0), 0u) << r.err;
      EXPECT_GT(r.err.size(), start.size()) << r.err;
    } else {
      EXPECT_EQ(r.err, start + c.reason);
    }
    EXPECT_EQ(r.out, "") << port;
    const CliResult read = Cli({"read", "basic", "never.cvx", "--port", c.port});
    EXPECT_EQ(read.exit_code, 4) << port;
    EXPECT_FALSE(QFile::exists(Path("never.cvx"))) << port;
  }
  EXPECT_TRUE(ReceivedFrames(SimLog()).empty()) << "nothing may reach the encoder";
  EXPECT_TRUE(holder.Close());
  EXPECT_EQ(CliOnSim({"check"}).exit_code, 0) << "the port is free again";
}

EncoderConfig Parsed(const std::string& bytes) {
  ParsedSettings parsed = ParseSettingsFile(bytes);
  EXPECT_TRUE(parsed.config) << parsed.result.reason;
  return parsed.config.value_or(EncoderConfig{});
}

// --- Settings files ----------------------------------------------------------

TEST_F(E2eTest, NewVerifyShowAndDamagedFiles) {
  EXPECT_EQ(Cli({"new", "start.cvx"}).exit_code, 0);
  const std::string start = ReadFile(Path("start.cvx"));
  EXPECT_EQ(Parsed(start), Session{}.config);  // the start-up settings
  EXPECT_NE(start.find("\"01/01/05\"\r\n"), std::string::npos);
  EXPECT_EQ(Cli({"verify", "start.cvx"}).exit_code, 0);

  WriteFile(Path("filled.cvx"), WriteSettingsFile(testing::FilledConfig()).bytes);
  const CliResult show = Cli({"show", "filled.cvx"});
  EXPECT_EQ(show.exit_code, 0) << show.err;
  for (const char* expected : {"C201", "87.6", "13:45", "PS page 10 (loop delay 66 s)", "Sunday",
                               "Radiotext (enable on)", "\xC3\x84"}) {
    EXPECT_NE(show.out.find(expected), std::string::npos) << expected << "\n" << show.out;
  }

  std::string damaged = start;
  damaged[100] ^= 0x01;
  WriteFile(Path("damaged.cvx"), damaged);
  for (const QStringList& args : std::vector<QStringList>{{"verify", "damaged.cvx"},
                                                          {"show", "damaged.cvx"},
                                                          {"send-all", "damaged.cvx"},
                                                          {"verify", "missing.cvx"}}) {
    const CliResult r = Cli(args);
    EXPECT_EQ(r.exit_code, 3) << args.join(' ').toStdString();
    EXPECT_EQ(r.err.rfind("Error opening file ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(args[1].toStdString()), std::string::npos) << r.err;
  }
  EXPECT_EQ(ReadFile(Path("damaged.cvx")), damaged) << "a failed open changes nothing";

  // The reason follows the fixed first line: the sums, the line that is
  // wrong, or what a value breaks.
  std::string bad_value = start;
  bad_value.replace(bad_value.find("\r\n") + 2, 1, "x");  // line 2: "x" instead of a number
  const std::size_t data = bad_value.rfind("\r\n", bad_value.size() - 3) + 2;
  const std::string sum_of = testing::WithChecksum(testing::SplitLines(bad_value.substr(0, data)));
  WriteFile(Path("bad-value.cvx"), sum_of);
  std::string lf_only = start;
  lf_only.erase(lf_only.find("\r\n"), 1);
  WriteFile(Path("lf.cvx"), lf_only);
  const struct {
    const char* file;
    std::string second_line;
  } reasons[] = {
      {"damaged.cvx", "The checksum is "},
      {"lf.cvx", "Line 1 ends in LF without CR; a settings file has 1262 lines ending in CR LF."},
      {"bad-value.cvx", "Line 2 (Traffic Program): "},
  };
  for (const auto& c : reasons) {
    const CliResult r = Cli({"verify", c.file});
    EXPECT_EQ(r.exit_code, 3) << c.file;
    const std::string first = std::string("Error opening file ") + c.file + "\n";
    ASSERT_EQ(r.err.rfind(first, 0), 0u) << r.err;
    EXPECT_EQ(r.err.compare(first.size(), c.second_line.size(), c.second_line), 0) << r.err;
  }

  const CliResult unsaved = Cli({"new", Path("no-such-folder/x.cvx")});
  EXPECT_EQ(unsaved.exit_code, 3);
  EXPECT_EQ(unsaved.err.rfind("Error saving file ", 0), 0u) << unsaved.err;
}

// "-" for the file: standard output where a command writes, standard input
// where it reads; no file named "-" appears.
TEST_F(E2eTest, DashIsStandardInputOrOutput) {
  ASSERT_EQ(Cli({"new", "start.cvx"}).exit_code, 0);
  const std::string start = ReadFile(Path("start.cvx"));
  const CliResult written = Cli({"new", "-"});
  EXPECT_EQ(written.exit_code, 0) << written.err;
  EXPECT_EQ(written.out, start);

  const std::string filled = WriteSettingsFile(testing::FilledConfig()).bytes;
  const CliResult valid = Cli({"verify", "-"}, filled);
  EXPECT_EQ(valid.exit_code, 0) << valid.err;
  EXPECT_EQ(valid.out, "Settings file is valid\n");
  const CliResult show = Cli({"show", "-"}, filled);
  EXPECT_EQ(show.exit_code, 0) << show.err;
  WriteFile(Path("filled.cvx"), filled);
  EXPECT_EQ(show.out, Cli({"show", "filled.cvx"}).out);

  std::string damaged = filled;
  damaged[100] ^= 0x01;
  for (const std::string& input : {damaged, std::string(), std::string(17u << 20, 'x')}) {
    const CliResult r = Cli({"verify", "-"}, input);
    EXPECT_EQ(r.exit_code, 3) << input.size();
    EXPECT_EQ(r.err.rfind("Error opening file -\n", 0), 0u) << r.err;
  }
  EXPECT_FALSE(QFile::exists(Path("-")));
}

TEST_F(E2eTest, DashInReadsAndSends) {
  StartSim();
  const EncoderConfig filled = testing::FilledConfig();
  const std::string filled_bytes = WriteSettingsFile(filled).bytes;
  const CliResult sent = CliOnSim({"send-all", "-"}, filled_bytes);
  ASSERT_EQ(sent.exit_code, 0) << sent.err;

  // read-all to stdout gives what read-all to a file gives.
  const CliResult all = CliOnSim({"read-all", "-"});
  ASSERT_EQ(all.exit_code, 0) << all.err;
  ASSERT_EQ(CliOnSim({"read-all", "all.cvx"}).exit_code, 0);
  EXPECT_EQ(all.out, ReadFile(Path("all.cvx")));

  // read TAB - reads the settings to start from on stdin (none when it is
  // empty) and writes them with the tab read to stdout.
  const CliResult fresh = CliOnSim({"read", "psn", "-", "--page", "3"});
  ASSERT_EQ(fresh.exit_code, 0) << fresh.err;
  EncoderConfig want;
  want.ps.pages[2] = filled.ps.pages[2];
  want.ps.loop_delay[2] = filled.ps.loop_delay[2];
  EXPECT_EQ(Parsed(fresh.out).ps.pages[2].cells, want.ps.pages[2].cells);
  EXPECT_EQ(Parsed(fresh.out).ps.pages[0].cells, want.ps.pages[0].cells);

  const std::string base = WriteSettingsFile(want).bytes;
  const CliResult merged = CliOnSim({"read", "basic", "-"}, base);
  ASSERT_EQ(merged.exit_code, 0) << merged.err;
  EXPECT_EQ(Parsed(merged.out).ps.pages[2].cells, filled.ps.pages[2].cells) << "kept from stdin";
  EXPECT_EQ(Parsed(merged.out).basic.pi, filled.basic.pi) << "read from the encoder";
  EXPECT_FALSE(QFile::exists(Path("-")));

  // A read that fails writes nothing to stdout.
  StopSim();
  const CliResult failed = Cli({"read-all", "-", "--port", Path("gone")});
  EXPECT_EQ(failed.exit_code, 4);
  EXPECT_EQ(failed.out, "");
}

// --- Whole configurations -----------------------------------------------------

// Field by field, so that a failure names what differs.
void ExpectSameSettings(const EncoderConfig& got, const EncoderConfig& want) {
  EXPECT_EQ(got.basic.pi, want.basic.pi);
  EXPECT_EQ(got.basic.program_type, want.basic.program_type);
  EXPECT_EQ(got.basic.music_speech, want.basic.music_speech);
  EXPECT_EQ(got.basic.traffic_program, want.basic.traffic_program);
  EXPECT_EQ(got.basic.traffic_announce, want.basic.traffic_announce);
  EXPECT_EQ(got.basic.stereo, want.basic.stereo);
  EXPECT_EQ(got.basic.artificial, want.basic.artificial);
  EXPECT_EQ(got.basic.compressed, want.basic.compressed);
  EXPECT_EQ(got.basic.dynamic, want.basic.dynamic);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(got.basic.af[k], want.basic.af[k]) << "AF " << k + 1;
  EXPECT_EQ(got.clock.rds_time, want.clock.rds_time);
  EXPECT_EQ(got.clock.rds_date, want.clock.rds_date);
  EXPECT_EQ(got.clock.rds_text, want.clock.rds_text);
  EXPECT_EQ(got.clock.ct_offset_index, want.clock.ct_offset_index);
  EXPECT_EQ(got.clock_enable, want.clock_enable);
  EXPECT_EQ(got.radiotext_enable, want.radiotext_enable);
  for (int p = 0; p < kPsPages; ++p) {
    EXPECT_EQ(got.ps.loop_delay[p], want.ps.loop_delay[p]) << "loop delay, page " << p + 1;
    for (int s = 0; s < kPsSegments; ++s) {
      EXPECT_EQ(got.ps.Segment(p, s), want.ps.Segment(p, s))
          << "page " << p + 1 << " segment " << s + 1;
    }
  }
  for (int d = 0; d < kScheduleDays; ++d) {
    EXPECT_EQ(got.schedule.days[d].cells, want.schedule.days[d].cells) << kDayNames[d];
  }
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    EXPECT_EQ(got.radiotext.grid.At(r, 1), want.radiotext.grid.At(r, 1)) << "RT time " << r;
    EXPECT_EQ(got.radiotext.grid.At(r, 2), want.radiotext.grid.At(r, 2)) << "RT text " << r;
  }
}

TEST_F(E2eTest, SendAllThenReadAllGivesBackTheSettings) {
  StartSim();
  const EncoderConfig filled = testing::FilledConfig(/*send_ct=*/true);
  WriteFile(Path("filled.cvx"), WriteSettingsFile(filled).bytes);
  const CliResult sent = CliOnSim({"send-all", "filled.cvx"});
  ASSERT_EQ(sent.exit_code, 0) << sent.err;
  EXPECT_EQ(sent.err, "") << "no progress when stderr is no terminal";

  const CliResult read = CliOnSim({"read-all", "back.cvx"});
  ASSERT_EQ(read.exit_code, 0) << read.err;
  const std::string back = ReadFile(Path("back.cvx"));
  EncoderConfig want = filled;
  want.clock.send_ct =
      CheckState::kUnchecked;  // a check box of the program, not a value of the encoder
  ExpectSameSettings(Parsed(back), want);

  // A file in the form a read produces comes back byte for byte.
  ASSERT_EQ(CliOnSim({"send-all", "back.cvx"}).exit_code, 0);
  ASSERT_EQ(CliOnSim({"read-all", "again.cvx"}).exit_code, 0);
  EXPECT_EQ(ReadFile(Path("again.cvx")), back);

  // Single tabs: a read into a new file changes only its page or day.
  ASSERT_EQ(CliOnSim({"read", "psn", "page.cvx", "--page", "7"}).exit_code, 0);
  ASSERT_EQ(CliOnSim({"read", "schedule", "page.cvx", "--day", "Saturday"}).exit_code, 0);
  EncoderConfig partial;
  partial.ps.pages[6] = filled.ps.pages[6];
  partial.ps.loop_delay[6] = filled.ps.loop_delay[6];
  partial.schedule.days[5] = filled.schedule.days[5];
  const EncoderConfig got = Parsed(ReadFile(Path("page.cvx")));
  for (int p = 0; p < kPsPages; ++p) {
    EXPECT_EQ(got.ps.pages[p].cells, partial.ps.pages[p].cells) << "page " << p + 1;
  }
  EXPECT_EQ(got.ps.loop_delay, partial.ps.loop_delay);
  for (int d = 0; d < kScheduleDays; ++d) {
    EXPECT_EQ(got.schedule.days[d].cells, partial.schedule.days[d].cells) << kDayNames[d];
  }
}

TEST_F(E2eTest, ReadAllStopsAtAFailureOnPage4AndSavesNothing) {
  // Basic read: ENQ, connect, two flag reads, PI, TP, TA, PTY, M/S, CT, DI,
  // AF = 12 frames; each PS page read: ENQ, connect, 50 segments. Frame 171
  // is segment 1 of page 4; its reply comes with a wrong checksum.
  constexpr int kBasicFrames = 12;
  constexpr int kPageFrames = 52;
  constexpr int kPage4Segment1 = kBasicFrames + 3 * kPageFrames + 3;
  StartSim({"--fault", QString("badsum@%1").arg(kPage4Segment1)});
  const CliResult r = CliOnSim({"read-all", "out.cvx"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err,
            LinkFailure(At9600Baud(link_), "the answer's checksum did not match", "PSN page 4") +
                "Read All stopped at PSN page 4\n");
  EXPECT_FALSE(QFile::exists(Path("out.cvx")));
  const auto frames = ReceivedFrames(SimLog());
  ASSERT_EQ(frames.size(), std::size_t(kPage4Segment1)) << "nothing after the failure";
  // 02 1C 00 '3': segment 0 of page index 3.
  EXPECT_EQ(frames.back().substr(0, 11), "02 1C 00 33");
}

// --- Live switches and Make Active --------------------------------------------

TEST_F(E2eTest, LiveSwitchesSendEnqConnectAndOneFrame) {
  struct Case {
    QStringList args;
    std::string frame_start;  // STX, code, index, payload start
  };
  const Case cases[] = {
      {{"ta", "on"}, "02 0E 00 31"},
      {{"ta", "off"}, "02 0E 00 30"},
      {{"clock", "on"}, "02 09 04"},
      {{"radiotext", "off"}, "02 09 02"},
      {{"activate-page", "10"}, "02 1D 00 39"},
  };
  StartSim();
  std::size_t seen = 0;
  for (const Case& c : cases) {
    const CliResult r = CliOnSim(c.args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const auto frames = ReceivedFrames(SimLog());
    ASSERT_EQ(frames.size(), seen + 3) << c.args.join(' ').toStdString();
    EXPECT_EQ(frames[seen], "05");
    EXPECT_EQ(CodeOf(frames[seen + 1]), "08");
    EXPECT_EQ(frames[seen + 2].substr(0, c.frame_start.size()), c.frame_start)
        << c.args.join(' ').toStdString();
    seen = frames.size();
  }
  // The switches reached the encoder's state: a Basic read brings them back.
  ASSERT_EQ(CliOnSim({"clock", "off"}).exit_code, 0);
  ASSERT_EQ(CliOnSim({"radiotext", "on"}).exit_code, 0);
  ASSERT_EQ(CliOnSim({"read", "basic", "flags.cvx"}).exit_code, 0);
  const EncoderConfig flags = Parsed(ReadFile(Path("flags.cvx")));
  EXPECT_FALSE(flags.clock_enable);
  EXPECT_TRUE(flags.radiotext_enable);
}

// One entry alone: link check, connect and the entry's 71-byte write frame,
// the time as two digits and the text padded with blanks, or "00" and 64
// blanks when the text is empty.
TEST_F(E2eTest, RadioTextSetSendsOneEntryFrame) {
  struct Case {
    QStringList args;
    int index;
    std::string payload;  // time digits and text, before the padding
  };
  const std::string full(64, 'F');
  const Case cases[] = {
      {{"radiotext", "set", "3", "Hello", "--time", "5"}, 2, "05Hello"},
      {{"radiotext", "set", "1", "Artist - Title"}, 0, "30Artist - Title"},
      {{"radiotext", "set", "50", "", "--time", "99"}, 49, "00"},
      {{"radiotext", "set", "7", QString::fromStdString(full), "--time", "12"}, 6, "12" + full},
      // UTF-8 on the command line, Windows-1252 on the wire (E9 is é) ...
      {{"radiotext", "set", "2", QString::fromUtf8("Caf\xC3\xA9")}, 1, "30Caf\xE9"},
      // ... or the receivers' set, where the ellipsis becomes three points.
      {{"radiotext", "set", "2", QString(61, 'x') + QString::fromUtf8("\xE2\x80\xA6"), "--charset",
        "rds"},
       1,
       "30" + std::string(61, 'x') + "..."},
  };
  StartSim();
  std::size_t seen = 0;
  for (const Case& c : cases) {
    const std::string name = c.args.join(' ').toStdString();
    const CliResult r = CliOnSim(c.args);
    EXPECT_EQ(r.exit_code, 0) << name << "\n" << r.err;
    std::string payload = c.payload;
    payload.resize(66, ' ');
    Bytes frame = testing::Cat(testing::B({0x02, 0x07, c.index}), testing::B(payload));
    frame.push_back(0x03);
    std::uint8_t sum = 0;
    for (std::uint8_t byte : frame) sum ^= byte;
    frame.push_back(sum);
    const auto frames = ReceivedFrames(SimLog());
    ASSERT_EQ(frames.size(), seen + 3) << name;
    EXPECT_EQ(frames[seen], "05") << name;
    EXPECT_EQ(CodeOf(frames[seen + 1]), "08") << name;
    EXPECT_EQ(frames[seen + 2], testing::Hex(frame, " ")) << name;
    EXPECT_EQ(sim_.Value(QString("RT %1").arg(c.index)).toStdString(), payload) << name;
    seen = frames.size();
  }
}

// Refused before the port is touched: nothing reaches the encoder.
TEST_F(E2eTest, RadioTextSetRefusesTooLongTextWithoutAFrame) {
  StartSim();
  const CliResult r = CliOnSim({"radiotext", "set", "4", QString(65, 'x')});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err.rfind("corvex-cli: TEXT is longer than 64 characters", 0), 0u) << r.err;
  EXPECT_TRUE(ReceivedFrames(SimLog()).empty());
}

TEST_F(E2eTest, SendBasicCarriesTheClockOnlyWhenAsked) {
  StartSim();
  for (const bool send_ct : {false, true}) {
    const std::size_t before = ReceivedFrames(SimLog()).size();
    WriteFile(Path("basic.cvx"), WriteSettingsFile(testing::FilledConfig(send_ct)).bytes);
    ASSERT_EQ(CliOnSim({"send", "basic", "basic.cvx"}).exit_code, 0);
    const auto frames = ReceivedFrames(SimLog());
    std::vector<std::string> codes;
    for (std::size_t i = before; i < frames.size(); ++i) {
      if (CodeOf(frames[i]) != "09") codes.push_back(CodeOf(frames[i]));  // skip the flag bank
    }
    const std::vector<std::string> expected =
        send_ct
            ? std::vector<std::string>{"05", "08", "01", "02", "0E", "0D", "0F", "10", "04", "05"}
            : std::vector<std::string>{"05", "08", "01", "02", "0E", "0D", "0F", "04", "05"};
    EXPECT_EQ(codes, expected) << "send_ct " << send_ct << "\n" << SimLog();
  }
}

// Values a frame cannot carry (only a settings file can bring them) are
// refused before the port is opened: a settings file error, nothing sent.
TEST_F(E2eTest, SendRefusesValuesWithoutAFrame) {
  struct Case {
    const char* what;
    std::function<void(EncoderConfig&)> spoil;
    QStringList args;
    const char* message_part;
  };
  const Case cases[] = {
      {"PI with a G", [](EncoderConfig& c) { c.basic.pi = "C2G1"; }, {"send", "basic"}, "PI"},
      {"schedule page 11",
       [](EncoderConfig& c) { c.schedule.days[2].At(5, 1) = "11"; },
       {"send", "schedule", "--day", "wednesday"},
       "Wednesday"},
  };
  StartSim();
  for (const Case& c : cases) {
    EncoderConfig config = testing::FilledConfig();
    c.spoil(config);
    WriteFile(Path("spoilt.cvx"), WriteSettingsFile(config).bytes);
    QStringList args = c.args;
    args.insert(2, "spoilt.cvx");
    const CliResult r = CliOnSim(args);
    EXPECT_EQ(r.exit_code, 3) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message_part), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_TRUE(ReceivedFrames(SimLog()).empty()) << c.what;
  }
}

// --- Trace ----------------------------------------------------------------------

// The trace lines of stderr without their times ("tx  05  ENQ"), up to the
// first line that is no trace line.
std::vector<std::string> TraceLines(const std::string& err, std::string* rest = nullptr) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < err.size() && err[at] == '+') {
    const std::size_t end = err.find('\n', at);
    const std::string line = err.substr(at, end - at);
    const std::size_t ms = line.find(" ms  ");
    lines.push_back(ms == std::string::npos ? line : line.substr(ms + 5));
    at = end == std::string::npos ? err.size() : end + 1;
  }
  if (rest != nullptr) *rest = err.substr(at);
  return lines;
}

// Every frame and answer on stderr, the connect code masked; a refused frame
// is marked and the usual failure message follows the lines.
TEST_F(E2eTest, TraceShowsEachExchangeAndHidesTheConnectCode) {
  const std::vector<std::string> opening = {
      "tx  05  ENQ",
      "rx  06  ACK",
      "tx  02 08 00 ** ** ** ** ** 03 **  connect #00 \"*****\"",
      "rx  06  ACK",
  };
  StartSim({"--connect-code", "AB1cd"});
  // The link comes first, named with where its settings came from.
  const std::string link_line =
      "Link: port " + link_.toStdString() + " (option), baud 9600 (option)\n";
  const CliResult check =
      CliOnSim({"check", "--trace", "--connect-code", "AB1cd", "--baud", "9600"});
  EXPECT_EQ(check.exit_code, 0) << check.err;
  EXPECT_EQ(check.out, "Encoder answered\n");
  ASSERT_EQ(check.err.rfind(link_line, 0), 0u) << check.err;
  std::string rest;
  EXPECT_EQ(TraceLines(check.err.substr(link_line.size()), &rest), opening) << check.err;
  EXPECT_EQ(rest, "");
  for (const std::string secret : {"AB1cd", "41 42 31 63 64", "41 42"}) {
    EXPECT_EQ(check.err.find(secret), std::string::npos) << secret;
  }
  StopSim();

  StartSim({"--connect-code", "AB1cd", "--fault", "nak@3"});
  const CliResult refused =
      CliOnSim({"ta", "on", "--trace", "--connect-code", "AB1cd", "--baud", "9600"});
  EXPECT_EQ(refused.exit_code, 1) << refused.err;
  std::vector<std::string> expected = opening;
  expected.push_back("tx  02 0E 00 31 03 3E  TA #00 \"1\"");
  expected.push_back("rx  15  NAK  !! NAK");
  ASSERT_EQ(refused.err.rfind(link_line, 0), 0u) << refused.err;
  EXPECT_EQ(TraceLines(refused.err.substr(link_line.size()), &rest), expected) << refused.err;
  EXPECT_EQ(rest, LinkFailure(At9600Baud(link_), "the answer did not start with ACK"));
  EXPECT_EQ(refused.err.find("AB1cd"), std::string::npos);
  StopSim();
}

// --- Faults -------------------------------------------------------------------

// The simulator misbehaves at one frame of a Basic read into an existing
// file: the command fails with the link message and the file stays as it was.
// Frames: 1 ENQ, 2 connect, 3-4 flags, 5 PI, 6 TP, 7 TA, 8 PTY, ...
TEST_F(E2eTest, FaultsEndTheReadCleanlyAndLeaveTheFile) {
  struct Case {
    const char* fault;
    int frames_received;  // what reached the simulator before the command gave up
    const char* shown;    // the fault the message names
  };
  const char* const nak = "the answer did not start with ACK";
  const char* const badsum = "the answer's checksum did not match";
  const char* const silent = "no complete answer within 2.5 s";
  const Case cases[] = {
      {"nak@1", 1, nak},        // garbage answer to the link check
      {"nak@2", 2, nak},        // connect refused
      {"badsum@5", 5, badsum},  // PI reply with a wrong checksum
      {"stray@6", 6, nak},      // a stray byte before the TP reply
      {"stray@3", 3, nak},      // ... before a flag reply
      {"short@8", 8, silent},   // half a PTY reply, then nothing: time-out
      {"drop@1", 1, silent},    // no answer to the link check: time-out
      {"exit@7", 7, silent},    // the encoder goes away while the TA read waits
  };
  const std::string original = WriteSettingsFile(testing::FilledConfig()).bytes;
  for (const Case& c : cases) {
    WriteFile(Path("keep.cvx"), original);
    StartSim({"--fault", c.fault});
    const CliResult r = CliOnSim({"read", "basic", "keep.cvx"});
    EXPECT_EQ(r.exit_code, 1) << c.fault << "\n" << r.err;
    EXPECT_EQ(r.err, LinkFailure(At9600Baud(link_), c.shown)) << c.fault;
    EXPECT_EQ(ReadFile(Path("keep.cvx")), original) << c.fault;
    EXPECT_EQ(ReceivedFrames(SimLog()).size(), std::size_t(c.frames_received)) << c.fault;
    StopSim();
  }
}

TEST_F(E2eTest, EncoderKilledWhileAReadWaits) {
  // Frame 5 (the PI read) is never answered; the simulator is killed while
  // the command waits for it, so the device disappears under the wait.
  StartSim({"--fault", "silent@5"});
  QProcess cli;
  ASSERT_TRUE(testing::StartCli(cli, dir_.path(), {"read", "basic", "gone.cvx", "--port", link_}));
  ASSERT_TRUE(testing::WaitUntil(
      [&] { return ReceivedFrames(SimLog()).size() >= 5 || cli.state() != QProcess::Running; },
      [] { QThread::msleep(5); }));
  ASSERT_EQ(cli.state(), QProcess::Running) << cli.readAllStandardError().toStdString();
  sim_.Kill();  // SIGKILL
  const CliResult r = testing::FinishCli(cli);
  EXPECT_FALSE(r.crashed);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, LinkFailure(At9600Baud(link_), "no complete answer within 2.5 s"));
  EXPECT_FALSE(QFile::exists(Path("gone.cvx")));
}

// An encoder scripted in this process on a pseudo-terminal of its own, for
// answers the simulator never gives: NUL bytes, garbage, over-long answers.
class ScriptedEncoder {
 public:
  const std::string& device() const { return line_.device(); }

  // Runs the command line; each frame it sends is answered with the next
  // scripted answer, and nothing once the script is used up.
  CliResult Run(const QStringList& args, const std::vector<std::string>& answers) {
    QProcess cli;
    EXPECT_TRUE(testing::StartCli(cli, QDir::currentPath(),
                                  args + QStringList{"--port", QString::fromStdString(device())}));
    std::size_t next = 0;
    const bool ended =
        testing::WaitUntil([&] { return cli.waitForFinished(5); },
                           [&] {
                             if (!line_.Received().empty() && next < answers.size()) {
                               EXPECT_TRUE(line_.Write(testing::B(answers[next++])));
                             }
                           });
    EXPECT_TRUE(ended) << "corvex-cli hung";
    if (!ended) cli.kill();
    return testing::FinishCli(cli);
  }

 private:
  ScriptedLine line_;
};

// --- What radios show ----------------------------------------------------------

std::string W1252(std::string_view utf8) { return Utf8ToWindows1252(utf8).value(); }

// Page 1 in use with a readable delay, so that the page on air (page 1
// whatever the clock says: nothing is scheduled) has a PS.
EncoderConfig LintFixture() {
  EncoderConfig config;
  config.ps.Segment(0, 0) = W1252("Café");
  config.ps.Segment(0, 1) = "RADIO";
  config.ps.loop_delay[0] = 3;
  config.radiotext.grid.At(1, 1) = "10";
  config.radiotext.grid.At(1, 2) = W1252("It’s €5");
  config.radiotext.grid.At(2, 1) = "00";
  config.radiotext.grid.At(2, 2) = "Hi";
  return config;
}

TEST_F(E2eTest, LintListsWhatRadiosShowOtherwise) {
  WriteFile(Path("fixture.cvx"), WriteSettingsFile(LintFixture()).bytes);
  const CliResult plain = Cli({"lint", "fixture.cvx"});
  EXPECT_EQ(plain.exit_code, 5) << plain.err;
  EXPECT_EQ(plain.out,
            "PSN page 1 segment 1: \"Café\" shows as \"CafŊ\"\n"
            "Radiotext entry 1: \"It’s €5\" shows as \"Itês á5\"\n"
            "Radiotext entry 2: \"Hi\" has time \"00\", not broadcast\n");
  EXPECT_EQ(plain.err, "");

  const CliResult rds = Cli({"lint", "fixture.cvx", "--charset", "rds"});
  EXPECT_EQ(rds.exit_code, 5) << rds.err;
  EXPECT_EQ(rds.out,
            "Radiotext entry 1: \"It’s €5\" shows as \"It's €5\"\n"
            "Radiotext entry 2: \"Hi\" has time \"00\", not broadcast\n");

  EncoderConfig clean;
  clean.ps.Segment(0, 0) = "RADIO 1";
  WriteFile(Path("clean.cvx"), WriteSettingsFile(clean).bytes);
  const CliResult nothing = Cli({"lint", "clean.cvx", "--charset=windows-1252"});
  EXPECT_EQ(nothing.exit_code, 0) << nothing.err;
  EXPECT_EQ(nothing.out, "");
  EXPECT_EQ(Cli({"lint", "-"}, WriteSettingsFile(clean).bytes).exit_code, 0);

  const CliResult missing = Cli({"lint", "missing.cvx"});
  EXPECT_EQ(missing.exit_code, 3);
  EXPECT_EQ(missing.err.rfind("Error opening file missing.cvx", 0), 0u) << missing.err;
  EXPECT_EQ(missing.out, "");

  for (const QStringList& args : std::vector<QStringList>{
           {"lint", "clean.cvx", "--charset", "utf-8"}, {"check", "--charset", "rds"}, {"lint"}}) {
    EXPECT_EQ(Cli(args).exit_code, 2) << args.join(' ').toStdString();
  }
}

std::string FrameHex(const MessageBuffer& frame) {
  return testing::Hex(testing::BytesOf(frame), " ");
}

// The last write frame of `segment` of page 1 in the simulator's log.
std::string SegmentFrame(const std::vector<std::string>& frames, int segment) {
  const std::string start = "02 1C " + testing::Hex(Bytes{static_cast<std::uint8_t>(segment)}, " ");
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    if (it->rfind(start + " 30 ", 0) == 0 && it->size() > 20) return *it;
  }
  return {};
}

TEST_F(E2eTest, CharsetRdsTranslatesBothWaysAndLeavesFilesAlone) {
  StartSim();
  EncoderConfig config;
  config.ps.Segment(0, 0) = W1252("Café");
  config.ps.Segment(0, 1) = W1252("¶ ß");  // under windows-1252 radios show "ń ŀ"
  config.ps.loop_delay[0] = 3;
  config.radiotext.grid.At(1, 1) = "10";
  config.radiotext.grid.At(1, 2) = W1252("Grüße €5");
  const std::string file = WriteSettingsFile(config).bytes;
  WriteFile(Path("texts.cvx"), file);

  // Sent as RDS codes; the settings file stays Windows-1252.
  const CliResult sent = CliOnSim({"send", "psn", "texts.cvx", "--charset", "rds"});
  ASSERT_EQ(sent.exit_code, 0) << sent.err;
  const std::vector<std::string> frames = ReceivedFrames(SimLog());
  EXPECT_EQ(SegmentFrame(frames, 0), FrameHex(*EncodePsSegment(0, 0, 3, "Caf\x82")));
  EXPECT_EQ(ReadFile(Path("texts.cvx")), file);
  ASSERT_EQ(CliOnSim({"send", "radiotext", "texts.cvx", "--charset", "rds"}).exit_code, 0);

  // Read back under rds: what was typed.
  const CliResult read = CliOnSim({"read-all", "back.cvx", "--charset", "rds"});
  ASSERT_EQ(read.exit_code, 0) << read.err;
  EXPECT_EQ(read.err, "");
  const EncoderConfig back = Parsed(ReadFile(Path("back.cvx")));
  EXPECT_EQ(back.ps.Segment(0, 0), W1252("Café    "));
  EXPECT_EQ(back.radiotext.grid.At(1, 2).substr(0, 8), W1252("Grüße €5"));

  // Sent as bytes (the default), then read under rds: the encoder holds ń,
  // which Windows-1252 lacks; the file keeps n, and stderr names the place.
  ASSERT_EQ(CliOnSim({"send", "psn", "texts.cvx"}).exit_code, 0);
  EXPECT_EQ(SegmentFrame(ReceivedFrames(SimLog()), 0),
            FrameHex(*EncodePsSegment(0, 0, 3, "Caf\xE9")));
  const CliResult mixed = CliOnSim({"read", "psn", "mixed.cvx", "--charset", "rds"});
  ASSERT_EQ(mixed.exit_code, 0) << mixed.err;
  EXPECT_EQ(mixed.err,
            "PSN page 1 segment 1: \"CafŊ\" read as \"CafN\"\n"
            "PSN page 1 segment 2: \"ń ŀ\" read as \"n l\"\n");
  const EncoderConfig kept = Parsed(ReadFile(Path("mixed.cvx")));
  EXPECT_EQ(kept.ps.Segment(0, 0), "CafN    ");
  EXPECT_EQ(kept.ps.Segment(0, 1), "n l     ");
}

TEST(ScriptedEncoderTest, GarbageAndNulAnswersFailCleanly) {
  const std::string ack(1, '\x06');
  const std::string nul(1, '\0');
  struct Case {
    const char* what;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"NUL to the link check", {nul}},
      {"NUL-filled answer", {std::string(64, '\0')}},
      {"long garbage", {std::string(700, '\xFF')}},
      {"ACK after garbage", {"\x15\x06"}},
      {"NUL to the connect", {ack, nul}},
      {"garbage to the connect", {ack, "ABCDEFGHIJ"}},
  };
  for (const Case& c : cases) {
    ScriptedEncoder encoder;
    ASSERT_FALSE(encoder.device().empty());
    const CliResult r = encoder.Run({"check"}, c.answers);
    EXPECT_EQ(r.exit_code, 1) << c.what;
    EXPECT_EQ(r.err, LinkFailure(At9600Baud(QString::fromStdString(encoder.device())),
                                 "the answer did not start with ACK"))
        << c.what;
  }
  // A longer answer that starts with ACK is taken whole and accepted.
  ScriptedEncoder encoder;
  const CliResult r = encoder.Run({"check"}, {ack + std::string(300, '\0'), ack + "\x55\x55"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace
}  // namespace corvex
