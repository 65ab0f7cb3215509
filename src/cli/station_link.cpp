#include "cli/station_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
#include "station_client/token_hash.h"

namespace corvex::cli {

namespace {

std::string ClientLine(const StationClientStatus& client) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", client.seconds);
  return Printable(client.client) + " (" + Printable(client.what) + "), " + seconds;
}

// A claimed entry's text as its bytes went on the line, in the service's
// character set, shown in UTF-8 without its padding.
QString ClaimText(const std::string& bytes, WireCharset charset) {
  return QString::fromStdString(Windows1252ToUtf8(FromWire(bytes, charset).text)).trimmed();
}

// How far a section of the record is confirmed, from the service's record
// answer; empty when the service says nothing of it.
std::string ConfirmationOf(const std::optional<wire::RecordReply>& record,
                           const std::string& section) {
  if (!record) return {};
  for (const wire::SectionConfirmation& confirmation : record->sections) {
    if (confirmation.section == section) return confirmation.state;
  }
  return {};
}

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

QJsonObject ClientJson(const StationClientStatus& client) {
  QJsonObject object;
  object["client"] = QString::fromStdString(client.client);
  object["what"] = QString::fromStdString(client.what);
  object["seconds"] = client.seconds;
  return object;
}

// `status --json`: the status as one JSON document, the same keys as the
// text.
std::string StatusJson(const StationStatus& status,
                       const std::optional<wire::HistoryReply>& journal,
                       const std::string& journal_error,
                       const std::optional<wire::RecordReply>& record,
                       const std::string& record_error) {
  QJsonObject line;
  line["port"] = QString::fromStdString(status.port);
  line["baud"] = status.baud;
  line["charset"] = QString::fromStdString(std::string(CharsetName(status.charset)));
  line["state"] = status.line_open ? "open" : "failing";
  if (!status.line_open) line["reason"] = QString::fromStdString(status.line_reason);
  QJsonObject document;
  document["service"] = QString::fromStdString(status.service);
  document["line"] = line;
  document["holder"] = status.holder ? QJsonValue(ClientJson(*status.holder)) : QJsonValue();
  QJsonArray live, queue, recent, ledger, claims;
  for (const StationClientStatus& client : status.live) live.append(ClientJson(client));
  for (const StationClientStatus& client : status.queue) queue.append(ClientJson(client));
  for (const StationRecord& record : status.recent) {
    QJsonObject object;
    object["client"] = QString::fromStdString(record.client);
    object["what"] = QString::fromStdString(record.what);
    object["result"] = QString::fromStdString(record.result);
    object["seconds"] = record.seconds;
    object["at"] = QString::fromStdString(record.at);
    recent.append(object);
  }
  for (const LedgerSection& section : status.ledger) {
    QJsonObject object;
    object["section"] = QString::fromStdString(section.section);
    object["known"] = section.known;
    object["items"] = section.items;
    object["state"] = QString::fromStdString(section.State());
    const std::string confirmation = ConfirmationOf(record, section.section);
    object["confirmed"] =
        confirmation.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(confirmation));
    ledger.append(object);
  }
  for (const StationClaimStatus& claim : status.claims) {
    QJsonObject object;
    object["entry"] = claim.entry;
    object["client"] = QString::fromStdString(claim.client);
    object["text"] = claim.text ? QJsonValue(ClaimText(*claim.text, status.charset)) : QJsonValue();
    claims.append(object);
  }
  document["live"] = live;
  document["queue"] = queue;
  document["recent"] = recent;
  document["ledger"] = ledger;
  document["claims"] = claims;
  document["ta_kept_on_by"] = status.ta_kept_on_by
                                  ? QJsonValue(QString::fromStdString(*status.ta_kept_on_by))
                                  : QJsonValue();
  // {"kept": bool, "state": the file in use, or why there is none}.
  QJsonObject kept;
  kept["kept"] = journal && journal->kept;
  kept["state"] = QString::fromStdString(journal ? journal->state
                                                 : (IsHistoryRefusal(journal_error)
                                                        ? "this station service keeps no history"
                                                        : journal_error));
  document["journal"] = kept;
  // {"enabled", "every", "last": TIME or null, "result": "ok" | "differs" |
  // "reset" | "failed" or null, "differing", "differences": [...]}, or
  // {"enabled": false, "reason"} from a service that does not verify.
  QJsonObject verify;
  if (record) {
    const StationVerifyStatus& status_of = record->verify;
    verify["enabled"] = status_of.enabled;
    verify["every"] = QString::fromStdString(status_of.every);
    verify["last"] =
        status_of.last.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(status_of.last));
    verify["result"] = status_of.result.empty()
                           ? QJsonValue()
                           : QJsonValue(QString::fromStdString(status_of.result));
    verify["running"] = status_of.pass_running;
    verify["passes"] = status_of.passes;
    verify["repaired"] = status_of.repaired;
    verify["differing"] = record->differing;
    QJsonArray differences;
    for (const VerifyDifference& difference : status_of.differences) {
      QJsonObject object;
      object["section"] = QString::fromStdString(difference.section);
      object["item"] = QString::fromStdString(difference.item);
      object["page"] = difference.page > 0 ? QJsonValue(difference.page) : QJsonValue();
      object["segment"] = difference.segment > 0 ? QJsonValue(difference.segment) : QJsonValue();
      object["encoder"] = QString::fromStdString(difference.encoder);
      object["record"] = QString::fromStdString(difference.record);
      differences.append(object);
    }
    verify["differences"] = differences;
  } else {
    verify["enabled"] = false;
    verify["reason"] = QString::fromStdString(
        IsRecordRefusal(record_error) ? "this station service does not verify" : record_error);
  }
  document["verify"] = verify;
  return QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace

