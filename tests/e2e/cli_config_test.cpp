// corvex-cli and the link settings the window remembers: each of port, baud
// rate and character set comes from its option, else from the remembered
// value, else from the default; `config` prints them with their source,
// --trace and --progress name them, a remembered value that does not read
// well is passed over, and the window's remembered character set reaches
// read-all and diff. Every run gets a settings store of its own (HOME and
// XDG_CONFIG_HOME in a scratch folder), written as the window writes it.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <string>

#include "cli_process.h"
#include "core/files/settings_file.h"
#include "filled_config.h"
#include "settings/remembered_link.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::SimProcess;

class CliConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(work_.isValid());
    ASSERT_TRUE(QDir().mkpath(ConfigHome() + "/Velmora"));
  }

  QString ConfigHome() const { return home_.filePath(".config"); }
  // The file the user's settings of Velmora Corvex are in, for the child.
  QString Store() const { return ConfigHome() + "/Velmora/Corvex.conf"; }
  QString Path(const QString& name) const { return work_.filePath(name); }

  CliResult Cli(const QStringList& args) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home_.path());
    env.insert("XDG_CONFIG_HOME", ConfigHome());
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(work_.path());
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.start(testing::kCliPath, args);
    CliResult result = testing::FinishCli(cli);
    EXPECT_FALSE(result.crashed);
    return result;
  }

  void WriteSettings(const QString& name, const EncoderConfig& config) {
    ASSERT_TRUE(testing::WriteFileBytes(Path(name), WriteSettingsFile(config).bytes));
  }

  QTemporaryDir home_;
  QTemporaryDir work_;
};

TEST_F(CliConfigTest, ConfigPrintsEachSettingWithWhereItCameFrom) {
  struct Case {
    const char* what;
    std::function<void(const QString& store)> remember;
    QStringList options;
    std::string out;
  };
  const auto window_choices = [](const QString& store) {
    LinkSettings link;
    link.port = testing::PortNamed("/dev/ttyUSB7");
    link.baud = 19200;
    RememberPortAndBaud(link, store);
    RememberCharset(WireCharset::kRds, store);
  };
  const auto spoilt = [](const QString& store) {
    QSettings settings(store, QSettings::IniFormat);
    settings.setValue(kPortSettingKey, "tcp://no-port-here");
    settings.setValue(kBaudSettingKey, "115200");
    settings.setValue(kCharsetSettingKey, "ebcdic");
  };
  const Case cases[] = {
      {"nothing remembered",
       [](const QString&) {},
       {},
       "port\tCom1\tdefault\nbaud\t9600\tdefault\ncharset\twindows-1252\tdefault\n"},
      {"the window's choices",
       window_choices,
       {},
       "port\t/dev/ttyUSB7\tremembered\nbaud\t19200\tremembered\ncharset\trds\tremembered\n"},
      {"options over the window's choices",
       window_choices,
       {"--port", "Com2", "--baud", "4800", "--charset", "windows-1252"},
       "port\tCom2\toption\nbaud\t4800\toption\ncharset\twindows-1252\toption\n"},
      {"some of each",
       [](const QString& store) {
         QSettings(store, QSettings::IniFormat).setValue(kBaudSettingKey, 2400);
       },
       {"--charset=rds"},
       "port\tCom1\tdefault\nbaud\t2400\tremembered\ncharset\trds\toption\n"},
      {"a network port remembered",
       [](const QString& store) {
         QSettings(store, QSettings::IniFormat).setValue(kPortSettingKey, "tcp://10.0.0.5:4001");
       },
       {},
       "port\ttcp://"
       "10.0.0.5:4001\tremembered\nbaud\t9600\tdefault\ncharset\twindows-1252\tdefault\n"},
      // The same line as tcp://Encoder.lan:4001, printed as it was written.
      {"a name is printed as it was given",
       [](const QString&) {},
       {"--port", "TCP://Encoder.lan:04001"},
       "port\tTCP://"
       "Encoder.lan:04001\toption\nbaud\t9600\tdefault\ncharset\twindows-1252\tdefault\n"},
      {"values that do not read well are passed over",
       spoilt,
       {},
       "port\tCom1\tdefault\nbaud\t9600\tdefault\ncharset\twindows-1252\tdefault\n"},
  };
  for (const Case& c : cases) {
    QFile::remove(Store());
    c.remember(Store());
    const CliResult r = Cli(QStringList{"config"} + c.options);
    EXPECT_EQ(r.exit_code, 0) << c.what << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
  }
  // Options are checked as for any command; a bad remembered value never is.
  const CliResult bad = Cli({"config", "--baud", "115200"});
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_EQ(bad.out, "");
}

