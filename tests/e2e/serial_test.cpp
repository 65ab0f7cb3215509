// The Qt serial adapter on a pseudo-terminal that this test holds the other
// end of, or the simulator's: port names, a second open of a held device,
// the port's own lock file and those of other programs, the lock folders,
// the reasons an open fails, a device that goes away under an open port,
// and every byte value through the simulator.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes.h"
#include "frames.h"
#include "hang_bound.h"
#include "scripted_line.h"
#include "serial/open_failure.h"
#include "serial/port_lock.h"
#include "serial/port_names.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/serial_device_port.h"
#include "serial/steady_clock.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::PumpKind;
using testing::ReadFileBytes;
using testing::ScriptedLine;
using testing::SimProcess;
using testing::WriteFileBytes;

TEST(PortDeviceName, MapsTheMenuNamesAndKeepsPaths) {
  const std::pair<std::string, std::string> cases[] = {
      {"Com1", "/dev/ttyS0"},
      {"com2", "/dev/ttyS1"},
      {"COM3", "/dev/ttyS2"},
      {"cOm4", "/dev/ttyS3"},
      {"Com5", "Com5"},
      {"Com0", "Com0"},
      {"Com10", "Com10"},
      {"Com", "Com"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/tmp/encoder", "/tmp/encoder"},
  };
  for (const auto& [name, device] : cases) EXPECT_EQ(PortDeviceName(name), device) << name;
}

// Waits as WaitForReply does, without a deadline check of its own: until
// `count` bytes are waiting or the deadline has passed.
std::size_t WaitFor(QtSerialPort& port, Pump& pump, std::size_t count) {
  const MonoTime deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (port.BytesWaiting() < count && std::chrono::steady_clock::now() < deadline) {
    pump.Run(deadline);
  }
  return port.BytesWaiting();
}

// The lock folder of this test program (CORVEX_LOCK_DIR, in its home).
std::string TestLockFolder() {
  const char* folder = std::getenv("CORVEX_LOCK_DIR");
  return folder != nullptr ? folder : "";
}

// A second port of this very process on a held device, under the device's
// own name and under a symbolic link to it: the first port's lock names
// this process (exclusive mode lets root through, so the lock is what keeps
// the second out here). Once the first closes, the second opens.
TEST(QtSerialPort, SecondOpenOfAHeldDeviceFailsAsLockedByThisProcess) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ScriptedLine pty;
  const QString link = dir.filePath("encoder");
  ASSERT_TRUE(QFile::link(QString::fromStdString(pty.device()), link));
  const std::string lock = TestLockFolder() + "/" + LockFileName(pty.device());
  for (const std::string& name : {pty.device(), link.toStdString()}) {
    QtSerialPort first, second;
    std::string error;
    ASSERT_TRUE(first.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
    EXPECT_FALSE(second.Open(testing::PortNamed(name), 9600, error)) << name;
    const OpenFailure failure = ParseOpenFailure(error);
    EXPECT_EQ(failure.kind, OpenFailureKind::kLocked) << name << ": " << error;
    ASSERT_TRUE(failure.holder) << error;
    EXPECT_EQ(failure.holder->pid, long(getpid())) << error;
    EXPECT_EQ(failure.lock_file, lock) << error;
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(ReadFileBytes(QString::fromStdString(lock)), LockFileText(getpid()))
        << name << ": the refused open leaves the holder's lock as it was";
    first.Close();
    EXPECT_TRUE(second.Open(testing::PortNamed(name), 9600, error)) << name << ": " << error;
  }
}

TEST(QtSerialPort, MissingDeviceFailsToOpen) {
  QtSerialPort port;
  std::string error;
  EXPECT_FALSE(port.Open(testing::PortNamed("/dev/corvex-no-such-tty"), 9600, error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_EQ(ParseOpenFailure(error).kind, OpenFailureKind::kNoDevice);
  EXPECT_FALSE(port.IsOpen());
}

// --- Lock files ---------------------------------------------------------------

TEST(LockFilePid, ReadsEveryFormProgramsWrite) {
  auto binary = [](std::int32_t pid) {
    std::string bytes(sizeof pid, '\0');
    std::memcpy(bytes.data(), &pid, sizeof pid);
    return bytes;
  };
  const std::pair<std::string, std::optional<long>> cases[] = {
      {"1234\n", 1234},
      {"      1234\n", 1234},  // ten characters, space-padded
      {"1234", 1234},
      {"  98765  \n", 98765},
      {"4242\ncorvex-cli\nstation-pc\n", 4242},  // QSerialPort's own lock
      {binary(4321), 4321},                      // the old binary form
      {binary(70000), 70000},
      {"", std::nullopt},
      {"\n", std::nullopt},
      {"0\n", std::nullopt},
      {"-12\n", std::nullopt},
      {"12ab\n", std::nullopt},
      {"pid\n", std::nullopt},
      {binary(-5), std::nullopt},
      {binary(0), std::nullopt},
  };
  for (const auto& [bytes, pid] : cases) {
    EXPECT_EQ(LockFilePid(bytes), pid) << "[" << bytes << "]";
  }
}

TEST(LockFileName, NamesTheDeviceUnderDev) {
  EXPECT_EQ(LockFileName("/dev/ttyS0"), "LCK..ttyS0");
  EXPECT_EQ(LockFileName("/dev/ttyUSB1"), "LCK..ttyUSB1");
  EXPECT_EQ(LockFileName("/dev/pts/3"), "LCK..pts_3");
}

TEST(OpenFailure, TextsReadBackAsTheyWereWritten) {
  const OpenFailure cases[] = {
      {OpenFailureKind::kNoDevice, {}, {}, {}},
      {OpenFailureKind::kPermission, {}, {}, {}},
      {OpenFailureKind::kBusy, {}, {}, {}},
      {OpenFailureKind::kBusy, {}, PortHolder{1234, "minicom"}, {}},
      {OpenFailureKind::kBusy, {}, PortHolder{77, ""}, {}},
      {OpenFailureKind::kLocked, {}, PortHolder{1234, "minicom"}, "/run/lock/LCK..ttyS0"},
      {OpenFailureKind::kLocked, {}, PortHolder{1234, "a (b), c"}, "/run/lock/LCK..ttyS0"},
      {OpenFailureKind::kLocked, {}, PortHolder{99, ""}, {}},
      {OpenFailureKind::kOther, "Inappropriate ioctl for device", {}, {}},
      {OpenFailureKind::kRefused, {}, {}, {}},
      {OpenFailureKind::kHostNotFound, {}, {}, {}},
      {OpenFailureKind::kConnectTimeout, {}, {}, {}},
  };
  for (const OpenFailure& failure : cases) {
    const std::string text = FormatOpenFailure(failure);
    EXPECT_EQ(ParseOpenFailure(text), failure) << text;
  }
  EXPECT_EQ(FormatOpenFailure(cases[3]), "Device or resource busy, held by process 1234 (minicom)");
  EXPECT_EQ(FormatOpenFailure(cases[5]),
            "Locked by process 1234 (minicom), lock file /run/lock/LCK..ttyS0");
  // A text that only resembles a reason is the system's own words.
  for (const std::string text : {"Locked by process", "Permission denied!", "No such file"}) {
    EXPECT_EQ(ParseOpenFailure(text).kind, OpenFailureKind::kOther) << text;
  }
}

// A pid whose process has ended (and been reaped).
long DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

std::string AsciiLock(long pid, int width) {
  std::string text = std::to_string(pid);
  if (int(text.size()) < width) text.insert(0, std::size_t(width) - text.size(), ' ');
  return text + "\n";
}

std::string BinaryLock(long pid) {
  const auto value = static_cast<std::int32_t>(pid);
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

std::string ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

// Another program's lock of the device, in a lock folder of the test's own.
// A live owner (this test's parent, which outlives it) refuses the open and
// its lock stays byte for byte; a stale one (its process gone) is replaced
// by the port's own lock, which goes with the port.
TEST(QtSerialPort, LockFilesOfOtherProgramsAreHonoured) {
  const long live = long(getppid());
  const long dead = DeadPid();
  struct Case {
    const char* what;
    std::string bytes;
    bool blocks;
  };
  const Case cases[] = {
      {"padded ASCII, live", AsciiLock(live, 10), true},
      {"plain ASCII, live", AsciiLock(live, 0), true},
      {"QSerialPort's form, live", std::to_string(live) + "\nminicom\nhost\n", true},
      {"binary, live", BinaryLock(live), true},
      {"padded ASCII, stale", AsciiLock(dead, 10), false},
      {"binary, stale", BinaryLock(dead), false},
  };
  for (const Case& c : cases) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ScriptedLine pty;
    const QString lock = folder.filePath(QString::fromStdString(LockFileName(pty.device())));
    ASSERT_TRUE(WriteFileBytes(lock, c.bytes));
    QtSerialPort port({folder.path().toStdString()});
    std::string error;
    const bool opened = port.Open(testing::PortNamed(pty.device()), 9600, error);
    EXPECT_EQ(opened, !c.blocks) << c.what << ": " << error;
    EXPECT_EQ(port.IsOpen(), !c.blocks) << c.what;
    if (c.blocks) {
      const OpenFailure failure = ParseOpenFailure(error);
      EXPECT_EQ(failure.kind, OpenFailureKind::kLocked) << c.what << ": " << error;
      ASSERT_TRUE(failure.holder) << c.what;
      EXPECT_EQ(failure.holder->pid, live) << c.what;
      EXPECT_EQ(failure.holder->program, ProcessName(live)) << c.what;
      EXPECT_EQ(failure.lock_file, lock.toStdString()) << c.what;
      EXPECT_EQ(ReadBytes(lock), c.bytes) << c.what << ": the lock stays as it was";
    } else {
      EXPECT_EQ(ReadBytes(lock), LockFileText(getpid())) << c.what << ": the stale lock replaced";
      EXPECT_TRUE(port.Close());
      EXPECT_FALSE(QFile::exists(lock)) << c.what << ": the port's lock goes with it";
    }
  }
}

// What is no lock of this device blocks nothing and is left alone: another
// device's lock, and a file in the lock's name that holds no pid (which the
// port does not write over: it opens without a lock of its own).
TEST(QtSerialPort, OtherFilesInTheLockFolderDoNotBlock) {
  QTemporaryDir folder;
  ScriptedLine pty;
  const QString other = folder.filePath("LCK..ttyS3");
  const QString garbage = folder.filePath(QString::fromStdString(LockFileName(pty.device())));
  const std::string other_bytes = AsciiLock(long(getppid()), 10);
  ASSERT_TRUE(WriteFileBytes(other, other_bytes));
  ASSERT_TRUE(WriteFileBytes(garbage, "not a pid\n"));
  SerialDevicePort port({folder.path().toStdString()});
  std::string error;
  EXPECT_TRUE(port.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
  EXPECT_EQ(port.lock_file(), "");
  EXPECT_TRUE(port.Close());
  EXPECT_EQ(ReadBytes(other), other_bytes);
  EXPECT_EQ(ReadBytes(garbage), "not a pid\n");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({QString::fromStdString(LockFileName(pty.device())), "LCK..ttyS3"}))
      << "nothing else is left in the folder";
}

// The lock folder the environment names (CORVEX_LOCK_DIR: this test
// program's own), for a port made without folders of its own: a live lock
// there refuses the open and stays as it was; once it is gone the port
// opens and keeps its lock there.
TEST(QtSerialPort, LiveLockInTheLockFolderIsLeftAsItWas) {
  ASSERT_FALSE(TestLockFolder().empty());
  ASSERT_EQ(LockFolders(), std::vector<std::string>{TestLockFolder()});
  ScriptedLine pty;
  const QString lock = QDir(QString::fromStdString(TestLockFolder()))
                           .filePath(QString::fromStdString(LockFileName(pty.device())));
  const std::string bytes = AsciiLock(long(getppid()), 10);
  ASSERT_TRUE(WriteFileBytes(lock, bytes));
  SerialDevicePort port;
  std::string error;
  EXPECT_FALSE(port.Open(testing::PortNamed(pty.device()), 9600, error));
  EXPECT_EQ(ParseOpenFailure(error).kind, OpenFailureKind::kLocked) << error;
  EXPECT_EQ(ReadBytes(lock), bytes);
  QFile::remove(lock);
  ASSERT_TRUE(port.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
  EXPECT_EQ(port.lock_file(), lock.toStdString());
}

// The port's own lock: while the device is open, "LCK..pts_N" in the lock
// folder holds this process's pid as other programs read it (ten
// characters, right-aligned, a line end); however the port ends (closed,
// destroyed, its device gone), the lock goes with it.
TEST(SerialDevicePort, OwnLockIsHeldWhileTheDeviceIsOpen) {
  enum class End { kClose, kDestroyed, kDeviceGone, kOpenElsewhere };
  const std::pair<End, const char*> cases[] = {{End::kClose, "closed"},
                                               {End::kDestroyed, "destroyed"},
                                               {End::kDeviceGone, "device gone"},
                                               {End::kOpenElsewhere, "opened on another device"}};
  for (const auto& [end, what] : cases) {
    ScriptedLine pty, other;
    const QString lock =
        QString::fromStdString(TestLockFolder() + "/" + LockFileName(pty.device()));
    auto port = std::make_unique<SerialDevicePort>();
    std::string error;
    ASSERT_TRUE(port->Open(testing::PortNamed(pty.device()), 9600, error)) << error;
    EXPECT_EQ(port->lock_file(), lock.toStdString()) << what;
    const std::string text = ReadBytes(lock);
    EXPECT_EQ(text.size(), 11u) << what;
    EXPECT_EQ(text, std::string(10 - std::to_string(getpid()).size(), ' ') +
                        std::to_string(getpid()) + "\n")
        << what;
    EXPECT_EQ(LockFilePid(text), long(getpid())) << what;
    EXPECT_EQ(QFileInfo(lock).permissions() & (QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions(QFile::ReadOther))
        << what << ": others may read whose the port is, not change it";
    switch (end) {
      case End::kClose:
        EXPECT_TRUE(port->Close());
        break;
      case End::kDestroyed:
        port.reset();
        break;
      case End::kDeviceGone: {
        pty.HangUp();
        const QDeadlineTimer bound(testing::kHangMs);
        while (!port->DropIfLost() && !bound.hasExpired()) QThread::msleep(5);
        EXPECT_FALSE(port->IsOpen()) << what;
        break;
      }
      case End::kOpenElsewhere:
        ASSERT_TRUE(port->Open(testing::PortNamed(other.device()), 9600, error)) << error;
        break;
    }
    EXPECT_FALSE(QFile::exists(lock)) << what;
  }
}

// The terminal as the open leaves it, seen through a descriptor of its own:
// raw 8N1 at the baud rate asked for, no flow control, the modem's status
// lines ignored, a read that waits for one byte, and exclusive mode; on
// close the settings found at open are back and exclusive mode is given
// up (it belongs to the terminal, which the far end keeps open). A rate the
// program does not offer is refused before the device is touched.
TEST(SerialDevicePort, TerminalIsRaw8N1AtTheBaudRateAndExclusive) {
  const std::pair<int, speed_t> bauds[] = {
      {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}};
  for (const auto& [baud, speed] : bauds) {
    ScriptedLine pty;
    const int fd = ::open(pty.device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios before{};
    ASSERT_EQ(tcgetattr(fd, &before), 0);
    SerialDevicePort port;
    std::string error;
    ASSERT_TRUE(port.Open(testing::PortNamed(pty.device()), baud, error)) << error;
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8)) << baud;
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u) << baud;
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD)) << baud;
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | ISTRIP), 0u) << baud;
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u) << baud;
    EXPECT_EQ(t.c_oflag & OPOST, 0u) << baud;
    EXPECT_EQ(t.c_cc[VMIN], 1) << baud;
    EXPECT_EQ(t.c_cc[VTIME], 0) << baud;
    EXPECT_EQ(cfgetospeed(&t), speed) << baud;
    EXPECT_EQ(cfgetispeed(&t), speed) << baud;