std::string JoinStation(Options& options, StationClientPort& station, StationEvents& events) {
  const std::string path = StationAddressOf(options.link.port);
  if (path.empty()) return {};
  station.set_client_name("corvex-cli");
  // First: a token file that others may read is warned about there.
  station.set_events(&events);
  station.LoadCredentials(options.link.token_file, options.link.ca_file);
  station.set_code_given(options.code_given);
  station.set_wait_limit(std::chrono::milliseconds(static_cast<long long>(options.wait * 1000)));
  station.set_transaction(TransactionOf(options));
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
        const long long ms = clock.elapsed();
        const TraceLine line = event.sent
                                   ? DescribeSent(ms, event.bytes)
                                   : DescribeAnswer(ms, event.bytes, event.expected, event.fault);
        std::printf("[%s] %s\n", event.client.c_str(), FormatTraceLine(line).c_str());
        std::fflush(stdout);
      },
      [&code](const std::string& reason) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        code = kExitPortFailed;
        QCoreApplication::exit(kExitPortFailed);
      });
  std::string error;
  if (!watcher.Start(path, "corvex-cli-status", station.token(), station.ca_file(), error)) {
    if (!watcher.not_allowed().empty()) {
      std::fprintf(stderr, "Not allowed: %s\n", watcher.not_allowed().c_str());
      return kExitNotAllowed;
    }
    std::fprintf(stderr, "%s\nPort: %s\nReason: %s\n", kOpenPortMessage, port.c_str(),
                 error.c_str());
    return kExitPortFailed;
  }
  const StopOnSignals stop_on_signals([] { QCoreApplication::exit(kExitOk); });
  if (!stop_on_signals.ok()) return kExitPortFailed;
  const int exit = QCoreApplication::exec();
  watcher.Stop();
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
  if (options.json) {
    std::fputs(StatusJson(*status, journal, journal_error, record, record_error).c_str(), stdout);
  } else {
    std::fputs((StatusText(*status, record) + JournalStatusLine(journal, journal_error) +
                VerifyText(record, record_error))
                   .c_str(),
               stdout);
  }
  std::fflush(stdout);
  if (!options.follow) return kExitOk;
  return FollowLine(path, PortAddressText(options.link.port), station);
}

}  // namespace corvex::cli
