// corvex-cli and the port: what follows the fixed open message for each
// reason (a missing device, a device the user may not open, one held in
// exclusive mode, one another program has locked), lock files of live and of
// gone processes, and `corvex-cli ports`.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "cli/port_list.h"
#include "cli_checked.h"
#include "cli_process.h"
#include "serial/port_lock.h"
#include "serial/port_names.h"
#include "serial/serial_device_port.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::CliResult;
using testing::kOpenError;
using testing::ReadFileBytes;
using testing::SimProcess;

// The message and details of a port that did not open.
std::string OpenFailed(const QString& port, const std::string& reason, const std::string& remedy) {
  return kOpenError + "Port: " + port.toStdString() + ", 9600 baud\nReason: " + reason + "\n" +
         remedy + "\n";
}

class CliPortTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  CliResult Cli(const QStringList& args) { return testing::RunCliChecked(dir_.path(), args); }
  // The lock a serial program would leave for the simulator's device in the
  // lock folder this test and the corvex-cli it starts share
  // (CORVEX_LOCK_DIR, set for the test program by its home).
  QString LockPath() const {
    const QString folder = qEnvironmentVariable("CORVEX_LOCK_DIR");
    if (folder.isEmpty()) return {};
    return QDir(folder).filePath(QString::fromStdString(LockFileName(sim_.device().toStdString())));
  }

  QTemporaryDir dir_;
  SimProcess sim_{dir_.path()};
};

TEST_F(CliPortTest, MissingDeviceAsksWhetherTheAdapterIsPluggedIn) {
  const QString port = Path("no-such-device");
  const CliResult r = Cli({"check", "--port", port});
  EXPECT_EQ(r.exit_code, 4);
  EXPECT_EQ(r.err, OpenFailed(port, "No such file or directory", "Is the adapter plugged in?"));
  EXPECT_EQ(r.out, "");
}

// Runs corvex-cli as the user nobody (this test runs as root), so that the
// device's permissions and exclusive mode apply to it. Empty `why_not` when
// that can be done.
struct AsNobody {
  QString runuser = QStandardPaths::findExecutable("runuser");
  std::string why_not;
  AsNobody() {
    if (geteuid() != 0) {
      why_not = "needs root to run corvex-cli as another user";
    } else if (runuser.isEmpty()) {
      why_not = "runuser is not installed";
    } else {
      QProcess probe;
      probe.start(runuser, {"-u", "nobody", "--", testing::kCliPath, "--version"});
      if (!probe.waitForFinished(testing::kHangMs)) probe.kill();
      if (probe.exitCode() != 0)
        why_not = "user nobody cannot run corvex-cli from the build folder";
    }
  }
  CliResult Run(const QStringList& args) const {
    QProcess cli;
    cli.setWorkingDirectory(QDir::rootPath());
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.start(runuser, QStringList{"-u", "nobody", "--", testing::kCliPath} + args);
    return testing::FinishCli(cli);
  }
};

TEST_F(CliPortTest, DeviceTheUserMayNotOpenNamesTheGroupRemedy) {
  const AsNobody nobody;
  if (!nobody.why_not.empty()) GTEST_SKIP() << nobody.why_not;
  ASSERT_TRUE(sim_.Start());
  // A pseudo-terminal belongs to its owner; nobody may not open it.
  ASSERT_EQ(chmod(sim_.device().toLocal8Bit().constData(), 0600), 0);
  const CliResult r = nobody.Run({"check", "--port", sim_.device()});
  EXPECT_EQ(r.exit_code, 4);
  EXPECT_EQ(r.err, OpenFailed(sim_.device(), "Permission denied",
                              "Add the user to the dialout group, then log in again."));
  EXPECT_TRUE(testing::ParseSimLog(sim_.Log()).empty()) << "nothing may reach the encoder";
}

