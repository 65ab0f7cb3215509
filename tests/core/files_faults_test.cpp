// Settings files when the disk or the file misbehaves. Save: a full disk (a
// 64 KB tmpfs when this process may mount one; a file size limit always), a
// folder nobody may write into (by its permissions, also for root, or
// immutable, or a read-only mount), an immutable file, the file replaced by a
// folder or by a special file. Each must fail with the save message, leave
// the old file (or whatever stands at the path) intact, leave no temporary
// file, and keep CurrentFileName. Open: special files fail with the open
// message before anything changes, and a huge file is refused without being
// read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/files/settings_file.h"
#include "fakes.h"
#include "filled_config.h"
#include "temp_folder.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;
using testing::FakeUi;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr LocalDateTime kNow{2026, 3, 5, 9, 7, 0, 4};

// Settings that fill a file of some 20 KB, a view away from the first tab
// and a current file name.
Session FilledSession(const std::string& file_name) {
  Session s;
  s.config = testing::FilledConfig();
  s.view.main_tab = MainTab::kSchedule;
  s.view.ps_page = 4;
  s.view.schedule_day = 2;
  s.current_file_name = file_name;
  return s;
}

// Bytes this process has read through read() so far.
std::uint64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

// A folder of its own; whatever a case did to it (a mount, the immutable
// flag, a file size limit) is undone before it is removed.
class FilesFaultsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
  }
  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
  std::vector<std::string> Entries(const std::string& folder) const {
    return folder_.Entries(folder);
  }

  // A 64 KB tmpfs at `folder` (made here); false when this process may not
  // mount one.
  bool MountSmallTmpfs(const std::string& folder) {
    fs::create_directories(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
    undo_.push_back([folder] { ::umount2(folder.c_str(), MNT_DETACH); });
    return true;
  }

  // Sets the immutable flag of `path` (root cannot write into or over it
  // either); false when the file system or our rights do not allow it.
  bool MakeImmutable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      const int immutable = flags | FS_IMMUTABLE_FL;
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &immutable) == 0;
    }
    ::close(fd);
    if (ok) {
      undo_.push_back([path] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
          flags &= ~FS_IMMUTABLE_FL;
          ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
      });
    }
    return ok;
  }

  // Saves the filled settings to `path` (a good save), then changes them
  // and saves again with `fault` in place: the save must fail with
  // "Error saving file <path>" and `reason`, and leave the first file and
  // the folder's entries as they were.
  void ExpectSaveFailsAndKeepsTheOldFile(const std::string& path,
                                         const std::function<bool()>& fault,
                                         const std::string& reason) {
    Session s = FilledSession("");
    FakeUi ui;
    ASSERT_TRUE(SaveSettingsTo(s, ui, path));
    const std::string old_bytes = ReadBytes(path);
    if (!fault()) GTEST_SKIP() << "this fault cannot be made here";
    const std::string folder = fs::path(path).parent_path().string();
    const std::vector<std::string> entries = Entries(folder);

    s.config.basic.pi = "9999";
    s.config.ps.Segment(9, 49) = "changed!";
    const Session before = s;
    EXPECT_FALSE(SaveSettings(s, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Error saving file " + path + "\r\n" + reason);
    EXPECT_EQ(s.current_file_name, path);
    EXPECT_EQ(s.config, before.config);
    EXPECT_EQ(ReadBytes(path), old_bytes) << "the old file must survive";
    EXPECT_EQ(Entries(folder), entries) << "no temporary file may stay behind";
  }

  // Undone in TearDown, before the folder goes.
  std::vector<std::function<void()>> undo_;
  testing::TempFolder folder_{"corvex-faults"};
};

std::string Reason(const char* what, int error_number) {
  return std::string("The file cannot be ") + what + ": " + std::strerror(error_number) + ".";
}

TEST_F(FilesFaultsTest, FullDiskOnASmallTmpfs) {
  const std::string mount_point = PathOf("small");
  if (!MountSmallTmpfs(mount_point)) {
    GTEST_SKIP() << "mounting a tmpfs needs root (CAP_SYS_ADMIN); the file size limit case "
                    "covers a failing write without it";
  }
  const std::string path = mount_point + "/station.cvx";
  ExpectSaveFailsAndKeepsTheOldFile(
      path,
      [&] {
        // Fill what the old file left free, but for a few bytes.
        std::ofstream filler(mount_point + "/filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), block.size())) filler.flush();
        return true;
      },
      Reason("written", ENOSPC));
}

// A write that fails half way, without root: the process may not make a
// file larger than 4 KB (EFBIG, the signal ignored), as a full disk stops it.
TEST_F(FilesFaultsTest, FullDiskAsAFileSizeLimit) {
  const std::string path = PathOf("station.cvx");
  Session s = FilledSession("");
  FakeUi ui;
  ASSERT_TRUE(SaveSettingsTo(s, ui, path));
  const std::string old_bytes = ReadBytes(path);
  ASSERT_GT(old_bytes.size(), 8192u);

  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  limit.rlim_cur = 4096;
  void (*old_handler)(int) = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  s.config.basic.pi = "9999";
  const bool saved = SaveSettings(s, ui).ok();
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Error saving file " + path + "\r\n" +
                                                  Reason("written", EFBIG)});
  EXPECT_EQ(ReadBytes(path), old_bytes);
  EXPECT_EQ(Entries(folder_.path().string()), std::vector<std::string>{"station.cvx"});
  EXPECT_EQ(s.current_file_name, path);
}

