// `corvex-cli find` against simulators on pseudo-terminals that answer only
// at their own rate (--strict-baud): each found at its rate, the rate the
// window last chose tried first, a silent port, a port another program
// holds and a station service's port left unopened (their simulators hear
// nothing), the JSON document and the exit codes. Beside them, how a
// station service's line is read from its settings.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli_process.h"
#include "serial/encoder_search.h"
#include "serial/port_lock.h"
#include "sim_process.h"
#include "sleeper.h"
#include "station_process.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::kHangMs;
using testing::LinesOf;
using testing::SimProcess;
using testing::StationProcess;

using testing::Sleeper;
class CliFindTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // A simulator of its own at `baud`, heard only at that rate; `args` more.
  SimProcess& StartSim(int baud, const QStringList& args = {}) {
    sims_.push_back(std::make_unique<SimProcess>());
    SimProcess& sim = *sims_.back();
    EXPECT_TRUE(sim.Start(QStringList{"--strict-baud", "--baud", QString::number(baud)} + args));
    return sim;
  }

  // `sim` taken by `holder` the way a serial program takes a port: its
  // lock file in the lock folder this test and its corvex-cli share.
  void Lock(const SimProcess& sim, long holder) {
    const std::string device = SearchDevice(sim.link().toStdString());
    const QString folder = qEnvironmentVariable("CORVEX_LOCK_DIR");
    ASSERT_FALSE(folder.isEmpty());
    QFile lock(QDir(folder).filePath(QString::fromStdString(LockFileName(device))));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(QByteArray::fromStdString(LockFileText(holder)));
    locks_.push_back(lock.fileName());
  }
  void TearDown() override {
    for (const QString& lock : locks_) QFile::remove(lock);
  }

  // corvex-cli with the window's settings of this test (the rate it last
  // chose, when given), so that no other test's choice reaches it.
  CliResult Cli(const QStringList& args, std::optional<int> remembered_baud = std::nullopt) {
    const QString home = dir_.filePath(QStringLiteral("config"));
    QDir().mkpath(home + "/Velmora");
    QSettings settings(home + "/Velmora/Corvex.conf", QSettings::IniFormat);
    settings.clear();
    if (remembered_baud) settings.setValue("link/baud", *remembered_baud);
    settings.sync();
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    cli.setProcessEnvironment(environment);
    cli.setStandardInputFile(QProcess::nullDevice());
    testing::StartCli(cli, dir_.path(), args);
    CliResult result = testing::FinishCli(cli);
    EXPECT_FALSE(result.crashed) << args.join(' ').toStdString();
    return result;
  }

  QTemporaryDir dir_;
  std::vector<std::unique_ptr<SimProcess>> sims_;
  std::vector<QString> locks_;
};

// Every frame the simulator heard, and every byte it dropped as noise.
std::string Heard(SimProcess& sim) {
  EXPECT_TRUE(sim.Settle());
  std::string heard;
  for (const std::string& line : LinesOf(sim.Log())) {
    if (line.starts_with("rx ") || line.starts_with("-- dropped")) heard += line + "\n";
  }
  return heard;
}

// Three encoders at three rates, one that answers nothing and one that
// another program holds: each encoder is found at its own rate, the rate
// the window last chose (4800) tried first on every port; the silent port
// is tried at every rate; the held one is never opened.
TEST_F(CliFindTest, FindsEachEncoderAtItsRateAndLeavesAHeldPortAlone) {
  SimProcess& at4800 = StartSim(4800);
  SimProcess& at9600 = StartSim(9600);
  SimProcess& at19200 = StartSim(19200);
  SimProcess& silent = StartSim(9600, {"--fault", "silent@1"});
  SimProcess& held = StartSim(9600);
  Sleeper holder;
  Lock(held, holder.pid());
  const CliResult r =
      Cli({"find", "--progress", "--port", at4800.link(), "--port", at9600.link(), "--port",
           at19200.link(), "--port", silent.link(), "--port", held.link()},
          4800);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string held_by = "sleep[" + std::to_string(holder.pid()) + "]";
  EXPECT_EQ(r.out, "Found: " + at4800.link().toStdString() + " at 4800 baud\n" +
                       "Found: " + at9600.link().toStdString() + " at 9600 baud\n" +
                       "Found: " + at19200.link().toStdString() + " at 19200 baud\n" +
                       silent.link().toStdString() + ": no answer\n" + held.link().toStdString() +
                       ": held by " + held_by + ", not probed\n");
  // The rates in their order: the remembered one first, then the others.
  const std::string trying = silent.link().toStdString() + ": trying ";
  std::vector<std::string> silent_rates;
  for (const std::string& line : LinesOf(r.err)) {
    if (line.starts_with(trying)) silent_rates.push_back(line.substr(trying.size()));
  }
  EXPECT_EQ(silent_rates,
            (std::vector<std::string>{"4800 baud", "9600 baud", "19200 baud", "2400 baud"}));
  // Only the link check and the connect reached each encoder: at 19200 the
  // link checks at 4800 and 9600 were noise.
  const std::string enq = "05";
  const std::string connect = "02 08 00 25 25 25 25 25 03 2C";
  EXPECT_EQ(Heard(at4800), "rx #1 " + enq + "\nrx #2 " + connect + "\n");
  EXPECT_EQ(Heard(at19200),
            "-- dropped 1 bytes (line at 4800 baud, encoder at 19200): 05\n"
            "-- dropped 1 bytes (line at 9600 baud, encoder at 19200): 05\n"
            "rx #1 " +
                enq + "\nrx #2 " + connect + "\n");
  EXPECT_EQ(Heard(held), "");
}