#ifdef TIOCGEXCL
    int exclusive = 0;
    ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1) << baud;
#endif
    EXPECT_TRUE(port.Close());
#ifdef TIOCGEXCL
    ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0) << baud << ": exclusive mode given up";
#endif
    termios after{};
    ASSERT_EQ(tcgetattr(fd, &after), 0);
    EXPECT_EQ(after.c_cflag, before.c_cflag) << baud;
    EXPECT_EQ(after.c_lflag, before.c_lflag) << baud;
    EXPECT_EQ(after.c_iflag, before.c_iflag) << baud;
    ::close(fd);
  }
  for (const int baud : {0, 1200, 38400, 115200, -9600}) {
    ScriptedLine pty;
    SerialDevicePort port;
    std::string error;
    EXPECT_FALSE(port.Open(testing::PortNamed(pty.device()), baud, error)) << baud;
    EXPECT_EQ(error, "unsupported baud rate " + std::to_string(baud));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(
        QFile::exists(QString::fromStdString(TestLockFolder() + "/" + LockFileName(pty.device()))))
        << baud << ": no lock is left";
  }
}

// Where the port's lock goes: the first folder that can be written. A
// folder that does not exist, or a file where the folder should be, is
// passed over; with none left the port opens all the same, without a lock
// (a user who may open the device but not write the lock folder can still
// use it).
TEST(SerialDevicePort, LockGoesIntoTheFirstFolderThatCanBeWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string missing = dir.filePath("missing").toStdString();
  const std::string file = dir.filePath("file").toStdString();
  ASSERT_TRUE(WriteFileBytes(QString::fromStdString(file), "a file\n"));
  const std::string first = dir.filePath("first").toStdString();
  const std::string second = dir.filePath("second").toStdString();
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(first)));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(second)));
  struct Case {
    std::vector<std::string> folders;
    std::string lock_folder;  // empty: no lock
  };
  const Case cases[] = {
      {{first}, first},
      {{first, second}, first},
      {{missing, second}, second},
      {{file, second}, second},
      {{missing}, ""},
      {{missing, file}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    ScriptedLine pty;
    SerialDevicePort port(c.folders);
    std::string error;
    ASSERT_TRUE(port.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
    const std::string expected =
        c.lock_folder.empty() ? "" : c.lock_folder + "/" + LockFileName(pty.device());
    EXPECT_EQ(port.lock_file(), expected) << c.folders.size() << " folders";
    for (const std::string& folder : {first, second}) {
      const QStringList left =
          QDir(QString::fromStdString(folder))
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
      EXPECT_EQ(left.size(), folder == c.lock_folder ? 1 : 0)
          << folder << ": " << left.join(' ').toStdString();
    }
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(expected)));
  }
}

