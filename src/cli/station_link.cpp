/*
 * Connects corvex-cli to a station service and renders what it reports. JoinStation sets up the
 * StationClientPort before a command runs and takes over the service's character set. RunStatus
 * asks for status, journal and record in three separate requests, prints them as text or JSON, and
 * with --follow keeps watching the line through FollowLine until a signal or a failure.
 * NewTokenText makes a fresh access token and the hashed line for the service's token file. Texts
 * from the service pass through Printable before they reach the terminal.
 */
#include "cli/station_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <array>
#include <cstdio>

#include "cli/common/exit_codes.h"
#include "cli/common/one_line.h"
#include "cli/common/stop_signals.h"
#include "cli/history.h"
#include "core/charset/charset.h"
#include "core/link/link_settings_text.h"
#include "core/link/trace.h"
#include "core/results.h"
#include "station_client/station_watcher.h"
#include "station_client/status_json.h"
#include "station_client/token_hash.h"

namespace corvex::cli {

namespace {

// The seconds are shown to one decimal, so 2.46 prints as "2.5 s".
std::string ClientLine(const StationClientStatus& client) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", client.seconds);
  return Printable(client.client) + " (" + Printable(client.what) + "), " + seconds;
}

// Without a record reply, a refusal means that the service does not verify, and any other error is
// printed as given. With one, the line reads off, no pass yet, or the last result with its count
// of differing items (singular for 1), followed by one indented line per difference.
std::string VerifyText(const std::optional<wire::RecordReply>& record,
                       const std::string& record_error) {
  if (!record) {
    return "Verification: " +
           (IsRecordRefusal(record_error) ? std::string("this station service does not verify")
                                          : Printable(record_error)) +
           "\n";
  }
  const StationVerifyStatus& verify = record->verify;
  if (!verify.enabled) return "Verification: off\n";
  std::string text = "Verification: every " + Printable(verify.every) + ", ";
  if (verify.result.empty()) {
    text += verify.pass_running ? "first pass under way" : "no pass yet";
  } else {
    text += "last " + Printable(verify.last) + ": " + Printable(verify.result);
    if (record->differing > 0) {
      text += " (" + std::to_string(record->differing) +
              (record->differing == 1 ? " item)" : " items)");
    }
  }
  text += "\n";
  for (const VerifyDifference& difference : verify.differences) {
    text += "  " + Printable(JournalItemName(difference.section, difference.item)) +
            ": the encoder holds \"" + Printable(difference.encoder) + "\", the record says \"" +
            Printable(difference.record) + "\"\n";
  }
  return text;
}

// The ledger block appears only when the ledger has sections, each with the record's confirmation
// when ConfirmationOf finds one.
std::string StatusText(const StationStatus& status,
                       const std::optional<wire::RecordReply>& record) {
  // Every text the service gave is shown as a terminal may show it.
  std::string text = "Service: " + Printable(status.service) + "\n";
  text += "Line: " + Printable(status.port) + ", " + std::to_string(status.baud) +
          " baud, charset " + std::string(CharsetName(status.charset)) + ", " +
          (status.line_open ? "open" : "failing");
  if (!status.line_open) text += ": " + Printable(status.line_reason);
  text += "\n";
  text += "Holder: " + (status.holder ? ClientLine(*status.holder) : "nobody") + "\n";
  for (const StationClientStatus& live : status.live) {
    text += "Live switch: " + ClientLine(live) + "\n";
  }
  text += "Queue: " +
          (status.queue.empty() ? std::string("empty") : std::to_string(status.queue.size())) +
          "\n";
  // Queue places are numbered from 1, in the order the service sent them.
  int place = 1;
  for (const StationClientStatus& waiting : status.queue) {
    text += "  " + std::to_string(place++) + ". " + ClientLine(waiting) + "\n";
  }
  if (status.ta_kept_on_by) {
    text += "TA kept on: switched on by " + Printable(*status.ta_kept_on_by) + "\n";
  }
  for (const StationClaimStatus& claim : status.claims) {
    text += "Radiotext entry " + std::to_string(claim.entry) + " kept by " +
            Printable(claim.client) +
            (claim.text
                 ? ": \"" + Printable(ClaimText(*claim.text, status.charset).toStdString()) + "\""
                 : std::string(", nothing sent yet")) +
            "\n";
  }
  if (!status.ledger.empty()) {
    text += "What the service knows the encoder holds:\n";
    for (const LedgerSection& section : status.ledger) {
      const std::string confirmation = ConfirmationOf(record, section.section);
      text += "  " + Printable(section.section) + ": " + section.State() +
              (confirmation.empty() ? std::string() : ", " + Printable(confirmation)) + "\n";
    }
  }
  text += "Last transactions:" + std::string(status.recent.empty() ? " none" : "") + "\n";
  for (const StationRecord& record : status.recent) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", record.seconds);
    text += "  " + Printable(record.at) + "  " + Printable(record.client) + "  " +
            Printable(record.what) + "  " + Printable(record.result) + "  " + seconds + "\n";
  }
  return text;
}

}  // namespace

