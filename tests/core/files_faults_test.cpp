// Settings files when the disk or the file misbehaves. Save: a full disk (a
// 64 KB tmpfs when this process may mount one; a file size limit always), a
// folder nobody may write into (immutable, or a read-only mount, which hold
// for root too), an immutable file, the file replaced by a folder or by a
// special file. Each must fail with the save message, leave the old file (or
// whatever stands at the path) intact, leave no temporary file, and keep
// CurrentFileName. Open: empty, truncated, binary, special and huge files
// fail with the open message before anything changes, and a huge file is
// refused without being read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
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
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/files/settings_file.h"
#include "fakes.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;
using testing::FakeUi;

constexpr LocalDateTime kNow{2026, 3, 5, 9, 7, 0, 4};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Settings that fill a file of some 20 KB: every PS and RadioText cell used.
Session FilledSession(const std::string& file_name) {
  Session s;
  for (int p = 0; p < kPsPages; ++p) {
    for (int seg = 0; seg < kPsSegments; ++seg) {
      s.config.ps.Segment(p, seg) = "P" + std::to_string(p) + "-" + std::to_string(seg) + "xyzw";
      s.config.ps.Segment(p, seg).resize(8, '.');
    }
  }
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    s.config.radiotext.grid.At(r, 1) = "42";
    s.config.radiotext.grid.At(r, 2) = std::string(64, static_cast<char>('a' + r % 26));
  }
  s.config.basic.pi = "C201";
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
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() /
           ("corvex-faults-" + std::to_string(random()) + "-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> Entries(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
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
    const std::string old_bytes = Read(path);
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
    EXPECT_EQ(Read(path), old_bytes) << "the old file must survive";
    EXPECT_EQ(Entries(folder), entries) << "no temporary file may stay behind";
  }

  fs::path dir_;
  std::vector<std::function<void()>> undo_;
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
  const std::string old_bytes = Read(path);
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
  EXPECT_EQ(Read(path), old_bytes);
  EXPECT_EQ(Entries(dir_.string()), std::vector<std::string>{"station.cvx"});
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
         Write(path + "/inside.txt", "keep");
       },
       "This is a folder, not a settings file.",
       [&] { return fs::is_directory(path) && Read(path + "/inside.txt") == "keep"; }},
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
    const std::vector<std::string> entries = Entries(dir_.string());

    EXPECT_FALSE(SaveSettings(s, ui));
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Error saving file " + path + "\r\n" + c.reason});
    EXPECT_TRUE(c.still_there());
    EXPECT_EQ(Entries(dir_.string()), entries) << "no temporary file may stay behind";
    EXPECT_EQ(s.current_file_name, path);
  }
}

// Open refuses before anything changes: the settings, the view, the file
// name and the caption stay, one message names the file.
TEST_F(FilesFaultsTest, OpenOfDamagedOrForeignFilesChangesNothing) {
  const std::string good = WriteSettingsFile(FilledSession("").config).bytes;
  const std::size_t data_end = good.rfind("\r\n", good.size() - 3) + 2;  // end of line 1261
  std::mt19937 random(20261212);
  std::string binary(good.size(), '\0');
  for (char& ch : binary) ch = static_cast<char>(random() & 0xFF);
  std::string binary_lines;  // 1262 lines of bytes without line breaks
  for (int line = 0; line < kSettingsFileLines; ++line) {
    for (int i = 0; i < 12; ++i) binary_lines += static_cast<char>(0x80 + random() % 0x80);
    binary_lines += "\r\n";
  }
  // The first 700 lines with a checksum line that matches them.
  std::string few_lines = good.substr(0, good.find("\r\n", 0) + 2);
  {
    std::size_t pos = 0;
    for (int line = 0; line < 700; ++line) pos = good.find("\r\n", pos) + 2;
    few_lines = good.substr(0, pos);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < few_lines.size() && i < kChecksumSpan; ++i) {
      sum += static_cast<unsigned char>(few_lines[i]);
    }
    few_lines += std::to_string(sum) + "\r\n";
  }

  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case files[] = {
      {"empty", ""},
      {"cut in the first line", good.substr(0, 3)},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"cut before the checksum line", good.substr(0, data_end)},
      {"cut inside the checksum line", good.substr(0, data_end + 2)},
      {"700 lines and their checksum", few_lines},
      {"random bytes", binary},
      {"1262 lines of binary", binary_lines},
      {"NUL bytes", std::string(good.size(), '\0')},
  };
  std::vector<std::string> paths;
  for (const Case& c : files) {
    const std::string path = PathOf(std::string(c.name) + ".cvx");
    Write(path, c.bytes);
    paths.push_back(path);
  }
  const std::string pipe = PathOf("pipe.cvx");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  paths.push_back(pipe);         // would block a reader for ever
  paths.push_back("/dev/zero");  // would never end
  for (const std::string& path : paths) {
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

// A huge file (sparse: 100 MB and 1 GB that take no disk space) is refused
// by its size, before a byte of it is read.
TEST_F(FilesFaultsTest, HugeFileIsRefusedWithoutReadingIt) {
  const std::string good = WriteSettingsFile(FilledSession("").config).bytes;
  for (const std::uintmax_t size : {std::uintmax_t{100} << 20, std::uintmax_t{1} << 30}) {
    const std::string path = PathOf("huge-" + std::to_string(size) + ".cvx");
    Write(path, good);
    fs::resize_file(path, size);
    Session s = FilledSession("previous.cvx");
    const Session before = s;
    FakeUi ui;
    const std::uint64_t read_before = BytesReadSoFar();
    EXPECT_FALSE(OpenSettingsFile(s, ui, kNow, path));
    const std::uint64_t read = BytesReadSoFar() - read_before;
    EXPECT_LT(read, 64u * 1024u) << "bytes read while refusing a " << size << " byte file";
    EXPECT_EQ(s.config, before.config);
    EXPECT_EQ(s.current_file_name, "previous.cvx");
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Error opening file " + path +
                                       "\r\nThe file is too large for a settings file (" +
                                       std::to_string(size) + " bytes; at most 16777216)."});
  }
}

}  // namespace
}  // namespace corvex
