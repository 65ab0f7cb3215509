/*
 * Keeps the shared serial-line lock files: LockFolders picks the folders, and FindLiveLock reads
 * each "LCK.." file through LockFilePid and ProcessAlive, removing stale ones. TakeLock then
 * writes this process's lock under a temporary name and hard-links it into place, and ReleaseLock
 * removes it only while it still holds this pid. DeviceHolder answers a different question by
 * scanning the open descriptors under /proc. On Windows taking, releasing and liveness checks do
 * nothing, so no lock blocks there.
 */
#include "serial/port_lock.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvex {

namespace fs = std::filesystem;

namespace {

// Reads at most 4096 bytes; a missing or unreadable file gives an empty string, which LockFilePid
// takes for no lock.
std::string ReadSmallFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes;
  bytes.resize(4096);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace

std::vector<std::string> SystemLockFolders() {
  std::vector<std::string> folders;
  std::vector<fs::path> seen;
  for (const char* folder : {"/run/lock", "/var/lock"}) {
    std::error_code error;
    const fs::path canonical = fs::canonical(folder, error);
    if (error || !fs::is_directory(canonical, error)) continue;
    bool known = false;
    // Folders are compared by their resolved paths, so when /var/lock resolves to /run/lock only
    // /run/lock is listed; the name as written is kept.
    for (const fs::path& other : seen) known = known || other == canonical;
    if (known) continue;
    seen.push_back(canonical);
    folders.emplace_back(folder);
  }
  return folders;
}

std::vector<std::string> LockFolders() {
  const char* chosen = std::getenv("CORVEX_LOCK_DIR");
  if (chosen != nullptr && *chosen != '\0') return {chosen};
  return SystemLockFolders();
}

std::string LockFileName(const std::string& device) {
  // "/dev/ttyUSB0" gives "LCK..ttyUSB0"; "/tmp/a/b" gives "LCK.._tmp_a_b".
  std::string name = device.rfind("/dev/", 0) == 0 ? device.substr(5) : device;
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return "LCK.." + name;
}

std::optional<long> LockFilePid(const std::string& bytes) {
  // The ASCII form: optional blanks, the digits, then a line end (and
  // whatever a program writes on the lines after it).
  std::size_t pos = 0;
  while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t')) ++pos;
  const std::size_t digits = pos;
  long pid = 0;
  // The cap stops the sum before it can overflow: at 100000000 the loop stops on a digit, the text
  // test fails, and the bytes go to the binary reading.
  while (pos < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[pos])) &&
         pid < 100'000'000) {
    pid = pid * 10 + (bytes[pos] - '0');
    ++pos;
  }
  const bool ascii_end =
      pos == bytes.size() || bytes[pos] == '\n' || bytes[pos] == '\r' || bytes[pos] == ' ';
  // "1234" without a line end counts as text because it ends the file; "0\n" is text too but no
  // pid, and is not tried as binary.
  if (pos > digits && ascii_end) {
    if (pid > 0) return pid;
    return std::nullopt;
  }
  // The old binary form: the pid as four bytes in the machine's order. No
  // pid reaches the system's limit of 2^22, so four bytes of text ("-12\n",
  // "pid\n") never pass for one.
  constexpr std::int32_t kPidLimit = 1 << 22;
  if (bytes.size() == sizeof(std::int32_t)) {
    std::int32_t binary = 0;
    std::memcpy(&binary, bytes.data(), sizeof binary);
    if (binary > 0 && binary <= kPidLimit) return binary;
  }
  return std::nullopt;
}

