#pragma once
// The command line of corvex-cli: one table of commands, and the parse step
// that turns the arguments into Options or a usage error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/feed/feed_options.h"
#include "cli/fleet/fleet_options.h"
#include "core/session.h"
#include "core/station/station_tokens.h"
#include "core/transaction_id.h"

namespace corvex::cli {

enum class Verb {
  kCheck,
  kNew,
  kVerify,
  kShow,
  kReadAll,
  kSendAll,
  kRead,
  kSend,
  kTrafficAnnounce,
  kClockEnable,
  kRadioTextEnable,
  kRadioTextSet,
  kFeed,
  kActivatePage,
  kPorts,
  kFind,
  kLint,
  kDiff,
  kFleet,
  kConfig,
  kStatus,
  kHistory,
  kTokenNew,
  kHelp,
};

// The tab a single read or send works on.
enum class Tab { kBasic, kPsn, kSchedule, kRadioText };

struct Options {
  Verb verb = Verb::kHelp;
  Tab tab = Tab::kBasic;
  std::string file;
  bool on = false;    // ta / clock / radiotext
  int page = 0;       // 0..9 (--page 1..10, activate-page N)
  int day = 0;        // 0 Monday .. 6 Sunday
  LinkSettings link;  // --port, --baud, --connect-code, --charset
  // Which of the link settings the command line gave; the others come from
  // what the window remembers, else the default (settings/remembered_link.h).
  bool port_given = false;
  bool baud_given = false;
  bool charset_given = false;
  bool code_given = false;  // --connect-code: a station service checks it then
  double wait = 600;        // --wait S: how long a transaction waits for a station's line
  bool version = false;     // --version: print VersionText() and do nothing else
  bool progress = false;    // --progress: show the steps of read-all / send-all always
  bool trace = false;       // --trace: every frame and answer on stderr as it happens
  bool changes = false;     // --changes: send-all sends only what the encoder lacks
  int entry = 0;            // radiotext set N: the entry index 0..49
  std::string text;         // radiotext set: the text, Windows-1252
  int time = 30;            // --time S, 1..99
  FeedOptions feed;         // feed: inputs, template, timing
  bool json = false;        // --json: diff, show and lint print one JSON document
  std::string token_name;   // token new NAME
  StationRole token_role = StationRole::kOperator;  // --role
  bool follow = false;             // --follow: status then prints the service's line as it happens
  FleetOptions fleet;              // fleet: the fleet file, the verb, --jobs, --json
  std::int64_t history_since = 0;  // history --since: seconds since 1970 (UTC); 0: all
  std::string history_item;        // history --item: "PSN page 2 Segment 7"; empty: all
  // find: every --port as given, in order (the other commands take the last).
  std::vector<std::string> find_ports;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // why the arguments were refused
};

ParseResult ParseArguments(int argc, const char* const argv[]);

// history --since: a date and time, local unless it ends in Z
// ("2024-05-01", "2024-05-01T12:00", "2024-05-01T12:00:00Z"), or a
// duration back from `now` ("90s", "30m", "2h", "3d", "1w"). Seconds since
// 1970 (UTC); nothing when the text is neither.
std::optional<std::int64_t> ReadSince(const std::string& text, std::int64_t now);

// What the command cannot do with the link it runs with (the options, the
// remembered values and the defaults taken together): a `radiotext set`
// TEXT longer than an entry as it travels under the character set. Empty
// when nothing; otherwise the usage error.
std::string RefusalWithLink(const Options& options);

// Whether the command talks to the encoder over options.link (and so says
// which link it uses under --trace and --progress), and whether its texts
// travel under options.link.charset.
bool UsesLink(Verb verb);
bool UsesCharset(Verb verb);

// The main tab that a single read or send of `tab` works on.
MainTab MainTabOf(Tab tab);

// The transaction a command runs (kOther for the commands that run none of
// their own: files, ports, status); its names are the core's
// (core/transaction_id.h).
TransactionId TransactionOf(const Options& options);

// The text of --help.
std::string UsageText();
// The line of --version: "corvex-cli " and the project's version.
std::string VersionText();
// The two lines a usage error prints: the error, then where help is.
std::string UsageErrorText(const std::string& error);

}  // namespace corvex::cli
