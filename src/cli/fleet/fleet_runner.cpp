#include "cli/fleet/fleet_runner.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "cli/common/cancel_signals.h"
#include "cli/common/exit_codes.h"
#include "cli/common/failure_reason.h"
#include "cli/common/station_events.h"
#include "cli/fleet/fleet_file.h"
#include "cli/fleet/fleet_report.h"
#include "cli/fleet/site_diff.h"
#include "core/files/file_io.h"
#include "core/files/settings_file.h"
#include "core/link/encoder_link.h"
#include "core/link/link_settings_text.h"
#include "core/link/trace.h"
#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"

namespace corvex::cli {

namespace {

// Every line the fleet writes goes through here, so that the lines of sites
// finishing at the same moment never interleave.
std::mutex g_output;

void WriteLine(std::FILE* stream, const std::string& line) {
  const std::lock_guard lock(g_output);
  const std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

// The site's outcome from the transaction's result.
void Conclude(fleet::SiteResult& site, const TransactionResult& result) {
  if (result.status == TransactionStatus::kCancelled || (result.ok() && CancelRequested())) {
    // A signal during the last exchange: nothing is saved after it either.
    site.outcome = fleet::Outcome::kCancelled;
  } else if (result) {
    site.outcome = fleet::Outcome::kOk;
  } else {
    site.outcome = fleet::Outcome::kFailed;
    site.reason = FailureReason(result);
  }
}

// One site from start to end, on the calling thread. The port, pump and
// link are the site's own and live on this thread only.
void RunSite(const fleet::Site& site, FleetAction action, WireCharset charset, bool trace,
             fleet::SiteResult& out) {
  out.name = site.name;
  out.port = PortAddressText(site.port);
  out.outcome = fleet::Outcome::kFailed;  // until the verb says otherwise
  const auto start = std::chrono::steady_clock::now();

  QtSerialPort port;
  SteadyClock clock;
  SerialWaitPump pump(port);
  SilentUi ui;
  EncoderLink link(port, clock, pump);
  link.set_cancel_flag(CancelFlag());
  // The connect frame's code is masked by the trace itself.
  TraceRecorder recorder([&](const TraceLine& line) {
    WriteLine(stderr, "[" + site.name + "] " + FormatTraceLine(line));
  });
  if (trace) link.set_observer(&recorder);
  Ports ports{link, ui, clock};

  Session session;
  session.link.port = site.port;
  session.link.baud = site.baud;
  session.link.connect_code = site.connect_code;
  session.link.charset = charset;

  // A site behind a station service: its texts travel in the service's
  // character set, and what it runs shows in the service's queue and log.
  StderrStationEvents station_events("[" + site.name + "] ");
  if (site.port.IsStation()) {
    const std::string socket = StationAddressOf(site.port);
    StationClientPort& station = port.station();
    station.set_client_name("corvex-cli-fleet");
    // First: a token file that others may read is warned about there.
    station.set_events(&station_events);
    station.LoadCredentials(site.token_file, site.ca_file);
    station.set_code_given(site.connect_code_given);
    station.set_cancel_flag(CancelFlag());
    station.set_transaction({action});
    std::string error;
    if (const auto welcome = station.Connect(socket, error))
      session.link.charset = welcome->charset;
  }

  const LocalDateTime now = clock.LocalNow();
  const bool needs_file = action != TransactionKind::kFleetCheck;
  if (needs_file && site.settings.empty()) {
    out.reason =
        std::string("no settings file for ") + FleetActionName(action) + " in the fleet file";
  } else if (action == TransactionKind::kFleetCheck) {
    Conclude(out, RunTransaction(ports, session.link, [] { return true; }));
  } else if (action == TransactionKind::kFleetReadAll) {
    (void)NewSettings(session, ui, now);
    Conclude(out, ReadAll(ports, session));
    if (out.outcome == fleet::Outcome::kOk) {
      // A read that failed saved nothing: the site's file keeps what it held.
      if (const FileResult saved = SaveSettingsTo(session, ui, site.settings); !saved) {
        out.outcome = fleet::Outcome::kFailed;
        out.reason = FileFailureReason(saved);
      }
    }
  } else if (const FileResult opened = OpenSettingsFile(session, ui, now, site.settings); !opened) {
    out.reason = FileFailureReason(opened);
  } else if (action == TransactionKind::kFleetSendAll) {
    Conclude(out, SendAll(ports, session));
  } else {
    const fleet::SiteDiff diff = fleet::RunSiteDiff(ports, session);
    Conclude(out, diff.link);
    if (out.outcome == fleet::Outcome::kOk && !diff.differences.empty()) {
      out.outcome = fleet::Outcome::kDiffers;
      std::string parts;
      for (const std::string& part : diff.differences) parts += (parts.empty() ? "" : ", ") + part;
      out.reason = parts;
    }
  }
  link.set_observer(nullptr);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Folder(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace

int RunFleet(const FleetOptions& options, WireCharset charset, bool trace) {
  const auto refuse = [&](const std::string& why) {
    WriteLine(stderr, "corvex-cli: fleet file " + options.file + ": " + why);
    return kExitFileError;
  };
  // The settings files' reader says "settings file" in its reasons; what
  // makes a fleet file unreadable in the same way is said here first.
  std::error_code ec;
  if (std::filesystem::is_directory(options.file, ec)) return refuse("This is a folder.");
  if (const auto size = std::filesystem::file_size(options.file, ec);
      !ec && size > fleet::kMaxFleetFileBytes) {
    return refuse("The file is larger than 1 MiB.");
  }
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(options.file, bytes, error)) return refuse(error);
  const fleet::FleetParse parse = fleet::ParseFleetFile(bytes, Folder(options.file));
  if (!parse.sites) return refuse(FleetErrorText(parse));

  const std::vector<fleet::Site>& list = *parse.sites;
  std::vector<fleet::SiteResult> results(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    results[i].name = list[i].name;
    results[i].port = PortAddressText(list[i].port);
    results[i].outcome = fleet::Outcome::kCancelled;  // until it has run
  }
  const int wanted = options.jobs > 0 ? options.jobs : kMaxFleetJobs;
  const int jobs = std::min<int>(wanted, static_cast<int>(list.size()));

  // Sites are taken in the file's order by whichever worker is free. A
  // signal stops the exchanges in flight (the links see the flag) and
  // keeps the sites not yet started from starting.
  std::atomic<std::size_t> next{0};
  std::vector<char> ran(list.size(), 0);  // each written by its one worker only
  const auto work = [&] {
    for (std::size_t i = next++; i < list.size(); i = next++) {
      if (CancelRequested()) continue;
      RunSite(list[i], options.action, charset, trace, results[i]);
      ran[i] = 1;
      if (!options.json) WriteLine(stdout, fleet::SiteLine(results[i]));
    }
  };
  {
    const CancelOnSignals cancel_on_signals;
    // QThread rather than std::thread: a QSerialPort wants the event
    // dispatcher that a QThread sets up, though its waits never run it.
    std::vector<std::unique_ptr<QThread>> threads;
    for (int j = 0; j < jobs; ++j) {
      threads.emplace_back(QThread::create(work));
      threads.back()->start();
    }
    for (const auto& thread : threads) thread->wait();
  }

  if (options.json) {
    std::string json = fleet::FleetJson(results);
    json.pop_back();  // WriteLine ends the line
    WriteLine(stdout, json);
  } else {
    // The sites that a signal kept from starting have a line too.
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!ran[i]) WriteLine(stdout, fleet::SiteLine(results[i]));
    }
    WriteLine(stdout, fleet::SummaryLine(results));
  }
  return fleet::FleetExitCode(results, CancelRequested());
}

}  // namespace corvex::cli
