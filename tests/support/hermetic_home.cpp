// A home of its own for every test program: compiled into each program that
// uses the test support, it runs before main. HOME and the XDG folders point
// into a fresh folder, made here and removed at exit, so that
//   - what the user's own settings hold (recent files, the port, the CLI's
//     state) changes nothing a test sees,
//   - nothing a test remembers reaches the user's settings,
//   - the tests CTest runs side by side never share a store (QStandardPaths'
//     test mode would give them all the same one), and
//   - the caller's CORVEX_TOKEN reaches no station client of a test, and
//   - the lock files of the serial ports the tests open, and those a test
//     writes for another program's sake, go into a lock folder of this home
//     (CORVEX_LOCK_DIR), never into the system's.
// The programs a test starts (corvex-cli, corvex, corvex-encoder-sim)
// inherit the environment, and with it this home.
//
// On Windows the user's settings live in the registry, which no environment
// variable moves; the core tests built there read no settings at all.

#ifndef _WIN32

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool MakeFolder(const std::string& path, mode_t mode = 0700) {
  return ::mkdir(path.c_str(), mode) == 0;
}

// A runtime folder as the XDG rules want it: ours, and for us alone.
bool UsableRuntimeFolder(const char* path) {
  struct stat info {};
  return path != nullptr && *path == '/' && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  (void)std::remove(path);
  return 0;
}

class HermeticHome {
 public:
  HermeticHome() : owner_(::getpid()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder =
        std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/corvex-test-home-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
      // A test that went on would read and write the user's own settings.
      std::perror("corvex tests: cannot make a home of their own");
      std::abort();
    }
    root_ = folder;
    const struct {
      const char* variable;
      const char* below;
    } places[] = {{"XDG_CONFIG_HOME", "/.config"},
                  {"XDG_DATA_HOME", "/.local/share"},
                  {"XDG_CACHE_HOME", "/.cache"},
                  {"XDG_STATE_HOME", "/.local/state"},
                  // Settings the machine holds for every user are the user's
                  // too, as far as a test is concerned: none.
                  {"XDG_CONFIG_DIRS", "/etc-xdg"}};
    (void)MakeFolder(root_ + "/.local");
    for (const auto& place : places) {
      const std::string path = root_ + place.below;
      (void)MakeFolder(path);
      ::setenv(place.variable, path.c_str(), 1);
    }
    ::setenv("HOME", root_.c_str(), 1);
    // The token a station client sends when no token file is named: the
    // caller's own would reach the station a test talks to, and a test about
    // a missing token would pass or fail by the shell it was started from.
    // A test that wants one sets it for the program it starts.
    ::unsetenv("CORVEX_TOKEN");
    // The serial ports' lock folder: a lock a test writes for another
    // program's sake, or one left by a program a test killed, meets no port
    // of the user's or of a test running beside it, and the system's lock
    // folder never sees the tests' pseudo-terminals.
    const std::string lock = root_ + "/lock";
    (void)MakeFolder(lock);
    ::setenv("CORVEX_LOCK_DIR", lock.c_str(), 1);
    // The runtime folder holds the session's sockets, not settings: one that
    // is usable stays (Qt warns about one that is not, or none).
    if (!UsableRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"))) {
      const std::string runtime = root_ + "/.runtime";
      (void)MakeFolder(runtime);
      ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
  }

  // Only in the process that made it: a child that was forked and exits
  // through exit() leaves its parent's home alone.
  ~HermeticHome() {
    if (::getpid() != owner_ || root_.empty()) return;
    (void)::nftw(root_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }

  HermeticHome(const HermeticHome&) = delete;
  HermeticHome& operator=(const HermeticHome&) = delete;

 private:
  pid_t owner_;
  std::string root_;
};

// Before any other static object of the program: none of them may have
// read a settings path yet.
__attribute__((init_priority(101))) HermeticHome hermetic_home;

}  // namespace

#endif