// The lock folders: the one CORVEX_LOCK_DIR names when it is set and not
// empty, else the system's.
TEST(LockFolders, TheEnvironmentsFolderOrTheSystems) {
  const std::string own = TestLockFolder();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own, std::string(std::getenv("HOME")) + "/lock") << "the test home's own";
  const std::pair<std::optional<std::string>, std::vector<std::string>> cases[] = {
      {own, {own}},
      {"/srv/locks", {"/srv/locks"}},
      {"", SystemLockFolders()},
      {std::nullopt, SystemLockFolders()},
  };
  for (const auto& [value, folders] : cases) {
    if (value) {
      ::setenv("CORVEX_LOCK_DIR", value->c_str(), 1);
    } else {
      ::unsetenv("CORVEX_LOCK_DIR");
    }
    EXPECT_EQ(LockFolders(), folders) << value.value_or("(unset)");
  }
  ::setenv("CORVEX_LOCK_DIR", own.c_str(), 1);
}

// Taking the lock after the look found none: another program may have
// taken it meanwhile (live: refused, its lock left as it was), a stale one
// may have appeared (replaced), or a file that holds no pid (left alone,
// no lock). Releasing removes only a lock that is still this process's.
TEST(TakeLock, MeetsWhatAppearedSinceTheLook) {
  const long live = long(getppid());
  struct Case {
    const char* what;
    std::optional<std::string> before;  // in the lock's place
    bool taken;
    bool refused;
  };
  const Case cases[] = {
      {"nothing", std::nullopt, true, false},
      {"a live lock", AsciiLock(live, 10), false, true},
      {"a stale lock", AsciiLock(DeadPid(), 10), true, false},
      {"no pid", std::string("garbage\n"), false, false},
  };
  for (const Case& c : cases) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string device = "/dev/ttyUSB7";
    const QString lock = folder.filePath("LCK..ttyUSB7");
    if (c.before) {
      ASSERT_TRUE(WriteFileBytes(lock, *c.before));
    }
    const TakenLock taken = TakeLock(device, {folder.path().toStdString()});
    EXPECT_EQ(taken.path, c.taken ? lock.toStdString() : "") << c.what;
    EXPECT_EQ(taken.live.has_value(), c.refused) << c.what;
    if (taken.live) {
      EXPECT_EQ(taken.live->holder.pid, live) << c.what;
      EXPECT_EQ(taken.live->path, lock.toStdString()) << c.what;
    }
    const std::string now = ReadBytes(lock);
    EXPECT_EQ(now, c.taken ? LockFileText(getpid()) : c.before.value_or("<missing>")) << c.what;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
              c.taken || c.before ? 1 : 0)
        << c.what << ": no temporary file is left";
    ReleaseLock(lock.toStdString());
    EXPECT_EQ(ReadBytes(lock), c.taken ? "<missing>" : c.before.value_or("<missing>"))
        << c.what << ": only this process's own lock is released";
  }
}

