// Reading and durably replacing files. A save goes through a new file beside
// the target: written, flushed to the disk, renamed over the old file, and
// the folder entry flushed after, so a failure or a power cut at any moment
// leaves the old file or the complete new one, never an empty or half one.

#include "core/files/file_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/files/settings_file.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// windows.h names its own ReplaceFile (a macro for ReplaceFileW); ours is
// the one meant in this file.
#undef ReplaceFile
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace corvex {

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Windows takes a path with a drive letter and backslashes (or slashes) in
// its wide-character calls; the narrow ones would lose what the ANSI code
// page cannot hold.
std::wstring WidePath(const std::string& path) { return fs::path(path).wstring(); }
#endif

std::FILE* OpenStream(const std::string& path, const char* mode) {
#ifdef _WIN32
  std::wstring wide_mode;
  for (const char* m = mode; *m != '\0'; ++m) wide_mode += static_cast<wchar_t>(*m);
  return _wfopen(WidePath(path).c_str(), wide_mode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

// A new file for writing, failing with EEXIST when anything is at `path`, so
// a stranger's file is never reused.
std::FILE* CreateNewFile(const std::string& path) {
#ifdef _WIN32
  // The Windows C runtime has no "x" mode for fopen: open exclusively first.
  const int fd = _wopen(WidePath(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                        _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) {
    const int saved = errno;
    _close(fd);
    errno = saved;
  }
  return file;
#else
  return std::fopen(path.c_str(), "wbx");
#endif
}

std::error_code FromErrno(int error_number) {
  return {error_number != 0 ? error_number : EIO, std::generic_category()};
}

std::error_code SystemFlushFile(std::FILE* file) {
  errno = 0;
  if (std::fflush(file) != 0) return FromErrno(errno);
#ifdef _WIN32
  if (_commit(_fileno(file)) != 0) return FromErrno(errno);
#else
  if (::fsync(::fileno(file)) != 0) return FromErrno(errno);
#endif
  return {};
}

std::error_code SystemReplace(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    return {static_cast<int>(GetLastError()), std::system_category()};
  }
  return {};
#else
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec;
#endif
}

std::error_code SystemFlushFolder(const std::string& folder) {
#ifdef _WIN32
  (void)folder;  // MoveFileEx wrote the new entry through to the disk
  return {};
#else
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be written but not read (mode -wx) cannot be opened to
  // be flushed; the rename stands as it did before folders were flushed.
  if (fd < 0) return {};
  const int result = ::fsync(fd);
  const int error_number = errno;
  ::close(fd);
  // EINVAL: a file system that has no flush for folders.
  if (result != 0 && error_number != EINVAL) return FromErrno(error_number);
  return {};
#endif
}

}  // namespace

std::string SystemReason(int error_number) { return std::strerror(error_number); }

File::File(const std::string& path, const char* mode) : file_(OpenStream(path, mode)) {}

DurableSteps SystemDurableSteps() { return {SystemFlushFile, SystemReplace, SystemFlushFolder}; }

DurableSteps& CurrentDurableSteps() {
  static DurableSteps steps = SystemDurableSteps();
  return steps;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    const bool missing =
        !ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
    error = missing ? "The file does not exist." : "The file cannot be read: " + ec.message() + ".";
    return false;
  }
  if (fs::is_directory(status)) {
    error = "This is a folder, not a settings file.";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = "This is not a regular file.";
    return false;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    error = "The file cannot be read: " + ec.message() + ".";
    return false;
  }
  if (size > kMaxSettingsFileSize) {
    error = "The file is too large for a settings file (" + std::to_string(size) +
            " bytes; at most " + std::to_string(kMaxSettingsFileSize) + ").";
    return false;
  }
  File file(path, "rb");
  if (file.get() == nullptr) {
    error = "The file cannot be opened: " + SystemReason(errno) + ".";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (got != bytes.size() && std::ferror(file.get()) != 0) {
    error = "The file cannot be read: " + SystemReason(errno) + ".";
    return false;
  }
  bytes.resize(got);
  return true;
}

std::string ReplaceFile(const std::string& path, const std::string& bytes) {
  const DurableSteps& steps = CurrentDurableSteps();
  std::error_code ec;
  fs::path target(path);
  // Write through a link to its file rather than replacing the link.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::file_status old_status = fs::status(target, ec);
  const bool had_file = fs::exists(old_status);
  if (had_file && fs::is_directory(old_status)) return "This is a folder, not a settings file.";
  // A device, named pipe or socket is no settings file, and renaming the new
  // file over it would replace the special file itself (for root even one in
  // /dev), so it is left alone as Open leaves it.
  if (had_file && !fs::is_regular_file(old_status)) return "This is not a regular file.";
  // A write-protected file stays protected, as it would when written in place.
  constexpr fs::perms kAnyWrite =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (had_file && (old_status.permissions() & kAnyWrite) == fs::perms::none) {
    return "The file is write-protected.";
  }

  std::string temp;
  std::FILE* raw = nullptr;
  int open_errno = 0;
  for (int attempt = 0; attempt < 100 && raw == nullptr; ++attempt) {
    temp = target.string() + ".~save" + std::to_string(attempt) + ".tmp";
    errno = 0;
    raw = CreateNewFile(temp);  // exclusive: never reuse a stranger's file
    open_errno = errno;
    if (raw == nullptr && open_errno != EEXIST) break;
  }
  if (raw == nullptr) return "The file cannot be created: " + SystemReason(open_errno) + ".";

  File file(raw);
  if (had_file) fs::permissions(temp, old_status.permissions(), ec);
  errno = 0;
  std::string write_error;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    write_error = SystemReason(errno != 0 ? errno : EIO);
  } else if (const std::error_code flushed = steps.flush_file(file.get())) {
    // Only a file that is on the disk may replace the old one.
    write_error = flushed.message();
  }
  errno = 0;
  if (!file.Close() && write_error.empty()) write_error = SystemReason(errno != 0 ? errno : EIO);
  if (!write_error.empty()) {
    fs::remove(temp, ec);
    return "The file cannot be written: " + write_error + ".";
  }
  if (const std::error_code replaced = steps.replace(temp, target.string())) {
    fs::remove(temp, ec);
    return "The file cannot be replaced: " + replaced.message() + ".";
  }
  // The rename is durable only once the folder's new entry is on the disk.
  const fs::path folder = target.parent_path();
  if (const std::error_code flushed =
          steps.flush_folder(folder.empty() ? std::string(".") : folder.string())) {
    return "The file cannot be written: " + flushed.message() + ".";
  }
  return {};
}

}  // namespace corvex
