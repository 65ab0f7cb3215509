#pragma once
// The lock files by which programs on a serial line keep out of each other's
// way: "LCK..ttyS0" in the system's lock folder, holding the pid of the
// process that has the port, either as ASCII text (space-padded or not, with
// a line end, possibly followed by more lines as Qt writes them) or as the
// old four-byte binary number. A lock whose process is gone is stale and
// blocks nobody.
//
// The serial adapter honours the locks of others and keeps its own while
// its port is open: ten characters of pid, right-aligned, and a line end,
// the form every program that honours these locks reads.

#include <optional>
#include <string>
#include <vector>

#include "serial/open_failure.h"

namespace corvex {

// The folders where lock files live on this system: /run/lock, and /var/lock
// where it is a different folder; those that exist.
std::vector<std::string> SystemLockFolders();

// The lock folders of this program: the one folder CORVEX_LOCK_DIR names
// when it is set and not empty (a test's own, a site's choice), else
// SystemLockFolders(). Locks are looked for in all of them and written into
// the first that can be written.
std::vector<std::string> LockFolders();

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

// "      1234\n": the lock of process `pid`.
std::string LockFileText(long pid);

struct TakenLock {
  std::string path;              // the lock written; empty when none could be
  std::optional<LiveLock> live;  // another live process's lock, met while taking ours
};

// Takes this process's lock of `device`, after FindLiveLock found none: in
// the first of `folders` that can be written, never over a file already in
// its place. The lock is written whole under a temporary name and linked
// into place, so that no program reads a lock half written, and two
// programs that looked at the same moment cannot both take it: the one that
// comes second gets `live`, the other's lock. No folder can be written (or a
// file that holds no pid has the lock's name): no lock, and no `live`
// either; the port may still be used.
TakenLock TakeLock(const std::string& device, const std::vector<std::string>& folders);

// Removes the lock at `path` if it still holds this process's pid (nothing
// for an empty path).
void ReleaseLock(const std::string& path);

// Another process that has `device` open, where the system tells (on Linux,
// from /proc; only processes this user may look at).
std::optional<PortHolder> DeviceHolder(const std::string& device);

}  // namespace corvex
