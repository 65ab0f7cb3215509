/*
 * Searches serial ports for an encoder without disturbing a port another process holds.
 * SearchPorts reads the running station services once, then for each port works out its gate: a
 * live lock file in the lock folders, or a station service whose settings name the same device. A
 * port kept out is reported with its holder and is not probed; any other port goes to ProbePort at
 * each baud. On Linux, the station services are found by reading each process's command line,
 * working directory and settings file under /proc. Each result goes to the events as it comes, and
 * the text functions turn a result into a line for the user.
 */
#include "serial/encoder_search.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "serial/port_lock.h"
#include "serial/port_names.h"

namespace corvex {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view text) {
  // The cast to unsigned char keeps isspace defined for bytes above 127.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// A path of the service's settings, as the service itself opens it.
std::string Resolved(const std::string& path, const std::string& cwd) {
  // A relative path is taken from the service's working directory, so "corvex.conf" with cwd
  // "/srv" gives "/srv/corvex.conf"; with an empty cwd (its link could not be read) the path stays
  // as given.
  if (path.empty() || fs::path(path).is_absolute() || cwd.empty()) return path;
  return (fs::path(cwd) / path).string();
}

// The line a port name stands for, where it is a device: Com names become
// their device, a network line is none.
std::optional<std::string> DeviceOfLine(const std::string& line, const std::string& cwd) {
  // An empty port, or one with "://", is a network line and names no device.
  if (line.empty() || line.find("://") != std::string::npos) return std::nullopt;
  return Resolved(PortDeviceName(line), cwd);
}

// The same device whatever its name: symbolic links followed where the
// device exists.
std::string Canonical(const std::string& path) {
  std::error_code error;
  // canonical fails for a path that does not exist; that path is then compared by its name as
  // given.
  const fs::path canonical = fs::canonical(path, error);
  return error ? path : canonical.string();
}

std::string ReadWhole(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // At most `limit` bytes are read, so a longer file is cut; a file that cannot be opened gives an
  // empty string.
  std::string bytes(limit, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// "minicom[1234]", or "process 1234" when the program is not known.
std::string HolderName(const PortHolder& holder) {
  if (holder.program.empty()) return "process " + std::to_string(holder.pid);
  return holder.program + "[" + std::to_string(holder.pid) + "]";
}

}  // namespace

StationSettingsRead ReadStationSettings(
    const std::vector<std::string>& args, const std::string& cwd,
    const std::function<std::optional<std::string>(const std::string& path)>& read_file) {
  StationSettingsRead read;
  std::optional<std::string> port;
  std::optional<std::string> config;
  std::vector<std::string> listen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only "--" options count. "--port=x" carries its value; "--port x" takes the next argument. A
    // later --port overrides an earlier one, and --listen adds up. A trailing "--port" with
    // nothing after it sets an empty port, which names no device.
    if (!arg.starts_with("--")) continue;
    std::string key = arg.substr(2);
    std::string value;
    if (const auto equals = key.find('='); equals != std::string::npos) {
      value = key.substr(equals + 1);
      key.resize(equals);
    } else if (key == "help" || key == "version") {
      // --help and --version take no value, so "--help --port x" still reads the port.
      continue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    }
    if (key == "port") port = value;
    if (key == "config") config = value;
    if (key == "listen") listen.push_back(value);
  }
  // The settings file: its `port` when the command line gave none, its
  // sockets when the command line gave none either (corvexd's own rules).
  if (config && read_file) {
    // An unreadable settings file is skipped. Lines without '=' and '#' lines are ignored, and a
    // later "port" line wins.
    if (const std::optional<std::string> text = read_file(Resolved(*config, cwd))) {
      std::optional<std::string> file_port;
      std::vector<std::string> file_listen;
      std::istringstream lines(*text);
      std::string line;
      while (std::getline(lines, line)) {
        const std::string_view entry = Trim(line);
        if (entry.empty() || entry.front() == '#') continue;
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = Trim(entry.substr(0, equals));
        const std::string value(Trim(entry.substr(equals + 1)));
        if (key == "port") file_port = value;
        if (key == "listen") file_listen.push_back(value);
      }
      if (!port) port = file_port;
      // The file's sockets replace an empty list and are never merged with the command line's.
      if (listen.empty()) listen = file_listen;
    }
  }
  if (port) read.device = DeviceOfLine(*port, cwd);
  for (const std::string& address : listen) {
    // Only unix sockets are kept, with their path resolved: "unix:run/c.sock" with cwd "/srv"
    // becomes "unix:/srv/run/c.sock".
    if (address.starts_with("unix:")) {
      read.sockets.push_back("unix:" + Resolved(address.substr(5), cwd));
    }
  }
  return read;
}

std::vector<StationLine> RunningStationLines() {
  std::vector<StationLine> stations;
#ifdef __linux__
  std::error_code error;
  // An error while walking /proc ends the walk and keeps what was found. Other systems find no
  // station.
  for (fs::directory_iterator process("/proc", error), end; !error && process != end;
       process.increment(error)) {
    const std::string name = process->path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        })) {
      continue;
    }
    const long pid = std::strtol(name.c_str(), nullptr, 10);
    if (ProcessName(pid) != kStationProgram) continue;
    // The command line: its arguments apart, the program's name dropped.
    const std::string cmdline = ReadWhole(process->path() / "cmdline", 64 * 1024);
    std::vector<std::string> args;
    // cmdline holds NUL-separated arguments: "corvexd\0--port\0/dev/ttyS0\0" splits into three,
    // and the first is dropped. std::min ends a last piece that lacks its NUL.
    for (std::size_t at = 0; at < cmdline.size();) {
      const std::size_t stop = std::min(cmdline.find('\0', at), cmdline.size());
      args.push_back(cmdline.substr(at, stop - at));
      at = stop + 1;
    }
    if (!args.empty()) args.erase(args.begin());
    std::error_code cwd_error;
    // An unreadable cwd link (the process went, or belongs to another user) leaves relative paths
    // unresolved.
    const fs::path cwd = fs::read_symlink(process->path() / "cwd", cwd_error);
    const StationSettingsRead read =
        ReadStationSettings(args, cwd_error ? std::string() : cwd.string(),
                            [](const std::string& path) -> std::optional<std::string> {
                              std::ifstream in(path, std::ios::binary);
                              // A file that cannot be opened gives nothing rather than an empty
                              // text, so the settings read skips it.
                              if (!in) return std::nullopt;
                              return ReadWhole(path, 64 * 1024);
                            });
    // A station without a device line (none given, or a network line) is not listed.
    if (read.device) stations.push_back({pid, *read.device, read.sockets});
  }
