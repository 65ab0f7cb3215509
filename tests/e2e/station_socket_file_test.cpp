// corvexd's local socket file: refused over anything but a socket that
// nobody answers on, refused in a folder that others may change, there with
// its mode and group from the moment its name appears, and at the stop
// removed only while it is still the service's own.

#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>

#include "station_rig.h"

namespace corvex {
namespace {

using testing::StationProcess;
using testing::StationTest;

// A file as lstat tells it, with what a regular file holds and where a
// symlink points: the same before and after means nobody touched it.
struct FileState {
  dev_t device = 0;
  ino_t inode = 0;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  std::string bytes;
  std::string target;
  bool operator==(const FileState&) const = default;
};

void PrintTo(const FileState& state, std::ostream* out) {
  *out << "inode " << state.inode << ", mode " << std::oct << state.mode << std::dec << ", owner "
       << state.owner << ":" << state.group;
  if (!state.bytes.empty()) *out << ", holding \"" << state.bytes << "\"";
  if (!state.target.empty()) *out << ", pointing to " << state.target;
}

std::optional<FileState> StateOf(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::lstat(name.constData(), &info) != 0) return std::nullopt;
  FileState state{info.st_dev, info.st_ino, info.st_mode, info.st_uid, info.st_gid, {}, {}};
  if (S_ISREG(info.st_mode)) state.bytes = testing::ReadFileBytes(path);
  if (S_ISLNK(info.st_mode)) state.target = QFile::symLinkTarget(path).toStdString();
  return state;
}

// A socket file that nobody listens on: what a service leaves when it is
// killed.
bool MakeStaleSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()) + 1);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// The private folders corvexd makes its sockets in, left in `folder`.
QStringList PrivateFoldersIn(const QString& folder) {
  return QDir(folder).entryList({".corvexd-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

class StationSocketFileTest : public StationTest {
 protected:
  struct Ended {
    int code = -1;
    std::string err;
  };
  // corvexd on the simulator's line, listening at `path`, which it is
  // expected to refuse: its exit code and stderr. One that listens instead
  // is stopped, and its code is then -1.
  Ended RunRefused(const QString& path) {
    QProcess corvexd;
    corvexd.start(testing::kCorvexdPath, {"--port", sim_.link(), "--listen", "unix:" + path});
    Ended ended;
    testing::WaitUntil(
        [&] {
          ended.err += corvexd.readAllStandardError().toStdString();
          return corvexd.state() == QProcess::NotRunning ||
                 ended.err.find("listening at unix:") != std::string::npos;
        },
        [&] { corvexd.waitForReadyRead(50); });
    if (corvexd.state() != QProcess::NotRunning) {
      corvexd.terminate();
      corvexd.waitForFinished(testing::kHangMs);
      return ended;
    }
    ended.err += corvexd.readAllStandardError().toStdString();
    if (corvexd.exitStatus() == QProcess::NormalExit) ended.code = corvexd.exitCode();
    return ended;
  }
};

// Only a socket that nobody answers on is taken over. Anything else at the
// path makes corvexd exit 4 with one line naming it, and stays exactly as it
// was: corvexd neither follows a symlink to a private file of ours nor
// changes it.
TEST_F(StationSocketFileTest, RefusesWhatIsNotAStaleSocket) {
  ASSERT_TRUE(sim_.Start({}));
  const QString path = station_.socket();
  const QString secret = Path("secret");
  struct Case {
    const char* what;
    std::function<bool()> plant;
    std::string line;  // after "corvexd: "
    QStringList left_as_they_were;
  };
  const std::string at = "unix:" + path.toStdString();
  const std::vector<Case> cases = {
      {"a symlink to a private file",
       [&] {
         return testing::WriteFileBytes(secret, "the studio's secret\n") &&
                QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner) &&
                QFile::link(secret, path);
       },
       at + ": a symlink is there, not a socket; corvexd leaves it alone",
       {path, secret}},
      {"a regular file",
       [&] { return testing::WriteFileBytes(path, "notes\n"); },
       at + ": a regular file is there, not a socket; corvexd leaves it alone",
       {path}},
      {"a folder",
       [&] { return QDir().mkdir(path); },
       at + ": a folder is there, not a socket; corvexd leaves it alone",
       {path}},
      {"a fifo",
       [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
       at + ": a fifo is there, not a socket; corvexd leaves it alone",
       {path}},
      {"a service that answers",
       [&] { return station_.Start(sim_.link()); },
       "another service listens at " + at,
       {path}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.plant());
    std::vector<std::optional<FileState>> before;
    for (const QString& file : c.left_as_they_were) before.push_back(StateOf(file));

    const Ended ended = RunRefused(path);
    EXPECT_EQ(ended.code, 4) << ended.err;
    EXPECT_EQ(ended.err, "corvexd: " + c.line + "\n");
    for (std::size_t i = 0; i < before.size(); ++i) {
      ASSERT_TRUE(before[i].has_value());
      EXPECT_EQ(StateOf(c.left_as_they_were[i]), before[i]) << c.left_as_they_were[i].toStdString();
    }
    if (station_.running()) {
      EXPECT_EQ(Cli({"check"}).exit_code, 0);
      EXPECT_EQ(station_.Stop(), 0);
    }
    EXPECT_EQ(PrivateFoldersIn(dir_.path()), QStringList{});
    QFile::remove(secret);
    QFile::remove(path);
    QDir().rmdir(path);
  }
}

// A socket left by a service that was killed, which nobody answers on: the
// new service takes its place, with its own mode, and serves.
TEST_F(StationSocketFileTest, TakesOverAStaleSocket) {
  ASSERT_TRUE(MakeStaleSocket(station_.socket()));
  const std::optional<FileState> stale = StateOf(station_.socket());
  ASSERT_TRUE(stale && S_ISSOCK(stale->mode));
  ASSERT_NE(stale->mode & 07777, 0660u);
  ASSERT_TRUE(StartLine()) << station_.Log();
  const std::optional<FileState> made = StateOf(station_.socket());
  ASSERT_TRUE(made && S_ISSOCK(made->mode));
  EXPECT_EQ(made->mode & 07777, 0660u);
  EXPECT_EQ(Cli({"check"}).exit_code, 0);
  EXPECT_EQ(station_.Stop(), 0);
  EXPECT_FALSE(StateOf(station_.socket()));
  EXPECT_EQ(PrivateFoldersIn(dir_.path()), QStringList{});
}

// The folder: one that users besides its owner may write to could have the
// socket taken away or replaced by another's, unless it is sticky and the
// service user's (or root's) own.
TEST_F(StationSocketFileTest, RefusesAFolderOthersMayChange) {
  ASSERT_TRUE(sim_.Start({}));
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner;       // who the folder belongs to; -1: the test's user
    std::string line;  // after "corvexd: cannot listen at unix:PATH: "; empty: serves
  };
  const uid_t nobody = 65534;
  const uid_t ours = static_cast<uid_t>(-1);
  const std::vector<Case> cases = {
      {"open-to-all", 0777, ours,
       "users besides its owner may write to the folder "
       "FOLDER (mode 0777) and it is not sticky"},
      {"open-to-group", 0770, ours,
       "users besides its owner may write to the folder "
       "FOLDER (mode 0770) and it is not sticky"},
      {"sticky-ours", 01777, ours, ""},
      {"sticky-nobodys", 01777, nobody,
       "users besides its owner may write to the folder FOLDER (mode 1777) and it belongs to "
       "user 65534, neither this service's user nor root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.owner != ours && ::geteuid() != 0) {
      std::printf("skipped %s: only root gives a folder to another user\n", c.name);
      continue;
    }
    const QString folder = Path(c.name);
    const QByteArray name = QFile::encodeName(folder);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
    if (c.owner != ours) {
      ASSERT_EQ(::chown(name.constData(), c.owner, static_cast<gid_t>(-1)), 0);
    }

    StationProcess service(folder);
    if (c.line.empty()) {
      ASSERT_TRUE(service.Start(sim_.link())) << service.Log();
      EXPECT_EQ(Cli({"check", "--port", service.port()}).exit_code, 0);
      EXPECT_EQ(service.Stop(), 0);
    } else {
      const Ended ended = RunRefused(service.socket());
      EXPECT_EQ(ended.code, 4) << ended.err;
      std::string line = c.line;
      line.replace(line.find("FOLDER"), 6, folder.toStdString());
      EXPECT_EQ(ended.err,
                "corvexd: cannot listen at " + service.port().toStdString() + ": " + line + "\n");
    }
    EXPECT_FALSE(StateOf(service.socket()));
    EXPECT_EQ(PrivateFoldersIn(folder), QStringList{});
  }
}

// With the umask of someone careless (000), the socket's name still appears
// only once it has its mode and group: the folder sees it arrive by a move
// and never sees its mode or owner change afterwards.
TEST_F(StationSocketFileTest, SocketAppearsWithItsModeAndGroup) {
  ASSERT_TRUE(sim_.Start({}));
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir_.path()).constData(),
                                IN_CREATE | IN_MOVED_TO | IN_ATTRIB),
            0);
  const mode_t before = ::umask(0);
  const bool serves = station_.Start(sim_.link());
  ::umask(before);
  ASSERT_TRUE(serves) << station_.Log();

  std::vector<std::uint32_t> at_socket;
  alignas(inotify_event) char buffer[16 * 1024];
  for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && std::string(event->name) == "corvexd.sock") {
        at_socket.push_back(event->mask & (IN_CREATE | IN_MOVED_TO | IN_ATTRIB));
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  EXPECT_EQ(at_socket, std::vector<std::uint32_t>{IN_MOVED_TO});

  struct stat line {};
  ASSERT_EQ(::stat(QFile::encodeName(sim_.link()).constData(), &line), 0);
  const std::optional<FileState> made = StateOf(station_.socket());
  ASSERT_TRUE(made && S_ISSOCK(made->mode));
  EXPECT_EQ(made->mode & 07777, 0660u);
  EXPECT_EQ(made->group, line.st_gid);
  EXPECT_EQ(Cli({"check"}).exit_code, 0);
}

