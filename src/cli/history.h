#pragma once
// `corvex-cli history --port PORT [--since TIME] [--item ITEM] [--json]`:
// what the station service's journal kept, oldest first: each transaction
// (time, client, what, result), each acknowledged write (the item as `diff
// --json` names it, from what to what) and the service's events.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli_options.h"
#include "station_client/station_client_port.h"

namespace corvex::cli {

// The most rows one `history` prints: the newest, asked page by page.
inline constexpr int kMostHistoryShown = 1000;

// The text `history` prints for `status` beside the status: "Journal: ...".
// `reply` is the service's answer, or nothing when `error` says why not.
std::string JournalStatusLine(const std::optional<wire::HistoryReply>& reply,
                              const std::string& error);

// The exit code; prints the rows on stdout.
int RunHistory(const Options& options, StationClientPort& station);

}  // namespace corvex::cli