#endif
  return stations;
}

std::string SearchDevice(const std::string& port) { return Canonical(PortDeviceName(port)); }

PortGate GateOf(const std::string& port, const std::vector<std::string>& lock_folders,
                const std::vector<StationLine>& stations) {
  PortGate gate;
  const std::string device = SearchDevice(port);
  if (const std::optional<LiveLock> lock = FindLiveLock(device, lock_folders)) {
    // The lock's program decides whether the port counts as the station service's or as another
    // holder's.
    gate.kept_out =
        lock->holder.program == kStationProgram ? KeptOut::kStationService : KeptOut::kHeld;
    gate.holder = lock->holder;
  }
  for (const StationLine& station : stations) {
    // Canonical paths make a symbolic link and its target count as the same device.
    if (Canonical(station.device) != device) continue;
    // The service's own lock names the same process; its sockets come from
    // its settings either way.
    if (gate.kept_out == KeptOut::kHeld) break;
    // A lock by another program keeps kHeld and its holder. Otherwise the station's pid becomes
    // the holder, and its sockets are added.
    gate.kept_out = KeptOut::kStationService;
    gate.holder = PortHolder{station.pid, kStationProgram};
    gate.sockets = station.sockets;
    break;
  }
  return gate;
}

std::string SearchOutcomeText(const PortSearchResult& result) {
  // "?" stands in the text when the probe found no baud.
  const std::string baud = result.baud ? std::to_string(*result.baud) : std::string("?");
  switch (result.outcome) {
    case SearchOutcome::kFound:
      return "found at " + baud + " baud";
    case SearchOutcome::kCodeRefused:
      return "answers at " + baud + " baud but refuses the connect code";
    case SearchOutcome::kNoAnswer:
      return "no answer";
    case SearchOutcome::kNotOpened:
      return "not opened (" + result.detail + ")";
    case SearchOutcome::kHeld:
      return "held by " + HolderName(result.holder) + ", not probed";
    case SearchOutcome::kStationService: {
      std::string text =
          "owned by the station service " + HolderName(result.holder) + ", not probed";
      if (!result.sockets.empty()) text += "; use " + result.sockets.front();
      return text;
    }
    case SearchOutcome::kCancelled:
      // A cancelled result reads "stopped".
      break;
  }
  return "stopped";
}

std::string SearchResultLine(const PortSearchResult& result) {
  const std::string& port = result.port.port;
  if (result.outcome != SearchOutcome::kFound) return port + ": " + SearchOutcomeText(result);
  std::string line = "Found: " + port + " at " + std::to_string(result.baud.value_or(0)) + " baud";
  // The description follows a dash only when there is one.
  if (!result.port.description.empty()) line += " \u2014 " + result.port.description;
  return line;
}

std::vector<PortSearchResult> SearchPorts(EncoderLink& link, const std::vector<SearchPort>& ports,
                                          const SearchSettings& settings, SearchEvents* events) {
  // The stations are read once for the whole search, so a service started during it is not seen.
  const std::vector<StationLine> stations = RunningStationLines();
  std::vector<PortSearchResult> results;
  for (const SearchPort& port : ports) {
    PortSearchResult result;
    result.port = port;
    const PortGate gate = GateOf(port.port, settings.lock_folders, stations);
    // Cancellation is checked before each port. Every remaining port still gets a kCancelled
    // result and a Done event, so the results match the ports one for one.
    if (link.cancel_requested()) {
      result.outcome = SearchOutcome::kCancelled;
    } else if (gate.kept_out != KeptOut::kNo) {
      result.outcome =
          gate.kept_out == KeptOut::kHeld ? SearchOutcome::kHeld : SearchOutcome::kStationService;
      result.holder = gate.holder;
      result.sockets = gate.sockets;
    } else {
      const ProbeResult probe = ProbePort(link, PortAddress::Serial(port.port), settings.bauds,
                                          settings.connect_code, [&](int baud) {
                                            if (events) events->Trying(port, baud);
                                          });
      result.baud = probe.baud;
      // open_error is kept whatever the verdict; only the kNotOpened text shows it.
      result.detail = probe.open_error;
      switch (probe.verdict) {
        case ProbeVerdict::kAnswered:
          result.outcome = SearchOutcome::kFound;
          break;
        case ProbeVerdict::kCodeRefused:
          result.outcome = SearchOutcome::kCodeRefused;
          break;
        case ProbeVerdict::kNoAnswer:
          result.outcome = SearchOutcome::kNoAnswer;
          break;
        case ProbeVerdict::kNotOpened:
          result.outcome = SearchOutcome::kNotOpened;
          break;
        case ProbeVerdict::kCancelled:
          result.outcome = SearchOutcome::kCancelled;
          break;
      }
    }
    if (events) events->Done(result);
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace corvex
