// The Qt serial adapter on a pseudo-terminal that this test holds the other
// end of: port names, a second open of a held
// device, lock files of other programs, the reasons an open fails, and a
// device that goes away under an open port.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fakes.h"
#include "scripted_line.h"
#include "serial/open_failure.h"
#include "serial/port_lock.h"
#include "serial/port_names.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "sim_process.h"

namespace corvex {
namespace {

using testing::ScriptedLine;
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

TEST(QtSerialPort, SecondOpenOfAHeldDeviceFails) {
  ScriptedLine pty;
  QtSerialPort first, second;
  std::string error;
  ASSERT_TRUE(first.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
  EXPECT_FALSE(second.Open(testing::PortNamed(pty.device()), 9600, error));
  // Held by this very process: through QSerialPort's lock file where it
  // keeps it in the system's lock folder, else by the device's own refusal.
  const OpenFailure failure = ParseOpenFailure(error);
  EXPECT_TRUE(failure.kind == OpenFailureKind::kLocked || failure.kind == OpenFailureKind::kBusy)
      << error;
  if (failure.kind == OpenFailureKind::kLocked) {
    ASSERT_TRUE(failure.holder) << error;
    EXPECT_EQ(failure.holder->pid, long(getpid())) << error;
  }
  EXPECT_FALSE(second.IsOpen());
  first.Close();
  EXPECT_TRUE(second.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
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
// its lock stays byte for byte; a stale one (its process gone) is removed and
// the port opens.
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
      EXPECT_FALSE(QFile::exists(lock)) << c.what << ": a stale lock is removed";
    }
  }
}

// What is no lock of this device blocks nothing and is left alone: another
// device's lock, and a file in the lock's name that holds no pid.
TEST(QtSerialPort, OtherFilesInTheLockFolderDoNotBlock) {
  QTemporaryDir folder;
  ScriptedLine pty;
  const QString other = folder.filePath("LCK..ttyS3");
  const QString garbage = folder.filePath(QString::fromStdString(LockFileName(pty.device())));
  const std::string other_bytes = AsciiLock(long(getppid()), 10);
  ASSERT_TRUE(WriteFileBytes(other, other_bytes));
  ASSERT_TRUE(WriteFileBytes(garbage, "not a pid\n"));
  QtSerialPort port({folder.path().toStdString()});
  std::string error;
  EXPECT_TRUE(port.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
  EXPECT_EQ(ReadBytes(other), other_bytes);
  EXPECT_EQ(ReadBytes(garbage), "not a pid\n");
}

// The system's own lock folder, where QSerialPort keeps its locks and where
// it would take a padded lock of another program for stale and replace it.
TEST(QtSerialPort, LiveLockInTheSystemFolderIsLeftAsItWas) {
  const std::vector<std::string> folders = SystemLockFolders();
  if (folders.empty() || access(folders.front().c_str(), W_OK) != 0) {
    GTEST_SKIP() << "no writable system lock folder";
  }
  ScriptedLine pty;
  const QString lock = QDir(QString::fromStdString(folders.front()))
                           .filePath(QString::fromStdString(LockFileName(pty.device())));
  const std::string bytes = AsciiLock(long(getppid()), 10);
  ASSERT_TRUE(WriteFileBytes(lock, bytes));
  QtSerialPort port;
  std::string error;
  EXPECT_FALSE(port.Open(testing::PortNamed(pty.device()), 9600, error));
  EXPECT_EQ(ParseOpenFailure(error).kind, OpenFailureKind::kLocked) << error;
  EXPECT_EQ(ReadBytes(lock), bytes);
  QFile::remove(lock);
  EXPECT_TRUE(port.Open(testing::PortNamed(pty.device()), 9600, error)) << error;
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