// Returns an error text only when --charset contradicts the service. Every other outcome, a port
// that is no station address or a failed connect included, returns empty so that the command goes
// on.
std::string JoinStation(Options& options, StationClientPort& station, StationEvents& events) {
  const std::string path = StationAddressOf(options.link.port);
  if (path.empty()) return {};
  station.set_client_name("corvex-cli");
  // First: a token file that others may read is warned about there.
  station.set_events(&events);
  station.LoadCredentials(options.link.token_file, options.link.ca_file);
  station.set_code_given(options.code_given);
  // wait is in seconds: 2.5 becomes 2500 ms, with fractions of a millisecond dropped.
  station.set_wait_limit(std::chrono::milliseconds(static_cast<long long>(options.wait * 1000)));
  station.set_transaction(TransactionOf(options));
  // Verbs that do not use the link stop after this setup, and no connection is made.
  if (!UsesLink(options.verb)) return {};
  std::string error;
  const std::optional<StationWelcome> welcome = station.Connect(path, error);
  if (!welcome) return {};  // the first transaction's open says why
  if (options.charset_given && UsesCharset(options.verb) &&
      options.link.charset != welcome->charset) {
    return "--charset " + std::string(CharsetName(options.link.charset)) +
           " disagrees with the station service at " + PortAddressText(options.link.port) +
           ", whose texts travel as " + std::string(CharsetName(welcome->charset)) +
           "; leave --charset out";
  }
  // Without --charset, or for verbs that send no texts, the service's character set replaces the
  // chosen one without a message.
  options.link.charset = welcome->charset;
  return {};
}

namespace {

// `status --follow`: every frame and answer on the service's line as it
// happens, each line led by its client, until SIGINT or SIGTERM (exit 0) or
// the service goes away (exit 4).
int FollowLine(const std::string& path, const std::string& port, const StationClientPort& station) {
  QElapsedTimer clock;
  clock.start();
  int code = kExitOk;
  StationWatcher watcher(
      [&clock](const StationLineEvent& event) {
        // Trace timestamps are milliseconds since the watch started.
        const long long ms = clock.elapsed();
        const TraceLine line = event.sent
                                   ? DescribeSent(ms, event.bytes)
                                   : DescribeAnswer(ms, event.bytes, event.expected, event.fault);
        std::printf("[%s] %s\n", event.client.c_str(), FormatTraceLine(line).c_str());
        std::fflush(stdout);
      },
      [&code](const std::string& reason) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        // Records the failure first, so that the code survives whatever value exec returns.
        code = kExitPortFailed;
        QCoreApplication::exit(kExitPortFailed);
      });
  std::string error;
  if (!watcher.Start(path, "corvex-cli-status", station.token(), station.ca_file(), error)) {
    // A refusal by the service exits with kExitNotAllowed; any other start failure is reported as
    // a port that could not be opened.
    if (!watcher.not_allowed().empty()) {
      std::fprintf(stderr, "Not allowed: %s\n", watcher.not_allowed().c_str());
      return kExitNotAllowed;
    }
    std::fprintf(stderr, "%s\nPort: %s\nReason: %s\n", kOpenPortMessage, port.c_str(),
                 error.c_str());
    return kExitPortFailed;
  }
  const StopOnSignals stop_on_signals([] { QCoreApplication::exit(kExitOk); });
  // If the signal handling cannot be set up, the function returns without entering the event loop.
  if (!stop_on_signals.ok()) return kExitPortFailed;
  const int exit = QCoreApplication::exec();
  watcher.Stop();
  // The failure code set by the watcher's callback takes precedence over the event loop's return
  // value.
  return code != kExitOk ? code : exit;
}

}  // namespace

std::string NewTokenText(const std::string& name, StationRole role) {
  // 32 bytes from the system's source of secure random numbers: 256 bits,
  // as 43 characters of URL-safe base64 that a header or a file carries as
  // they are.
  QByteArray random(32, '\0');
  QRandomGenerator::system()->generate(random.begin(), random.end());
  const QByteArray token =
      random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  // Only the SHA-256 of the token goes into the token-file line, as hex from Sha256Hex; the token
  // itself appears once, in this text.
  const std::array<std::uint8_t, 32> sha256 =
      TokenSha256(std::string_view(token.constData(), static_cast<std::size_t>(token.size())));
  return "Token for " + name + " (shown only now; keep it where only its program reads it):\n" +
         token.toStdString() + "\n" + "The line for the station service's token file:\n" + name +
         " " + std::string(StationRoleName(role)) + " " + Sha256Hex(sha256) + "\n";
}

int RunStatus(const Options& options, StationClientPort& station) {
  const std::string path = StationAddressOf(options.link.port);
  // Across the network the status, too, is asked with this program's token.
  station.LoadCredentials(options.link.token_file, options.link.ca_file);
  std::string error;
  const std::optional<StationStatus> status = station.Status(path, error);
  // Not being allowed is told apart from other failures by a non-empty not_allowed() and exits
  // with kExitNotAllowed.
  if (!status && !station.not_allowed().empty()) {
    std::fprintf(stderr, "Not allowed: %s\n", Printable(station.not_allowed()).c_str());
    return kExitNotAllowed;
  }
  if (!status) {
    std::fprintf(stderr, "%s\n", kOpenPortMessage);
    std::fprintf(stderr, "Port: %s\nReason: %s\n", PortAddressText(options.link.port).c_str(),
                 Printable(error).c_str());
    return kExitPortFailed;
  }
  // The journal is asked apart: an older service refuses the request (and
  // the connection) after its status was had.
  std::string journal_error;
  const std::optional<wire::HistoryReply> journal =
      station.History(path, wire::HistoryAsked{}, journal_error);
  // The record's confirmations and the verification, asked apart as well.
  std::string record_error;
  const std::optional<wire::RecordReply> record = station.Record(path, record_error);
  // Journal and record failures do not end the command: their errors are passed on and shown in
  // place of their sections.
  if (options.json) {
    std::fputs(StatusJson(*status, journal, journal_error, record, record_error).c_str(), stdout);
  } else {
    std::fputs((StatusText(*status, record) + JournalStatusLine(journal, journal_error) +
                VerifyText(record, record_error))
                   .c_str(),
               stdout);
  }
  std::fflush(stdout);
  // Without --follow, the command ends after one report.
  if (!options.follow) return kExitOk;
  return FollowLine(path, PortAddressText(options.link.port), station);
}

}  // namespace corvex::cli