// The JSON document: the found port with its rate, every port opened under
// "probed", the held one and the one that cannot be opened said why.
TEST_F(CliFindTest, JsonNamesWhatWasFoundProbedAndSkipped) {
  SimProcess& encoder = StartSim(9600);
  SimProcess& held = StartSim(9600);
  Sleeper holder;
  Lock(held, holder.pid());
  const QString missing = dir_.filePath(QStringLiteral("no-such-tty"));
  const CliResult r =
      Cli({"find", "--json", "--port", held.link(), "--port", missing, "--port", encoder.link()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
  const QJsonArray found = document["found"].toArray();
  ASSERT_EQ(found.size(), 1) << r.out;
  EXPECT_EQ(found[0]["port"].toString(), encoder.link());
  EXPECT_EQ(found[0]["baud"].toInt(), 9600);
  EXPECT_EQ(found[0]["description"].toString(), "");
  const QJsonArray probed = document["probed"].toArray();
  ASSERT_EQ(probed.size(), 2) << r.out;
  EXPECT_EQ(probed[0]["port"].toString(), missing);
  EXPECT_FALSE(probed[0]["answered"].toBool());
  EXPECT_EQ(probed[0]["error"].toString(), "No such file or directory");
  EXPECT_EQ(probed[1]["port"].toString(), encoder.link());
  EXPECT_TRUE(probed[1]["answered"].toBool());
  const QJsonArray skipped = document["skipped"].toArray();
  ASSERT_EQ(skipped.size(), 1) << r.out;
  EXPECT_EQ(skipped[0]["port"].toString(), held.link());
  EXPECT_EQ(skipped[0]["reason"].toString(), "held");
  EXPECT_EQ(skipped[0]["holder"].toString(), QStringLiteral("sleep[%1]").arg(holder.pid()));
  EXPECT_EQ(Heard(held), "");
}

// None answered: exit 1, each port's line. An encoder that takes another
// connect code is named as such, at the rate it answered, and is no find.
TEST_F(CliFindTest, NoPortAnsweringExitsOne) {
  SimProcess& other_code = StartSim(9600, {"--connect-code", "AB12#"});
  const QString missing = dir_.filePath(QStringLiteral("no-such-tty"));
  const CliResult r = Cli({"find", "--port", missing, "--port", other_code.link()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, missing.toStdString() + ": not opened (No such file or directory)\n" +
                       other_code.link().toStdString() +
                       ": answers at 9600 baud but refuses the connect code\n");
  // With the encoder's own code it is found.
  const CliResult with_code = Cli({"find", "--connect-code", "AB12#", "--port", other_code.link()});
  EXPECT_EQ(with_code.exit_code, 0);
  EXPECT_EQ(with_code.out, "Found: " + other_code.link().toStdString() + " at 9600 baud\n");
}

TEST_F(CliFindTest, RefusesPortsThatAreNoSerialPorts) {
  for (const QString& port :
       {QStringLiteral("tcp://127.0.0.1:4001"), QStringLiteral("unix:/run/corvex/a.sock")}) {
    const CliResult r = Cli({"find", "--port", port});
    EXPECT_EQ(r.exit_code, 2) << port.toStdString();
    EXPECT_EQ(r.err, "corvex-cli: find looks on serial ports only: " + port.toStdString() +
                         " is none\nTry 'corvex-cli --help'.\n");
    EXPECT_EQ(r.out, "");
  }
}

// A station service's line is never opened: not while the service holds
// it (its lock names corvexd), nor while the service waits to open it again
// (its settings name it). Its socket is named as the way to the encoder.
TEST_F(CliFindTest, LeavesAStationServicesLineAlone) {
  SimProcess& owned = StartSim(9600);
  StationProcess station(dir_.path());
  ASSERT_TRUE(station.Start(owned.link()));
  ASSERT_TRUE(station.WaitForLog("open at"));
  const std::string before = Heard(owned);
  const CliResult r = Cli({"find", "--port", owned.link()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, owned.link().toStdString() + ": owned by the station service corvexd[" +
                       std::to_string(station.pid()) +
                       "], not probed; use unix:" + station.socket().toStdString() + "\n");
  EXPECT_EQ(Heard(owned), before);

  // A service whose settings file names a line that is not there yet: it
  // runs, waiting to open it, and holds no lock; the line is its all the
  // same, as soon as a device comes there.
  const QString waiting = dir_.filePath(QStringLiteral("later-tty"));
  const QString config = dir_.filePath(QStringLiteral("later.conf"));
  {
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("# the encoder of studio 2\nport = %1\nbaud = 9600\n")
                   .arg(waiting)
                   .toUtf8());
  }
  QProcess later;
  later.setStandardErrorFile(dir_.filePath(QStringLiteral("later.log")));
  later.start(testing::kCorvexdPath,
              {"--config", config, "--listen", "unix:" + dir_.filePath(QStringLiteral("b.sock"))});
  ASSERT_TRUE(later.waitForStarted(kHangMs));
  ASSERT_TRUE(
      testing::WaitUntil([&] { return QFile::exists(dir_.filePath(QStringLiteral("b.sock"))); },
                         [&] { later.waitForFinished(5); }));
  bool seen = false;
  for (const StationLine& line : RunningStationLines()) {
    if (line.pid != later.processId()) continue;
    seen = true;
    EXPECT_EQ(line.device, waiting.toStdString());
    EXPECT_EQ(line.sockets, std::vector<std::string>{
                                "unix:" + dir_.filePath(QStringLiteral("b.sock")).toStdString()});
  }
  EXPECT_TRUE(seen);
  const PortGate gate = GateOf(waiting.toStdString(), LockFolders(), RunningStationLines());
  EXPECT_EQ(gate.kept_out, KeptOut::kStationService);
  EXPECT_EQ(gate.holder.pid, later.processId());
  later.terminate();
  later.waitForFinished(kHangMs);
}

// How a station service's line and sockets are read from its command line
// and settings file, as corvexd reads them.
TEST(StationSettings, TheLineOfAServiceFromItsOptionsAndFile) {
  const std::map<std::string, std::string> files{
      {"/etc/corvex/a.conf", "# studio\nport = /dev/ttyUSB0\nlisten = unix:/run/corvex/a.sock\n"},
      {"/srv/b.conf", "port=tcp://10.0.0.5:4001\n"},
      {"/srv/c.conf", "baud = 9600\n"},
  };
  const auto read = [&files](const std::string& path) -> std::optional<std::string> {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string cwd;
    std::optional<std::string> device;
    std::vector<std::string> sockets;
  };
  const Case cases[] = {
      {"--port and --listen",
       {"--port", "/dev/ttyUSB1", "--listen", "unix:/run/a.sock"},
       "/",
       "/dev/ttyUSB1",
       {"unix:/run/a.sock"}},
      {"--port= form, a Com name",
       {"--port=Com2", "--listen=unix:s.sock"},
       "/home/x",
       "/dev/ttyS1",
       {"unix:/home/x/s.sock"}},
      {"the file's port and sockets",
       {"--config", "/etc/corvex/a.conf"},
       "/",
       "/dev/ttyUSB0",
       {"unix:/run/corvex/a.sock"}},
      {"the option wins over the file, the command line's sockets over the file's",
       {"--config", "/etc/corvex/a.conf", "--port", "/dev/ttyACM0", "--listen", "unix:/x.sock"},
       "/",
       "/dev/ttyACM0",
       {"unix:/x.sock"}},
      {"a relative file and a relative line",
       {"--config=b.conf", "--port", "tty"},
       "/srv",
       "/srv/tty",
       {}},
      {"a network line is no device", {"--config", "b.conf"}, "/srv", std::nullopt, {}},
      {"a file without a port", {"--config", "/srv/c.conf"}, "/", std::nullopt, {}},
      {"a file that cannot be read", {"--config", "/nowhere.conf"}, "/", std::nullopt, {}},
      {"tls listeners are no sockets",
       {"--port", "/dev/ttyS0", "--listen", "tls://0.0.0.0:7000"},
       "/",
       "/dev/ttyS0",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StationSettingsRead settings = ReadStationSettings(c.args, c.cwd, read);
    EXPECT_EQ(settings.device, c.device);
    EXPECT_EQ(settings.sockets, c.sockets);
  }
}

}  // namespace
}  // namespace corvex
