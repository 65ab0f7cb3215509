#include "cli/station_link.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "core/link/link_settings_text.h"
#include "core/results.h"

namespace corvex::cli {

namespace {

bool IsLiveVerb(Verb verb) {
  return verb == Verb::kTrafficAnnounce || verb == Verb::kClockEnable ||
         verb == Verb::kRadioTextEnable;
}

// What a command is to the service's queue and log: its operation's name,
// the switch's new state for a live one, the feed's entry.
std::string TransactionName(const Options& options) {
  if (options.verb == Verb::kFeed) {
    return "feed, Radiotext entry " + std::to_string(options.feed.entry + 1);
  }
  std::string name = OperationName(options);
  if (name.empty()) return "transaction";
  if (IsLiveVerb(options.verb)) name += options.on ? " on" : " off";
  return name;
}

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

void StderrStationEvents::Waiting(const std::string& holder, int ahead) {
  const std::string line = prefix_ + "waiting for the line: " + holder + " is sending (" +
                           std::to_string(ahead) + " ahead)";
  if (line == last_) return;
  last_ = line;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void StderrStationEvents::Notice(const std::string& text) {
  std::fprintf(stderr, "%s%s\n", prefix_.c_str(), text.c_str());
  std::fflush(stderr);
}

std::string StationSocketOf(const std::string& port) {
  if (!IsStationPortName(port)) return {};
  const PortAddressRead read = ReadPortAddress(port);
  return read.address ? read.address->socket : std::string();
}

std::string JoinStation(Options& options, StationClientPort& station, StationEvents& events) {
  const std::string path = StationSocketOf(options.link.port);
  if (path.empty()) return {};
  station.set_client_name("corvex-cli");
  station.set_code_given(options.code_given);
  station.set_wait_limit(std::chrono::milliseconds(static_cast<long long>(options.wait * 1000)));
  station.set_events(&events);
  station.set_transaction(
      IsLiveVerb(options.verb) ? StationTransactionKind::kLive : StationTransactionKind::kOrdinary,
      TransactionName(options));
  if (!UsesLink(options.verb)) return {};
  std::string error;
  const std::optional<StationWelcome> welcome = station.Connect(path, error);
  if (!welcome) return {};  // the first transaction's open says why
  if (options.charset_given && UsesCharset(options.verb) &&
      options.link.charset != welcome->charset) {
    return "--charset " + std::string(CharsetName(options.link.charset)) +
           " disagrees with the station service at " + options.link.port +
           ", whose texts travel as " + std::string(CharsetName(welcome->charset)) +
           "; leave --charset out";
  }
  options.link.charset = welcome->charset;
  return {};
}

int RunStatus(const Options& options, StationClientPort& station) {
  const std::string path = StationSocketOf(options.link.port);
  std::string error;
  const std::optional<std::string> json = station.Status(path, error);
  if (!json) {
    std::fprintf(stderr, "%s\n", kOpenPortMessage);
    std::fprintf(stderr, "Port: %s\nReason: %s\n", options.link.port.c_str(), error.c_str());
    return kExitPortFailed;
  }
  if (options.json) {
    std::fputs(json->c_str(), stdout);
    return kExitOk;
  }
  const QJsonObject status = QJsonDocument::fromJson(QByteArray::fromStdString(*json)).object();
  std::fputs(StatusText(status).c_str(), stdout);
  return kExitOk;
}

}  // namespace corvex::cli
