#pragma once
// Finding the encoder on the serial ports: Options > Find Encoder... in the
// window and `corvex-cli find` walk their ports with SearchPorts, one port
// after another, each with ProbePort (core/link/encoder_probe.h) over the
// program's own link, and name each result with the same line.
//
// A port that another program holds is never opened: its lock file names a
// live process (port_lock.h, in the lock folders every opening honours,
// CORVEX_LOCK_DIR included). A port that a station service owns is never
// opened either, whether its line is open at the moment or not (it reopens
// a lost line by itself, and a probe in between would take the line from
// it): a port is the station service's when
//   - its lock names a process whose program is corvexd, or
//   - a running corvexd (a process of that name whose command line this
//     user may read) names it as its line: its --port, else the `port` key
//     of its --config file, each as corvexd reads them.
// Either way the service's socket is the way to the encoder.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/link/encoder_probe.h"
#include "serial/open_failure.h"

namespace corvex {

// The station service's program name, as the system names its processes.
inline constexpr char kStationProgram[] = "corvexd";

// A port to search: as the operator or the system names it (Com1..Com4 or a
// device path) and the system's description of it (empty when none).
struct SearchPort {
  std::string port;
  std::string description;
};

// A running station service and the line it owns.
struct StationLine {
  long pid = 0;
  std::string device;                // the line, a device path (Com names made paths)
  std::vector<std::string> sockets;  // its unix: listen addresses, where its settings tell
};

// What a station service's settings name as its line and its sockets:
// `args` its command line (without the program name), `cwd` the folder it
// runs in (for relative paths; empty when unknown), `read_file` the text of
// its --config file (nothing when it cannot be read). The line is the last
// --port, else the last `port` key of the file; a network line (tcp://) or
// none gives no line.
struct StationSettingsRead {
  std::optional<std::string> device;
  std::vector<std::string> sockets;
};
StationSettingsRead ReadStationSettings(
    const std::vector<std::string>& args, const std::string& cwd,
    const std::function<std::optional<std::string>(const std::string& path)>& read_file);

// The station services running on this computer that this user may look at
// (on Linux, from /proc), with their lines.
std::vector<StationLine> RunningStationLines();

// Why a port is kept out of the search, decided before anything opens it.
enum class KeptOut : std::uint8_t {
  kNo,
  kHeld,            // another program's lock file: `holder`
  kStationService,  // a station service's line: `holder` (corvexd), `sockets`
};
struct PortGate {
  KeptOut kept_out = KeptOut::kNo;
  PortHolder holder;
  std::vector<std::string> sockets;
};
// The device a port name stands for, as the serial adapter opens it: Com
// names made device paths, symbolic links followed.
std::string SearchDevice(const std::string& port);
PortGate GateOf(const std::string& port, const std::vector<std::string>& lock_folders,
                const std::vector<StationLine>& stations);

enum class SearchOutcome : std::uint8_t {
  kFound,           // link check and connect acknowledged at `baud`
  kCodeRefused,     // the link check acknowledged at `baud`, the connect code not
  kNoAnswer,        // no rate got an answer
  kNotOpened,       // the port did not open: `detail` (open_failure.h's text)
  kHeld,            // another program holds it: not opened
  kStationService,  // a station service owns it: not opened
  kCancelled,       // the search was stopped before this port was done ("stopped")
};

struct PortSearchResult {
  SearchPort port;
  SearchOutcome outcome = SearchOutcome::kNoAnswer;
  std::optional<int> baud;
  PortHolder holder;                 // kHeld, kStationService
  std::vector<std::string> sockets;  // kStationService, where known
  std::string detail;                // kNotOpened
  bool answered() const { return outcome == SearchOutcome::kFound; }
};

// The line of a result, as the window's dialog and corvex-cli print it:
//   Found: /dev/ttyUSB0 at 9600 baud — USB-Serial (FTDI)
//   /dev/ttyS1: no answer
//   /dev/ttyS0: answers at 9600 baud but refuses the connect code
//   /dev/ttyUSB1: not opened (Permission denied)
//   /dev/ttyUSB2: held by minicom[1234], not probed
//   /dev/ttyUSB3: held by the station service corvexd[1234], not probed; use
//   unix:/run/corvex/a.sock /dev/ttyUSB4: stopped
std::string SearchResultLine(const PortSearchResult& result);
// The same without the port: "found at 9600 baud", "no answer", "held by
// minicom[1234], not probed", ... (the dialog's column beside the port).
std::string SearchOutcomeText(const PortSearchResult& result);

// Hears the search as it goes.
class SearchEvents {
 public:
  virtual ~SearchEvents() = default;
  // `port` is being probed at `baud` (before the port opens at it).
  virtual void Trying(const SearchPort& port, int baud) = 0;
  // `result` is the end of one port.
  virtual void Done(const PortSearchResult& result) = 0;
};

struct SearchSettings {
  std::vector<int> bauds;  // SearchBauds()
  std::string connect_code = "%%%%%";
  std::vector<std::string> lock_folders;  // LockFolders() for the programs
};

// Searches `ports` in order over `link` (whose cancel flag stops it: the
// port that was being probed and every one after it are kCancelled). The
// station services are looked up once, as the search starts.
std::vector<PortSearchResult> SearchPorts(EncoderLink& link, const std::vector<SearchPort>& ports,
                                          const SearchSettings& settings,
                                          SearchEvents* events = nullptr);

}  // namespace corvex
