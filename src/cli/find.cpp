/*
 * Finds the encoder on serial ports and reports what happened to each. PortsToSearch picks the
 * ports: those of the command line, each matched to the system's list for a description, or else
 * the whole system list. RunFind builds the search settings and runs SearchPorts under a signal
 * guard. During the run a FindReport prints each rate tried and each finished port's line. With
 * --json, FindJson then turns all results into one document, and the exit code comes from
 * cancellation first and then from whether any port answered.
 */
#include "cli/find.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "cli/common/cancel_signals.h"
#include "cli/common/exit_codes.h"
#include "cli/port_list.h"
#include "core/link/encoder_probe.h"
#include "core/link/link_settings_text.h"
#include "serial/port_lock.h"

namespace corvex::cli {

namespace {

// A port's name as the file system's bytes decode.
QString Name(const std::string& port) { return QFile::decodeName(QByteArray::fromStdString(port)); }

// Gives "minicom[1234]" when the program is known, else "process 1234".
QString Holder(const PortHolder& holder) {
  if (holder.program.empty()) return QStringLiteral("process %1").arg(holder.pid);
  return QStringLiteral("%1[%2]").arg(QString::fromStdString(holder.program)).arg(holder.pid);
}

// The ports of the command line (each with the system's description of its
// device, where the system reports it), else the system's.
std::vector<SearchPort> PortsToSearch(const Options& options) {
  // The system list is read even when ports were given, so that each given port can borrow a
  // description. Both sides go through SearchDevice before they are compared. If several entries
  // map to the same device, the last one's description wins. The port itself is kept exactly as
  // typed.
  const std::vector<SerialPortEntry> system = SystemSerialPorts();
  std::vector<SearchPort> ports;
  if (options.find_ports.empty()) {
    for (const SerialPortEntry& entry : system) ports.push_back({entry.device, entry.description});
    return ports;
  }
  for (const std::string& port : options.find_ports) {
    std::string description;
    const std::string device = SearchDevice(port);
    for (const SerialPortEntry& entry : system) {
      if (SearchDevice(entry.device) == device) description = entry.description;
    }
    ports.push_back({port, description});
  }
  return ports;
}

// Each rate on stderr as it is tried, and each port's line on stdout as it
// is done (not with --json, which prints once at the end).
class FindReport : public SearchEvents {
 public:
  // Progress goes to stderr only when asked for. Per-port lines are held back under --json, so
  // that stdout carries the JSON document alone.
  FindReport(bool show_progress, bool json) : show_progress_(show_progress), json_(json) {}
  void Trying(const SearchPort& port, int baud) override {
    if (!show_progress_) return;
    std::fprintf(stderr, "%s: trying %d baud\n", port.port.c_str(), baud);
    std::fflush(stderr);
  }
  void Done(const PortSearchResult& result) override {
    if (json_) return;
    std::printf("%s\n", SearchResultLine(result).c_str());
    std::fflush(stdout);
  }

 private:
  bool show_progress_;
  bool json_;
};

}  // namespace

// A found port is added twice: to "found" with its rate and description, and to "probed" with
// answered true. Every other outcome goes to exactly one array. A missing rate is written as 0,
// and of a service's sockets only the first is named.
std::string FindJson(const std::vector<PortSearchResult>& results) {
  QJsonArray found;
  QJsonArray probed;
  QJsonArray skipped;
  for (const PortSearchResult& result : results) {
    const QString port = Name(result.port.port);
    switch (result.outcome) {
      case SearchOutcome::kFound:
        found.append(QJsonObject{{"port", port},
                                 {"baud", result.baud.value_or(0)},
                                 {"description", QString::fromStdString(result.port.description)}});
        probed.append(QJsonObject{{"port", port}, {"answered", true}});
        break;
      case SearchOutcome::kCodeRefused:
        probed.append(QJsonObject{{"port", port},
                                  {"answered", false},
                                  {"baud", result.baud.value_or(0)},
                                  {"connect_refused", true}});
        break;
      case SearchOutcome::kNoAnswer:
        probed.append(QJsonObject{{"port", port}, {"answered", false}});
        break;
      case SearchOutcome::kNotOpened:
        probed.append(QJsonObject{
            {"port", port}, {"answered", false}, {"error", QString::fromLocal8Bit(result.detail)}});
        break;
      case SearchOutcome::kHeld:
      case SearchOutcome::kStationService: {
        const bool station = result.outcome == SearchOutcome::kStationService;
        QJsonObject entry{{"port", port},
                          {"reason", station ? "station-service" : "held"},
                          {"holder", Holder(result.holder)}};
        if (!result.sockets.empty()) entry["socket"] = Name(result.sockets.front());
        skipped.append(entry);
        break;
      }
      case SearchOutcome::kCancelled:
        skipped.append(QJsonObject{{"port", port}, {"reason", "stopped"}});
        break;
    }
  }
  return QJsonDocument(QJsonObject{{"found", found}, {"probed", probed}, {"skipped", skipped}})
      .toJson(QJsonDocument::Indented)
      .toStdString();
}

int RunFind(const Options& options, EncoderLink& link, bool show_progress) {
  const std::vector<SearchPort> ports = PortsToSearch(options);
  // With --json an empty port list still goes on and prints a document with three empty arrays.
  if (ports.empty() && !options.json) {
    std::puts("No serial ports found");
    return kExitLinkFailed;
  }
  SearchSettings settings;
  // The rate in effect first: --baud, else the window's last choice.
  settings.bauds = SearchBauds(options.link.baud);
  settings.connect_code = options.link.connect_code;
  settings.lock_folders = LockFolders();
  FindReport report(show_progress, options.json);
  std::vector<PortSearchResult> results;
  {
    // The guard lives only inside this block, so it covers the search and not the output that
    // follows.
    const CancelOnSignals cancel_on_signals;
    results = SearchPorts(link, ports, settings, &report);
  }
  if (options.json) {
    const std::string out = FindJson(results);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }
  bool found = false;
  // The result is true when at least one port's answered() holds, whatever the others returned.
  for (const PortSearchResult& result : results) found = found || result.answered();
  // The cancel check comes after the JSON is written, so a stopped run still prints its partial
  // document. Cancellation also wins over a port having been found.
  if (CancelRequested()) {
    std::fputs("Find cancelled\n", stderr);
    return kExitCancelled;
  }
  return found ? kExitOk : kExitLinkFailed;
}

}  // namespace corvex::cli