TEST_F(CliPortTest, DeviceInExclusiveModeIsBusy) {
  const AsNobody nobody;
  if (!nobody.why_not.empty()) GTEST_SKIP() << nobody.why_not;
  ASSERT_TRUE(sim_.Start());
  const QByteArray device = sim_.device().toLocal8Bit();
  ASSERT_EQ(chmod(device.constData(), 0666), 0);
  // Held as a terminal program holds it: open in exclusive mode, no lock file.
  const int held = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(held, 0);
  ASSERT_EQ(ioctl(held, TIOCEXCL), 0);
  const CliResult r = nobody.Run({"check", "--port", sim_.device()});
  EXPECT_EQ(r.exit_code, 4);
  // Whose it is, nobody may not look up.
  EXPECT_EQ(r.err, OpenFailed(sim_.device(), "Device or resource busy",
                              sim_.device().toStdString() +
                                  " is held by another program; close it or choose another port."));
  // Exclusive mode belongs to the terminal, not to the descriptor: it is
  // given up before the descriptor is closed, as a program does.
  ASSERT_EQ(ioctl(held, TIOCNXCL), 0);
  ::close(held);
  const CliResult free = nobody.Run({"check", "--port", sim_.device()});
  EXPECT_EQ(free.exit_code, 0) << free.err;
}

// Another corvex-cli (here: this test, through the same serial adapter) has
// the port: its lock names the process, whichever name of the device is
// given.
TEST_F(CliPortTest, PortHeldByAnotherProcessNamesIt) {
  ASSERT_TRUE(sim_.Start());
  const QString lock = LockPath();
  ASSERT_FALSE(lock.isEmpty()) << "the test home names no lock folder";
  SerialDevicePort holder;
  std::string error;
  ASSERT_TRUE(holder.Open(PortAddress::Serial(sim_.device().toStdString()), 9600, error)) << error;
  ASSERT_EQ(holder.lock_file(), lock.toStdString());
  const std::string pid = std::to_string(getpid());
  const std::string program = ProcessName(getpid());
  for (const QString& port : {sim_.link(), sim_.device()}) {
    const CliResult r = Cli({"check", "--port", port});
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.err, OpenFailed(port,
                                "Locked by process " + pid + " (" + program + "), lock file " +
                                    lock.toStdString(),
                                port.toStdString() + " is held by process " + pid + " (" + program +
                                    "); close that program or choose another port."));
  }
  EXPECT_TRUE(holder.Close());
  EXPECT_FALSE(QFile::exists(lock));
  EXPECT_EQ(Cli({"check", "--port", sim_.link()}).exit_code, 0) << "the port is free again";
  EXPECT_FALSE(QFile::exists(lock)) << "corvex-cli's own lock went with its port";
}

// A lock as terminal programs write it (the pid space-padded to ten
// characters): a live owner refuses the port and its lock stays as it was;
// once the owner is gone the lock is stale and the port opens.
TEST_F(CliPortTest, UucpLockOfALiveProcessRefusesAndAStaleOneDoesNot) {
  ASSERT_TRUE(sim_.Start());
  const QString lock = LockPath();
  ASSERT_FALSE(lock.isEmpty()) << "the test home names no lock folder";
  QProcess owner;
  owner.start("sleep", {"600"});
  ASSERT_TRUE(owner.waitForStarted(-1));
  const std::string pid = std::to_string(owner.processId());
  const std::string bytes = std::string(10 - pid.size(), ' ') + pid + "\n";
  ASSERT_TRUE(testing::WriteFileBytes(lock, bytes));

  const CliResult refused = Cli({"read", "basic", "station.cvx", "--port", sim_.link()});
  EXPECT_EQ(refused.exit_code, 4);
  EXPECT_EQ(refused.err,
            OpenFailed(sim_.link(),
                       "Locked by process " + pid + " (sleep), lock file " + lock.toStdString(),
                       sim_.link().toStdString() + " is held by process " + pid +
                           " (sleep); close that program or choose another port."));
  EXPECT_EQ(ReadFileBytes(lock), bytes) << "a live lock stays as it was";
  EXPECT_FALSE(QFile::exists(Path("station.cvx")));
  EXPECT_TRUE(testing::ParseSimLog(sim_.Log()).empty()) << "nothing may reach the encoder";

  owner.kill();
  owner.waitForFinished(-1);
  const CliResult opened = Cli({"check", "--port", sim_.link()});
  EXPECT_EQ(opened.exit_code, 0) << opened.err;
  EXPECT_FALSE(QFile::exists(lock)) << "the stale lock was replaced by corvex-cli's, gone with it";
  QFile::remove(lock);
}

