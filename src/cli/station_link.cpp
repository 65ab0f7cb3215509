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
#include "cli/common/stop_signals.h"
#include "core/link/link_settings_text.h"
#include "core/link/trace.h"
#include "core/results.h"
#include "serial/station_watcher.h"
#include "serial/token_hash.h"

namespace corvex::cli {

namespace {

std::string Text(const QJsonValue& value) { return value.toString().toStdString(); }

std::string ClientLine(const QJsonObject& object) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", object["seconds"].toDouble());
  return Text(object["client"]) + " (" + Text(object["what"]) + "), " + seconds;
}

std::string StatusText(const QJsonObject& status) {
  const QJsonObject line = status["line"].toObject();
  std::string text = "Service: " + Text(status["service"]) + "\n";
  text += "Line: " + Text(line["port"]) + ", " + std::to_string(line["baud"].toInt()) +
          " baud, charset " + Text(line["charset"]) + ", " + Text(line["state"]);
  if (line.contains("reason")) text += ": " + Text(line["reason"]);
  text += "\n";
  text += "Holder: " +
          (status["holder"].isObject() ? ClientLine(status["holder"].toObject()) : "nobody") + "\n";
  for (const QJsonValue& live : status["live"].toArray()) {
    text += "Live switch: " + ClientLine(live.toObject()) + "\n";
  }
  const QJsonArray queue = status["queue"].toArray();
  text +=
      "Queue: " + (queue.isEmpty() ? std::string("empty") : std::to_string(queue.size())) + "\n";
  int place = 1;
  for (const QJsonValue& waiting : queue) {
    text += "  " + std::to_string(place++) + ". " + ClientLine(waiting.toObject()) + "\n";
  }
  if (status["ta_kept_on_by"].isString()) {
    text += "TA kept on: switched on by " + Text(status["ta_kept_on_by"]) + "\n";
  }
  const QJsonArray claims = status["claims"].toArray();
  for (const QJsonValue& value : claims) {
    const QJsonObject claim = value.toObject();
    text +=
        "Radiotext entry " + std::to_string(claim["entry"].toInt()) + " kept by " +
        Text(claim["client"]) +
        (claim["text"].isString() ? ": \"" + Text(claim["text"]) + "\"" : ", nothing sent yet") +
        "\n";
  }
  const QJsonArray ledger = status["ledger"].toArray();
  if (!ledger.isEmpty()) {
    text += "What the service knows the encoder holds:\n";
    for (const QJsonValue& value : ledger) {
      const QJsonObject section = value.toObject();
      text += "  " + Text(section["section"]) + ": " + Text(section["state"]) + "\n";
    }
  }
  const QJsonArray recent = status["recent"].toArray();
  text += "Last transactions:" + std::string(recent.isEmpty() ? " none" : "") + "\n";
  for (const QJsonValue& value : recent) {
    const QJsonObject record = value.toObject();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", record["seconds"].toDouble());
    text += "  " + Text(record["at"]) + "  " + Text(record["client"]) + "  " +
            Text(record["what"]) + "  " + Text(record["result"]) + "  " + seconds + "\n";
  }
  return text;
}

}  // namespace

std::string JoinStation(Options& options, StationClientPort& station, StationEvents& events) {
  const std::string path = StationAddressOf(options.link.port);
  if (path.empty()) return {};
  station.set_client_name("corvex-cli");
  station.LoadCredentials(options.link.token_file, options.link.ca_file);
  station.set_code_given(options.code_given);
  station.set_wait_limit(std::chrono::milliseconds(static_cast<long long>(options.wait * 1000)));
  station.set_events(&events);
  const TransactionId what = TransactionOf(options);
  station.set_transaction(
      IsLive(what) ? StationTransactionKind::kLive : StationTransactionKind::kOrdinary,
      ServiceName(what));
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
  const std::optional<std::string> json = station.Status(path, error);
  if (!json && !station.not_allowed().empty()) {
    std::fprintf(stderr, "Not allowed: %s\n", station.not_allowed().c_str());
    return kExitNotAllowed;
  }
  if (!json) {
    std::fprintf(stderr, "%s\n", kOpenPortMessage);
    std::fprintf(stderr, "Port: %s\nReason: %s\n", PortAddressText(options.link.port).c_str(),
                 error.c_str());
    return kExitPortFailed;
  }
  if (options.json) {
    std::fputs(json->c_str(), stdout);
  } else {
    const QJsonObject status = QJsonDocument::fromJson(QByteArray::fromStdString(*json)).object();
    std::fputs(StatusText(status).c_str(), stdout);
  }
  std::fflush(stdout);
  if (!options.follow) return kExitOk;
  return FollowLine(path, PortAddressText(options.link.port), station);
}

}  // namespace corvex::cli
