/*
 * Pages through a station service's journal, newest first, then prints up to kMostHistoryShown
 * rows oldest first, either as text lines or as an indented JSON array. It also phrases the
 * journal's state for `status`. Each next page is asked for before the oldest row id seen so far,
 * and RowLine formats a row according to its journal kind.
 */
#include "cli/history.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/common/exit_codes.h"
#include "cli/common/one_line.h"
#include "core/link/link_settings_text.h"
#include "core/results.h"
#include "station_client/status_json.h"

namespace corvex::cli {

namespace {

constexpr char kNoHistory[] = "this station service keeps no history";

std::string LocalTime(std::uint32_t time) {
  return QDateTime::fromSecsSinceEpoch(time).toString(Qt::ISODate).toStdString();
}

std::string RowLine(const wire::HistoryRow& history) {
  const JournalRow& row = history.row;
  // An empty `what` shows as "-" so the columns stay separated.
  std::string line = LocalTime(history.time) + "  " + Printable(row.client) + "  " +
                     Printable(row.what.empty() ? "-" : row.what) + "  " + Printable(row.result);
  if (row.kind == JournalKind::kTransaction) {
    char counted[64];
    std::snprintf(counted, sizeof counted, "  (%d frames, %.2f s)", row.frames, row.seconds);
    line += counted;
  } else if (row.kind == JournalKind::kWrite) {
    // A write whose earlier value the journal lacks reads "(unknown) -> new".
    line += "  " + Printable(JournalItemName(row.section, row.item)) + ": " +
            (row.from ? Printable(*row.from) : std::string("(unknown)")) + " -> " +
            Printable(row.to);
  }
  return line + "\n";
}

}  // namespace

std::string JournalStatusLine(const std::optional<wire::HistoryReply>& reply,
                              const std::string& error) {
  if (!reply) {
    return "Journal: " + (IsHistoryRefusal(error) ? std::string(kNoHistory) : Printable(error)) +
           "\n";
  }
  // A kept journal reads "Journal: kept in " followed by its state; otherwise the state stands
  // alone.
  return "Journal: " + std::string(reply->kept ? "kept in " : "") + Printable(reply->state) + "\n";
}

int RunHistory(const Options& options, StationClientPort& station) {
  const std::string path = StationAddressOf(options.link.port);
  station.set_client_name("corvex-cli");
  station.LoadCredentials(options.link.token_file, options.link.ca_file);
  wire::HistoryAsked asked;
  // The 64-bit option is clamped to the 32-bit wire field: a negative time asks from 0, and a time
  // past 0xFFFFFFFF asks from 0xFFFFFFFF.
  asked.since =
      static_cast<std::uint32_t>(std::clamp<std::int64_t>(options.history_since, 0, 0xFFFFFFFF));
  asked.item = options.history_item;
  asked.most = wire::kMostHistoryRows;
  std::vector<wire::HistoryRow> rows;  // newest first
  bool more = false;
  for (;;) {
    std::string error;
    const std::optional<wire::HistoryReply> reply = station.History(path, asked, error);
    // A refusal of permission is checked before the other failures, so it gets its own message and
    // exit code.
    if (!reply && !station.not_allowed().empty()) {
      std::fprintf(stderr, "Not allowed: %s\n", Printable(station.not_allowed()).c_str());
      return kExitNotAllowed;
    }
    if (!reply && IsHistoryRefusal(error)) {
      std::fprintf(stderr, "%s\n", kNoHistory);
      return kExitPortFailed;
    }
    if (!reply) {
      std::fprintf(stderr, "%s\n", kOpenPortMessage);
      std::fprintf(stderr, "Port: %s\nReason: %s\n", PortAddressText(options.link.port).c_str(),
                   Printable(error).c_str());
      return kExitPortFailed;
    }
    if (!reply->kept) {
      std::fprintf(stderr, "%s\n", Printable(reply->state).c_str());
      return kExitPortFailed;
    }
    rows.insert(rows.end(), reply->rows.begin(), reply->rows.end());
    more = reply->more;
    // An empty page ends the loop even when the service claims more, so paging cannot spin
    // forever.
    if (!more || reply->rows.empty()) break;
    if (static_cast<int>(rows.size()) >= kMostHistoryShown) break;
    // Rows come newest first, so the last row's id is the oldest seen yet, and the next page
    // starts before it.
    asked.before = reply->rows.back().id;
  }
  // The last page can overshoot: 980 rows plus a page of 50 make 1030, which are trimmed to the
  // newest 1000 before reversing.
  if (static_cast<int>(rows.size()) > kMostHistoryShown) rows.resize(kMostHistoryShown);
  std::reverse(rows.begin(), rows.end());
  if (options.json) {
    QJsonArray list;
    for (const wire::HistoryRow& row : rows) list.append(HistoryRowJson(row));
    std::fputs(QJsonDocument(list).toJson(QJsonDocument::Indented).toStdString().c_str(), stdout);
  } else {
    for (const wire::HistoryRow& row : rows) std::fputs(RowLine(row).c_str(), stdout);
  }
  std::fflush(stdout);
  // `more` comes from the last page fetched, so the note appears when the service reported rows
  // beyond those asked for.
  if (more) {
    std::fprintf(stderr,
                 "history: only the newest %d entries are shown; narrow with --since or --item\n",
                 kMostHistoryShown);
  }
  return kExitOk;
}

}  // namespace corvex::cli