// The far end goes away under an open port: the adapter closes the port, so
// that the wait ends quietly at its deadline instead of seeing the same error
// on every poll.
TEST(QtSerialPort, DeviceThatGoesAwayClosesThePort) {
  for (const bool event_loop : {false, true}) {
    ScriptedLine pty;
    QtSerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
    SerialWaitPump wait_pump(port);
    EventLoopPump loop_pump(port);
    Pump& pump = event_loop ? static_cast<Pump&>(loop_pump) : wait_pump;
    ASSERT_TRUE(pty.Write({0x06}));
    EXPECT_EQ(WaitFor(port, pump, 1), 1u);
    EXPECT_EQ(port.ReadAll(), Bytes{0x06});

    pty.HangUp();
    // A generous bound that only ends a hung wait.
    const MonoTime deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int slices = 0;
    while (port.IsOpen() && std::chrono::steady_clock::now() < deadline) {
      pump.Run(deadline);
      port.BytesWaiting();
      ++slices;
    }
    EXPECT_FALSE(port.IsOpen()) << "event loop " << event_loop << " after " << slices;
    EXPECT_EQ(port.BytesWaiting(), 0u);
    EXPECT_TRUE(port.ReadAll().empty());
    EXPECT_TRUE(port.Close());
  }
}

// The simulator is killed under an open port, as an adapter is unplugged:
// the port notices, is closed and its lock goes, whether the caller asks
// (DropIfLost, true once) or a pump's wait comes across it; waits end
// quietly.
TEST(QtSerialPort, SimulatorKilledUnderAnOpenPortIsNoticed) {
  const std::optional<PumpKind> cases[] = {std::nullopt, PumpKind::kSerialWait,
                                           PumpKind::kEventLoop};
  for (const std::optional<PumpKind>& kind : cases) {
    const std::string what = kind ? testing::PumpName(*kind) : "DropIfLost";
    SimProcess sim;
    ASSERT_TRUE(sim.Start());
    const std::string device = sim.device().toStdString();
    const QString lock = QString::fromStdString(TestLockFolder() + "/" + LockFileName(device));
    QtSerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(testing::PortNamed(sim.link().toStdString()), 9600, error)) << error;
    EXPECT_TRUE(QFile::exists(lock)) << what;
    EXPECT_FALSE(port.DropIfLost()) << what << ": the device is there";
    const std::unique_ptr<Pump> pump =
        testing::MakePump(kind.value_or(PumpKind::kSerialWait), port);
    ASSERT_TRUE(port.Write(Bytes{0x05}));
    EXPECT_EQ(WaitFor(port, *pump, 1), 1u) << what;
    EXPECT_EQ(port.ReadAll(), Bytes{0x06}) << what;

    sim.Kill();
    const QDeadlineTimer bound(testing::kHangMs);
    if (kind) {
      while (port.IsOpen() && !bound.hasExpired()) {
        pump->Run(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
      }
    } else {
      bool dropped = false;
      while (!dropped && !bound.hasExpired()) {
        dropped = port.DropIfLost();
        if (!dropped) QThread::msleep(5);
      }
      EXPECT_TRUE(dropped) << what;
    }
    EXPECT_FALSE(port.IsOpen()) << what;
    EXPECT_FALSE(QFile::exists(lock)) << what;
    EXPECT_FALSE(port.DropIfLost()) << what << ": noticed once";
    EXPECT_EQ(port.BytesWaiting(), 0u) << what;
    EXPECT_FALSE(port.Write(Bytes{0x05})) << what;
  }
}