// At the stop corvexd removes the socket only while it is the one it made:
// a file or another service's socket put in its place meanwhile stays.
TEST_F(StationSocketFileTest, StopRemovesOnlyItsOwnSocket) {
  ASSERT_TRUE(sim_.Start({}));
  const QString path = station_.socket();
  const QString elsewhere = Path("elsewhere");
  struct Case {
    const char* name;
    std::function<bool()> replace;  // nothing: the socket stays the service's
    std::string line;               // the line that says it was left
  };
  const std::string at = "unix:" + path.toStdString();
  const std::vector<Case> cases = {
      {"its own socket", nullptr, ""},
      {"a regular file", [&] { return testing::WriteFileBytes(elsewhere, "mine\n"); },
       at + ": a regular file is there now, not this service's socket; corvexd leaves it alone"},
      {"another socket", [&] { return MakeStaleSocket(elsewhere); },
       at + ": another socket is there now, not this service's socket; corvexd leaves it alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(station_.Start(sim_.link())) << station_.Log();
    std::optional<FileState> put;
    if (c.replace) {
      ASSERT_TRUE(c.replace());
      ASSERT_EQ(
          ::rename(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData()),
          0);
      put = StateOf(path);
      ASSERT_TRUE(put);
    }
    EXPECT_EQ(station_.Stop(), 0);
    EXPECT_EQ(StateOf(path), put);
    if (!c.line.empty()) {
      EXPECT_EQ(station_.CountInLog(c.line), 1) << station_.Log();
    }
    EXPECT_EQ(PrivateFoldersIn(dir_.path()), QStringList{});
    QFile::remove(path);
  }
}

}  // namespace
}  // namespace corvex