// Folder permissions do not stop root; the immutable flag and a read-only
// mount do.
TEST_F(FilesFaultsTest, ImmutableFolder) {
  const std::string folder = PathOf("locked");
  fs::create_directories(folder);
  ExpectSaveFailsAndKeepsTheOldFile(
      folder + "/station.cvx", [&] { return MakeImmutable(folder); }, Reason("created", EPERM));
}

TEST_F(FilesFaultsTest, ImmutableFile) {
  const std::string path = PathOf("station.cvx");
  ExpectSaveFailsAndKeepsTheOldFile(
      path, [&] { return MakeImmutable(path); }, Reason("replaced", EPERM));
}

TEST_F(FilesFaultsTest, ReadOnlyMount) {
  const std::string mount_point = PathOf("ro");
  if (!MountSmallTmpfs(mount_point)) GTEST_SKIP() << "mounting a tmpfs needs root";
  ExpectSaveFailsAndKeepsTheOldFile(
      mount_point + "/station.cvx",
      [&] {
        return ::mount("tmpfs", mount_point.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") ==
               0;
      },
      Reason("created", EROFS));
}

// A folder whose permissions forbid writing. Root passes over permissions,
// so as root the save runs under another user's file system identity:
// setfsuid drops the rights that pass over them, for this thread alone, and
// only while the save runs.
TEST_F(FilesFaultsTest, ReadOnlyFolder) {
  const std::string folder = PathOf("read-only");
  fs::create_directories(folder);
  const std::string path = folder + "/station.cvx";
  Session s = FilledSession("");
  FakeUi ui;
  ASSERT_TRUE(SaveSettingsTo(s, ui, path));
  const std::string old_bytes = ReadBytes(path);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  undo_.push_back([folder] { fs::permissions(folder, fs::perms::owner_all); });

  s.config.basic.pi = "9999";
  const Session before = s;
  bool saved = true;
  if (::geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    ::setfsuid(kNobody);
    const bool changed = static_cast<uid_t>(::setfsuid(kNobody)) == kNobody;
    if (changed) saved = SaveSettings(s, ui).ok();
    ::setfsuid(0);
    ASSERT_TRUE(changed) << "setfsuid did not take";
  } else {
    saved = SaveSettings(s, ui).ok();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Error saving file " + path + "\r\n" +
                                                  Reason("created", EACCES)});
  EXPECT_EQ(s.current_file_name, path);
  EXPECT_EQ(s.config, before.config);
  EXPECT_EQ(ReadBytes(path), old_bytes) << "the old file must survive";
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"station.cvx"});
}