// Every byte value 0..255 to the simulator and back over its
// pseudo-terminal, in the payloads of four RadioText entries (two time
// digits and 64 characters each): what the encoder stored is what was
// sent, and what it answers to a read is the same bytes again.
TEST(QtSerialPort, EveryByteValueReachesTheSimulatorAndComesBack) {
  SimProcess sim;
  ASSERT_TRUE(sim.Start());
  QtSerialPort port;
  std::string error;
  ASSERT_TRUE(port.Open(testing::PortNamed(sim.device().toStdString()), 19200, error)) << error;
  SerialWaitPump pump(port);
  const auto exchange = [&](const Bytes& frame, std::size_t answer) {
    EXPECT_TRUE(port.Write(frame));
    EXPECT_EQ(WaitFor(port, pump, answer), answer);
    return port.ReadAll();
  };
  ASSERT_EQ(exchange({0x05}, 1), Bytes{0x06});
  ASSERT_EQ(exchange(testing::Frame(Command::kConnect, 0, "%%%%%"), 1), Bytes{0x06});
  std::vector<std::string> payloads;
  for (int entry = 0; entry < 4; ++entry) {
    std::string payload = "00";
    for (int b = 0; b < 64; ++b) payload += static_cast<char>(entry * 64 + b);
    payloads.push_back(payload);
    EXPECT_EQ(exchange(testing::Frame(Command::kRadioTextEntry, std::uint8_t(entry), payload), 1),
              Bytes{0x06})
        << entry;
  }
  for (int entry = 0; entry < 4; ++entry) {
    const Bytes expected =
        testing::AckAndFrame(Command::kRadioTextEntry, std::uint8_t(entry), payloads[entry]);
    EXPECT_EQ(exchange(testing::Frame(Command::kRadioTextEntry, std::uint8_t(entry), ""),
                       expected.size()),
              expected)
        << entry;
    const QByteArray stored = sim.Value(QString("RT %1").arg(entry));
    EXPECT_EQ(stored.toStdString(), payloads[entry]) << entry;
  }
  EXPECT_EQ(port.BytesWaiting(), 0u);
}