// The encoder keeps "Café" in the receivers' character set, sent by the
// window with "RDS character set" chosen. The command line then reads and
// compares it with that same setting, without being told.
TEST_F(CliConfigTest, TheWindowsCharacterSetReachesReadAllAndDiff) {
  SimProcess sim(work_.path());
  ASSERT_TRUE(sim.Start());
  EncoderConfig config = testing::FilledConfig(/*send_ct=*/false);
  config.ps.Segment(0, 2) = "Caf\xE9 M\xF6l";
  config.radiotext.grid.At(4, Col(RadioTextColumn::kText)) = "Caf\xE9 au lait";
  WriteSettings("station.cvx", config);
  RememberCharset(WireCharset::kRds, Store());
  ASSERT_EQ(Cli({"send-all", "station.cvx", "--port", sim.link()}).exit_code, 0);
  EXPECT_NE(sim.Value("PS 0 2").mid(2), QByteArray("Caf\xE9 M\xF6l")) << "went out in RDS codes";

  const CliResult same = Cli({"diff", "station.cvx", "--port", sim.link()});
  EXPECT_EQ(same.exit_code, 0) << same.out << same.err;
  EXPECT_EQ(same.out, "");
  ASSERT_EQ(Cli({"read-all", "back.cvx", "--port", sim.link()}).exit_code, 0);
  const std::string back = testing::ReadFileBytes(Path("back.cvx"));
  EXPECT_NE(back.find("Caf\xE9 M\xF6l"), std::string::npos);
  EXPECT_NE(back.find("Caf\xE9 au lait"), std::string::npos);

  // The option wins over the remembered value: as typed, the texts differ.
  const CliResult other =
      Cli({"diff", "station.cvx", "--port", sim.link(), "--charset", "windows-1252"});
  EXPECT_EQ(other.exit_code, 5) << other.err;
  EXPECT_NE(other.out.find("PSN page 1"), std::string::npos) << other.out;
}

// --progress and --trace start with the link the command uses and where each
// setting came from; here the port and rate the window last chose reach the
// encoder.
TEST_F(CliConfigTest, TraceAndProgressNameTheLink) {
  SimProcess sim(work_.path());
  ASSERT_TRUE(sim.Start());
  LinkSettings link;
  link.port = testing::PortNamed(sim.link().toStdString());
  link.baud = 19200;
  RememberPortAndBaud(link, Store());
  const std::string port = sim.link().toStdString();

  const CliResult check = Cli({"check", "--progress"});
  EXPECT_EQ(check.exit_code, 0) << check.err;
  EXPECT_EQ(check.out, "Encoder answered\n");
  EXPECT_EQ(check.err, "Link: port " + port + " (remembered), baud 19200 (remembered)\n");

  const CliResult traced = Cli({"ta", "on", "--trace", "--baud", "2400"});
  EXPECT_EQ(traced.exit_code, 0) << traced.err;
  EXPECT_EQ(traced.err.rfind("Link: port " + port + " (remembered), baud 2400 (option)\n+", 0), 0u)
      << traced.err;

  const CliResult read = Cli({"read-all", "out.cvx", "--progress", "--charset", "rds"});
  EXPECT_EQ(read.exit_code, 0) << read.err;
  EXPECT_EQ(read.err.rfind("Link: port " + port +
                               " (remembered), baud 19200 (remembered), charset rds (option)\n"
                               "Read All 1/19: Basic\n",
                           0),
            0u)
      << read.err;

  // Without --trace and --progress nothing more is said.
  EXPECT_EQ(Cli({"check"}).err, "");
}

// A TEXT that fits an entry as typed, but not as it travels under the
// character set the window remembers (… goes as "..."), is refused.
TEST_F(CliConfigTest, RadioTextLengthIsCheckedUnderTheRememberedCharacterSet) {
  SimProcess sim(work_.path());
  ASSERT_TRUE(sim.Start());
  const QString text = QString(63, 'a') + QChar(0x2026);
  const QStringList args{"radiotext", "set", "1", text, "--port", sim.link()};
  EXPECT_EQ(Cli(args).exit_code, 0);
  RememberCharset(WireCharset::kRds, Store());
  const CliResult refused = Cli(args);
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.err.rfind("corvex-cli: TEXT is longer than 64 characters\n", 0), 0u)
      << refused.err;
}

}  // namespace
}  // namespace corvex