// The settings file was replaced by something else after it was opened:
// Save leaves that in place and says why.
TEST_F(FilesFaultsTest, FileReplacedByAFolderOrASpecialFile) {
  const std::string path = PathOf("station.cvx");
  const std::string pipe = PathOf("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  struct Case {
    const char* what;
    std::function<void()> replace;
    std::string reason;
    std::function<bool()> still_there;
  };
  const Case cases[] = {
      {"folder with a file in it",
       [&] {
         fs::remove(path);
         fs::create_directory(path);
         WriteBytes(path + "/inside.txt", "keep");
       },
       "This is a folder, not a settings file.",
       [&] { return fs::is_directory(path) && ReadBytes(path + "/inside.txt") == "keep"; }},
      {"named pipe",
       [&] {
         fs::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
       },
       "This is not a regular file.", [&] { return fs::is_fifo(path); }},
      {"link to a named pipe",
       [&] {
         fs::remove(path);
         fs::create_symlink(pipe, path);
       },
       "This is not a regular file.",
       [&] { return fs::is_symlink(path) && fs::is_fifo(pipe) && fs::is_fifo(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(path, ec);
    Session s = FilledSession("");
    FakeUi ui;
    ASSERT_TRUE(SaveSettingsTo(s, ui, path));
    c.replace();
    const std::vector<std::string> entries = Entries(folder_.path().string());

    EXPECT_FALSE(SaveSettings(s, ui));
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Error saving file " + path + "\r\n" + c.reason});
    EXPECT_TRUE(c.still_there());
    EXPECT_EQ(Entries(folder_.path().string()), entries) << "no temporary file may stay behind";
    EXPECT_EQ(s.current_file_name, path);
  }
}

// Files that are no regular file: Open refuses them before reading (a pipe
// would block a reader for ever, /dev/zero never ends) and changes nothing.
// Damaged, foreign and over-large regular files are refused in files_test.
TEST_F(FilesFaultsTest, OpenOfSpecialFilesChangesNothing) {
  const std::string pipe = PathOf("pipe.cvx");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  for (const std::string& path : {pipe, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    Session s = FilledSession("previous.cvx");
    const Session before = s;
    FakeUi ui;
    EXPECT_FALSE(OpenSettingsFile(s, ui, kNow, path));
    EXPECT_EQ(s.config, before.config);
    EXPECT_EQ(s.view, before.view);
    EXPECT_EQ(s.current_file_name, "previous.cvx");
    EXPECT_EQ(CaptionText(s), "Velmora Corvex - previous.cvx");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("Error opening file " + path + "\r\n", 0), 0u) << ui.messages[0];
    EXPECT_TRUE(ui.changes.empty());
  }
}

// A huge file (sparse: 1 GB that takes no disk space) is refused by its
// size, before a byte of it is read.
TEST_F(FilesFaultsTest, HugeFileIsRefusedWithoutReadingIt) {
  const std::string path = PathOf("huge.cvx");
  WriteBytes(path, WriteSettingsFile(FilledSession("").config).bytes);
  fs::resize_file(path, std::uintmax_t{1} << 30);
  Session s = FilledSession("previous.cvx");
  const Session before = s;
  FakeUi ui;
  const std::uint64_t read_before = BytesReadSoFar();
  EXPECT_FALSE(OpenSettingsFile(s, ui, kNow, path));
  EXPECT_LT(BytesReadSoFar() - read_before, 64u * 1024u) << "bytes read while refusing it";
  EXPECT_EQ(s.config, before.config);
  EXPECT_EQ(s.current_file_name, "previous.cvx");
  EXPECT_EQ(ui.messages, std::vector<std::string>{
                             "Error opening file " + path +
                             "\r\nThe file is too large for a settings file (1073741824 bytes; "
                             "at most 16777216)."});
}

}  // namespace
}  // namespace corvex