// The window's pump on a clock the test moves on by 10 ms a slice: a
// transaction just started from the event loop does not hand the loop its
// turn at once (the window was up to date a moment ago), but a long wait
// hands it a turn once a frame (100 ms of the clock), so timers and repaints
// go on, and never a turn per slice.
TEST(EventLoopPump, TurnsComeOnceAFrameOfItsClock) {
  ScriptedLine pty;
  QtSerialPort port;
  std::string error;
  ASSERT_TRUE(port.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
  testing::FakeClock clock;
  clock.now += std::chrono::hours(1);
  EventLoopPump pump(port, clock);
  bool turned = false;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] { turned = true; });
  ticker.start();

  using std::chrono::milliseconds;
  // Each slice's deadline is a millisecond away: the real wait on the quiet
  // port stays short whatever the clock says.
  const auto turns_in = [&](milliseconds span) {
    std::vector<milliseconds> at;
    const MonoTime start = clock.now;
    for (; clock.now - start < span; clock.now += milliseconds(10)) {
      turned = false;
      pump.Run(clock.now + milliseconds(1));
      if (turned) at.push_back(std::chrono::duration_cast<milliseconds>(clock.now - start));
    }
    return at;
  };
  const std::vector<milliseconds> expected = {
      milliseconds(100), milliseconds(200), milliseconds(300), milliseconds(400), milliseconds(500),
      milliseconds(600), milliseconds(700), milliseconds(800), milliseconds(900)};
  EXPECT_EQ(turns_in(milliseconds(1000)), expected) << "one turn a frame, the first a frame in";
  // A pause longer than a frame: the next wait belongs to a new transaction.
  clock.now += milliseconds(500);
  EXPECT_EQ(turns_in(milliseconds(1000)), expected) << "after a pause";
}

// The local date and time are the system's, as Qt reads them at the same
// moment, weekday included.
TEST(SteadyClock, LocalTimeIsTheSystemsLocalTime) {
  const QDateTime before = QDateTime::currentDateTime();
  const LocalDateTime now = SteadyClock().LocalNow();
  const QDateTime after = QDateTime::currentDateTime();
  const QDateTime read(QDate(now.year, now.month, now.day),
                       QTime(now.hour, now.minute, now.second));
  ASSERT_TRUE(read.isValid());
  EXPECT_GE(read, before.addMSecs(-before.time().msec()));
  EXPECT_LE(read, after);
  EXPECT_EQ(now.weekday, read.date().dayOfWeek());
}

}  // namespace
}  // namespace corvex