bool ProcessAlive(long pid) {
#ifdef _WIN32
  (void)pid;
  return false;
#else
  if (pid <= 0) return false;
  // EPERM means the process exists but belongs to another user, so it still counts as alive.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

std::string ProcessName(long pid) {
  std::string name = ReadSmallFile("/proc/" + std::to_string(pid) + "/comm");
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

std::optional<LiveLock> FindLiveLock(const std::string& device,
                                     const std::vector<std::string>& folders) {
  const std::string name = LockFileName(device);
  for (const std::string& folder : folders) {
    const fs::path path = fs::path(folder) / name;
    std::error_code error;
    if (!fs::exists(path, error)) continue;
    const std::optional<long> pid = LockFilePid(ReadSmallFile(path));
    if (!pid) continue;
    if (ProcessAlive(*pid)) return LiveLock{PortHolder{*pid, ProcessName(*pid)}, path.string()};
    // Removal errors are ignored; a stale lock that stays is only found stale again next time.
    fs::remove(path, error);  // stale: its process is gone
  }
  return std::nullopt;
}

std::string LockFileText(long pid) {
  std::string text = std::to_string(pid);
  // 1234 gives six spaces, "1234" and a line end; a pid of ten or more digits gets no padding.
  if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
  return text + "\n";
}

TakenLock TakeLock(const std::string& device, const std::vector<std::string>& folders) {
#ifdef _WIN32
  (void)device;
  (void)folders;
  return {};
#else
  const std::string name = LockFileName(device);
  const std::string text = LockFileText(static_cast<long>(::getpid()));
  for (const std::string& folder : folders) {
    // The temporary file sits in the same folder as the lock, since link() cannot cross file
    // systems.
    std::string temporary = (fs::path(folder) / "LTMP.XXXXXX").string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) continue;  // this folder cannot be written
    // Readable by everyone, as other programs look whose the port is.
    const bool written =
        ::fchmod(fd, 0644) == 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    if (!written) {
      ::unlink(temporary.c_str());
      continue;
    }
    const std::string path = (fs::path(folder) / name).string();
    TakenLock taken;
    // A second try after a stale lock that appeared meanwhile was removed.
    for (int attempt = 0; attempt < 2; ++attempt) {
      // link() fails with EEXIST rather than replacing an existing file, so another program's lock
      // is never overwritten.
      if (::link(temporary.c_str(), path.c_str()) == 0) {
        taken.path = path;
        break;
      }
      if (errno != EEXIST) break;
      // FindLiveLock removes a stale lock, which lets the second attempt succeed; a file holding
      // no pid is left in place, so both attempts fail and the result has neither path nor live.
      taken.live = FindLiveLock(device, {folder});
      if (taken.live) break;
    }
    ::unlink(temporary.c_str());
    // Returns after the first folder where the temporary file could be written, even when linking
    // failed there; later folders are tried only when writing failed. The lock itself lives on as
    // the hard link.
    return taken;
  }
  return {};
#endif
}

void ReleaseLock(const std::string& path) {
#ifdef _WIN32
  (void)path;
#else
  if (path.empty()) return;
  // The pid check leaves alone a lock that another process took after ours was removed.
  if (LockFilePid(ReadSmallFile(path)) == static_cast<long>(::getpid())) ::unlink(path.c_str());
#endif
}

std::optional<PortHolder> DeviceHolder(const std::string& device) {
#ifdef __linux__
  std::error_code error;
  // Resolving symbolic links lets a link to a device match the targets of the /proc descriptor
  // links.
  const fs::path target = fs::canonical(device, error);
  if (error) return std::nullopt;
  const long self = static_cast<long>(::getpid());
  for (fs::directory_iterator process("/proc", error), end; !error && process != end;
       process.increment(error)) {
    const std::string pid_text = process->path().filename().string();
    if (pid_text.empty() || !std::isdigit(static_cast<unsigned char>(pid_text[0]))) continue;
    const long pid = std::atol(pid_text.c_str());
    if (pid == self) continue;
    std::error_code fd_error;
    // Descriptors of another user's process usually cannot be listed; such a process is skipped,
    // and the first match found is returned.
    for (fs::directory_iterator fd(process->path() / "fd", fd_error), fd_end;
         !fd_error && fd != fd_end; fd.increment(fd_error)) {
      std::error_code link_error;
      const fs::path opened = fs::read_symlink(fd->path(), link_error);
      if (!link_error && opened == target) return PortHolder{pid, ProcessName(pid)};
    }
  }
#else
  (void)device;
#endif
  return std::nullopt;
}

}  // namespace corvex