// `ports` prints what the system reports now, in the listing's form: the
// block of the ports Qt finds on this computer (or the line saying there are
// none), one row each in the order of their devices, each ending in its USB
// ids or "-"; then Com1..Com4 with the devices they stand for, marked where
// the device is missing. The rows' columns are pinned by the fixed rows
// below.
TEST_F(CliPortTest, PortsListsTheSystemsPortsAndTheComNames) {
  const CliResult r = Cli({"ports"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  QStringList devices;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    devices << info.systemLocation();
  }
  devices.sort();
  std::vector<std::string> expected_names;
  for (int n = 1; n <= 4; ++n) {
    const std::string device = "/dev/ttyS" + std::to_string(n - 1);
    expected_names.push_back(
        "  Com" + std::to_string(n) + "  " + device +
        (QFileInfo::exists(QString::fromStdString(device)) ? "" : "  (no such device)"));
  }

  const std::vector<std::string> lines = testing::LinesOf(r.out);
  ASSERT_EQ(lines.size(), 1 + std::size_t(devices.size()) + 1 + 4) << r.out;
  ASSERT_TRUE(r.out.ends_with("\n")) << r.out;
  EXPECT_EQ(lines[0], devices.isEmpty() ? "No serial ports found" : "Serial ports:") << r.out;
  const std::regex row("  (\\S+)  .*  (-|[0-9a-f]{4}:[0-9a-f]{4})");
  for (qsizetype i = 0; i < devices.size(); ++i) {
    const std::string& line = lines[std::size_t(i) + 1];
    std::smatch cells;
    ASSERT_TRUE(std::regex_match(line, cells, row)) << line;
    EXPECT_EQ(cells[1].str(), devices[i].toStdString()) << r.out;
  }
  const std::size_t names = std::size_t(devices.size()) + 1;
  EXPECT_EQ(lines[names], "Port names:") << r.out;
  EXPECT_EQ(std::vector<std::string>(lines.begin() + std::ptrdiff_t(names) + 1, lines.end()),
            expected_names)
      << r.out;
}

// The listing of fixed rows: aligned columns two blanks apart with no blanks
// at the ends, "-" for what is unknown, the USB ids in lower-case hex (both
// or none), and the Com names with the devices that are missing.
TEST(PortList, FixedRowsInAlignedColumns) {
  const std::vector<cli::SerialPortEntry> ports = {
      {"/dev/ttyS0", "", "", std::nullopt, std::nullopt},
      {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", 0x0403, 0x6001},
      {"/dev/ttyACM10", "Encoder port", "", 0x2E8A, 0x000A},
      {"/dev/ttyUSB1", "", "Prolific", 0x067B, std::nullopt},
  };
  const std::vector<cli::ComMapping> names = {
      {"Com1", "/dev/ttyS0", true},
      {"Com2", "/dev/ttyS1", false},
      {"Com3", "/dev/ttyS2", false},
      {"Com4", "/dev/ttyS3", true},
  };
  EXPECT_EQ(cli::FormatPortList(ports, names),
            "Serial ports:\n"
            "  /dev/ttyS0     -                -         -\n"
            "  /dev/ttyUSB0   FT232R USB UART  FTDI      0403:6001\n"
            "  /dev/ttyACM10  Encoder port     -         2e8a:000a\n"
            "  /dev/ttyUSB1   -                Prolific  -\n"
            "Port names:\n"
            "  Com1  /dev/ttyS0\n"
            "  Com2  /dev/ttyS1  (no such device)\n"
            "  Com3  /dev/ttyS2  (no such device)\n"
            "  Com4  /dev/ttyS3\n");
  EXPECT_EQ(cli::FormatPortList({}, {{"Com1", "/dev/ttyS0", false}}),
            "No serial ports found\n"
            "Port names:\n"
            "  Com1  /dev/ttyS0  (no such device)\n");
}

}  // namespace
}  // namespace corvex
