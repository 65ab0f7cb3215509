#pragma once
// The lock files by which programs on a serial line keep out of each other's
// way: "LCK..ttyS0" in the system's lock folder, holding the pid of the
// process that has the port, either as ASCII text (space-padded or not, with
// a line end, possibly followed by more lines as Qt writes them) or as the
// old four-byte binary number. A lock whose process is gone is stale and
// blocks nobody.
//
// QSerialPort keeps its own lock there but takes a padded lock of another
// program for stale and replaces it, so the adapter looks first.

#include <optional>
#include <string>
#include <vector>

#include "serial/open_failure.h"

namespace corvex {

// The folders where lock files live on this system: /run/lock, and /var/lock
// where it is a different folder; those that exist.
std::vector<std::string> SystemLockFolders();

// "LCK..ttyS0" for /dev/ttyS0, "LCK..pts_3" for /dev/pts/3: the name under
// /dev with '/' as '_' (a path outside /dev: the whole path so).
std::string LockFileName(const std::string& device);

// The pid a lock file holds; nothing when the bytes are no lock.
std::optional<long> LockFilePid(const std::string& bytes);

// True when a process with this pid exists (including one of another user).
bool ProcessAlive(long pid);

// The program name of a running process, where the system tells; empty
// otherwise.
std::string ProcessName(long pid);

struct LiveLock {
  PortHolder holder;
  std::string path;
};

// Looks for a lock of `device` in `folders`. A lock of a live process is
// returned and left as it is; a stale one (its process gone) is removed,
// as every program that honours these locks does, and does not block. A file
// that holds no pid is left alone and does not block either.
std::optional<LiveLock> FindLiveLock(const std::string& device,
                                     const std::vector<std::string>& folders);

// Another process that has `device` open, where the system tells (on Linux,
// from /proc; only processes this user may look at).
std::optional<PortHolder> DeviceHolder(const std::string& device);

}  // namespace corvex
