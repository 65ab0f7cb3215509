/*
 * Turns the corvex-cli command line into an Options value, or into a one-line refusal that
 * UsageErrorText wraps. ParseArguments reads in two passes: a loop sorts each argument into a
 * flag, a valued option ("--name VALUE" or "--name=VALUE") or a positional word, then the first
 * positional word is looked up in kCommands, its argument count and arguments are checked, and
 * options that do not belong to that verb are refused. UsageText prints its command list from the
 * same kCommands table, so the help and the parser share one source. UsesLink, UsesCharset,
 * MainTabOf and TransactionOf tell the rest of the program what a parsed verb needs, and ReadSince
 * turns a --since text into seconds since the epoch.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

#include "core/charset/charset.h"
#include "core/link/encoder_link.h"
#include "core/link/link_settings_text.h"
#include "core/operations/transactions.h"
#include "core/radiotext/radiotext_entry.h"
#include "core/station/station_tokens.h"

namespace corvex::cli {

namespace {

// What follows a command's name.
enum class Args {
  kNone,        // check
  kFile,        // new FILE
  kTabFile,     // read basic FILE
  kOnOff,       // ta on
  kPageNumber,  // activate-page N
  kEntryText,   // radiotext set N TEXT
  kFleet,       // fleet FLEET VERB
  kTokenNew,    // token new NAME
};

// One row of the command table. The part of synopsis before its first double blank doubles as the
// usage line that ParseArguments shows when the argument count is wrong, so that part must hold
// exactly the command's words.
struct CommandSpec {
  const char* name;
  Verb verb;
  Args args;
  const char* synopsis;
};

// Order matters twice: UsageText lists commands in this order, and ParseArguments takes the first
// row whose name matches. The two "radiotext" rows share a name and are told apart only by whether
// their args is kEntryText.
constexpr std::array<CommandSpec, 23> kCommands{{
    {"check", Verb::kCheck, Args::kNone, "check                 link check and connect only"},
    {"new", Verb::kNew, Args::kFile,
     "new FILE              write a settings file of the start-up state"},
    {"verify", Verb::kVerify, Args::kFile, "verify FILE           check a settings file"},
    {"show", Verb::kShow, Args::kFile,
     "show FILE             print every section of a settings file"},
    {"lint", Verb::kLint, Args::kFile,
     "lint FILE             list texts a radio shows otherwise, and on-air warnings"},
    {"read-all", Verb::kReadAll, Args::kFile,
     "read-all FILE         Read All from the encoder into a new FILE"},
    {"send-all", Verb::kSendAll, Args::kFile,
     "send-all FILE         Send All of FILE to the encoder"},
    {"read", Verb::kRead, Args::kTabFile,
     "read TAB FILE         read one tab into FILE (TAB: basic|psn|schedule|radiotext)"},
    {"send", Verb::kSend, Args::kTabFile, "send TAB FILE         send one tab of FILE"},
    {"ta", Verb::kTrafficAnnounce, Args::kOnOff,
     "ta on|off             traffic announcement, live"},
    {"clock", Verb::kClockEnable, Args::kOnOff, "clock on|off          clock time enable, live"},
    {"radiotext", Verb::kRadioTextEnable, Args::kOnOff,
     "radiotext on|off      RadioText enable, live"},
    {"radiotext", Verb::kRadioTextSet, Args::kEntryText,
     "radiotext set N TEXT  write RadioText entry N (1..50) alone; \"\" empties it"},
    {"feed", Verb::kFeed, Args::kNone,
     "feed                  keep a RadioText entry in step with a playout system"},
    {"activate-page", Verb::kActivatePage, Args::kPageNumber,
     "activate-page N       make PS page N (1..10) the active one"},
    {"ports", Verb::kPorts, Args::kNone,
     "ports                 list the serial ports and what Com1..Com4 stand for"},
    {"find", Verb::kFind, Args::kNone,
     "find                  look for the encoder on the serial ports (or each --port)"},
    {"diff", Verb::kDiff, Args::kFile,
     "diff FILE             list where the encoder differs from FILE (FILE unchanged)"},
    {"fleet", Verb::kFleet, Args::kFleet,
     "fleet FLEET VERB      check, diff, send-all or read-all on every site of FLEET"},
    {"config", Verb::kConfig, Args::kNone,
     "config                print the port, baud and charset in effect and their source"},
    {"status", Verb::kStatus, Args::kNone,
     "status                a station service's line, holder, queue and last transactions"},
    {"history", Verb::kHistory, Args::kNone,
     "history               what a station service's journal kept: who changed what"},
    {"token", Verb::kTokenNew, Args::kTokenNew,
     "token new NAME        a new token for a station service (--role operator|monitor)"},
}};

// Each byte goes through unsigned char before std::tolower, because a negative char value is
// undefined for it. Only ASCII letters change; other bytes pass through as they are.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Reads a whole decimal int within [low, high]. std::from_chars takes no leading '+' or blank, so
// "+3", " 3" and "" are refused, while "03" gives 3. Trailing characters ("3x") and values out of
// range also give nullopt.
std::optional<int> Number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Tab names match exactly and in lower case only: "Basic" is refused.
std::optional<Tab> TabNamed(std::string_view name) {
  if (name == "basic") return Tab::kBasic;
  if (name == "psn") return Tab::kPsn;
  if (name == "schedule") return Tab::kSchedule;
  if (name == "radiotext") return Tab::kRadioText;
  return std::nullopt;
}

// Case-insensitive: the argument and each kDayNames entry are lowered before comparing. The result
// is the index into kDayNames, 0 up to kScheduleDays - 1.
std::optional<int> DayNamed(std::string_view name) {
  const std::string lower = Lower(name);
  for (int d = 0; d < kScheduleDays; ++d) {
    if (lower == Lower(kDayNames[d])) return d;
  }
  return std::nullopt;
}

// Seconds, fractions allowed ("0.5"), 0 up to a day.
std::optional<double> Seconds(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // !(value >= 0) is written this way so that a NaN, which std::from_chars reads from "nan", fails
  // too; "inf" fails through value > 86400. A negative value fails as well, while 0 passes, so
  // callers that need more than 0 check again.
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > 86400) {
    return std::nullopt;
  }
  return value;
}

// A ParseResult with no options and only the error text.
ParseResult Refuse(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

std::string UsageText() {
  std::string text =
      "Usage: corvex-cli COMMAND [ARGS] [--port P] [--baud B] [--connect-code C]\n"
      "                  [--page 1..10] [--day monday..sunday] [--progress]\n"
      "                  [--trace] [--charset windows-1252|rds] [--time S] [--json]\n"
      "       corvex-cli feed --file PATH|--udp [HOST:]PORT|--tcp [HOST:]PORT|--http [HOST:]PORT\n"
      "                       |--poll URL|--stdin ...\n"
      "       corvex-cli fleet FLEET check|diff|send-all|read-all [--jobs N] [--json]\n"
      "\nCommands:\n";
  // The command lines come from kCommands' synopses, so a row added there shows up in the help
  // with no change here.
  for (const CommandSpec& entry : kCommands) text += std::string("  ") + entry.synopsis + "\n";
  text += "  --help                this text\n";
  text += "  --version             the program's name and version\n";
  text +=
      "\nOptions:\n"
      "  --port P              Com1..Com4, a device path, tcp://HOST:PORT, or a\n"
      "                        station service: unix:PATH or corvex://HOST:PORT\n"
      "                        (docs/station.md) (default:\n"
      "                        the port the window last chose, else Com1); find\n"
      "                        takes it more than once, serial ports only\n"
      "  --baud B              2400, 4800, 9600 or 19200 (default: the window's last\n"
      "                        choice, else 9600)\n"
      "  --connect-code C      the encoder's 5-character access code (default %%%%%)\n"
      "  --token-file F        corvex://: the file holding this program's token\n"
      "                        (default: the environment variable CORVEX_TOKEN)\n"
      "  --ca-file F           corvex://: the PEM file of the authority that signed\n"
      "                        the station's certificate (default: the system's)\n"
      "  --page N              PS page of read/send psn (default 1)\n"
      "  --day D               schedule day of read/send schedule (default monday)\n"
      "  --progress            show each step of read-all and send-all on stderr\n"
      "                        (without it only when stderr is a terminal)\n"
      "  --trace               print every frame sent and every answer on stderr as it\n"
      "                        happens: ms, tx/rx, hex bytes, meaning, fault (the\n"
      "                        connect code shows as *****)\n"
      "  --charset C           how PS and RadioText texts travel: windows-1252, each\n"
      "                        byte as the file holds it, or rds, the receivers'\n"
      "                        character set (default: the window's last choice,\n"
      "                        else windows-1252); with read, send, read-all,\n"
      "                        send-all, lint, diff, radiotext set, feed, fleet\n"
      "                        and config\n"
      "  --time S              the entry's time of radiotext set and feed, 1..99\n"
      "                        (default 30)\n"
      "  --json                diff, show, lint and find: one JSON document on stdout\n"
      "  --changes             send-all sends only the items that differ from what\n"
      "                        FILE.state (or a station service) says the encoder\n"
      "                        holds (all when unknown)\n"
      "  --wait S              through a station service (--port unix:PATH): how long\n"
      "                        a transaction waits for the line (default 600)\n"
      "  --follow              status: then print every frame and answer on the\n"
      "                        service's line as it happens, with its client\n"
      "  --since TIME          history: from TIME on, an ISO time (2024-05-01T12:00)\n"
      "                        or a duration back (30m, 2h, 3d, 1w)\n"
      "  --item ITEM           history: the writes of one item, named as diff --json\n"
      "                        names it, section and item (\"PSN page 2 Segment 7\")\n"
      "\nOptions of feed (see docs/feed.md):\n"
      "  --file PATH           watch a now-playing file (read once quiet for 200 ms)\n"
      "  --udp [HOST:]PORT     one message per datagram (HOST default 127.0.0.1)\n"
      "  --tcp [HOST:]PORT     a listener; each line of each connection is a message\n"
      "  --http [HOST:]PORT    GET or POST /nowplaying (HOST default 127.0.0.1)\n"
      "  --http-cert PEM       --http over TLS with this certificate (and --http-key)\n"
      "  --http-key PEM        the certificate's private key\n"
      "  --http-token-file F   requests must show the token in file F as\n"
      "                        'Authorization: Bearer TOKEN' (an --http address\n"
      "                        beyond loopback needs the three of these)\n"
      "  --poll URL            fetch a now-playing JSON document (http:// or https://)\n"
      "  --every S             seconds between two fetches of --poll, at least 1\n"
      "                        (default 10)\n"
      "  --pick [NAME=]PATH    a field of the polled document, e.g.\n"
      "                        icestats.source.title (repeatable; NAME: its last key)\n"
      "  --stdin               each line of standard input is a message\n"
      "  --template T          the text sent, from {line}, {artist}, {title} and the\n"
      "                        message's keys (default {line})\n"
      "  --ignore REGEX        skip messages that match (repeatable)\n"
      "  --rules FILE          text rules applied before the template (replace, drop,\n"
      "                        case, cut, suffix)\n"
      "  --entry N             the RadioText entry kept in step, 1..50 (default 1)\n"
      "  --min-interval S      at most one send per S seconds (default 2)\n"
      "  --fallback TEXT       sent once when no message came for --stale-after S\n"
      "  --stale-after S       seconds without a message before the fallback\n"
      "  --quiet               log failures only\n"
      "  --ps-page P           also scroll the text through PS page P (1..10) and send\n"
      "                        that page (discouraged: see docs/feed.md)\n"
      "\nOptions of fleet (see docs/fleet.md):\n"
      "  --jobs N              sites at a time, 1..64 (default: every site, up to 64)\n"
      "  --json                one JSON document on stdout instead of the lines\n"
      "  (the fleet file gives each site's port, baud and connect code; --trace\n"
      "  leads each line with [SITE]; exit 5 when diff finds a site that differs)\n"
      "\nFILE \"-\" is standard input where a command reads the file and standard\n"
      "output where it writes one.\n"
      "\nSIGINT or SIGTERM during a transaction stops it after the exchange in\n"
      "flight; nothing is saved. feed ends after the transaction in flight, exit 0.\n"
      "\nExit codes: 0 success, 1 the encoder did not answer properly, 2 usage,\n"
      "            (find: no port answered),\n"
      "            3 settings file error, 4 port could not be opened (also\n"
      "            a listening port of feed),\n"
      "            5 lint found something to report, or diff found a difference,\n"
      "            6 a station service did not allow it (TLS, token, role),\n"
      "            130 cancelled by SIGINT or SIGTERM\n";
  return text;
}

// CORVEX_VERSION is pasted in by string-literal concatenation, so the build must define it as a
// quoted string.
std::string VersionText() { return "corvex-cli " CORVEX_VERSION "\n"; }

std::string UsageErrorText(const std::string& error) {
  return "corvex-cli: " + error + "\nTry 'corvex-cli --help'.\n";
}

// Options may come before or after the command. The *_given flags remember which were seen, so
// that once the verb is known, options that do not fit it can be refused. Any refusal returns at
// once with nothing else parsed.
ParseResult ParseArguments(int argc, const char* const argv[]) {
  Options options;
  std::vector<std::string> positional;
  bool page_given = false;
  bool day_given = false;
  bool time_given = false;
  bool feed_given = false;  // an option that only the feed takes
  bool stale_given = false;
  bool every_given = false;
  bool link_given = false;     // --port, --baud or --connect-code
  bool role_given = false;     // --role
  bool history_given = false;  // --since or --item
  bool fleet_given = false;    // --jobs
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // --help is kept as a positional word rather than acted on here, so the whole command line is
    // still read; a bad option after --help still refuses.
    if (arg == "--help" || arg == "-h") {
      positional.push_back("--help");
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    if (arg == "--progress") {
      options.progress = true;
      continue;
    }
    if (arg == "--trace") {
      options.trace = true;
      continue;
    }
    if (arg == "--json") {
      // A single --json serves both the plain commands and fleet, which keep their own copies.
      options.json = options.fleet.json = true;
      continue;
    }
    if (arg == "--follow") {
      options.follow = true;
      continue;
    }
    if (arg == "--changes") {
      options.changes = true;
      continue;
    }
    // --stdin and --quiet take no value, unlike the other feed options below, so they are handled
    // before the value split.
    if (arg == "--stdin" || arg == "--quiet") {
      (arg == "--stdin" ? options.feed.stdin_input : options.feed.quiet) = true;
      feed_given = true;
      continue;
    }
    // A word that does not start with "--", and the bare "--" itself, is positional. "-" (standard
    // input or output as FILE) therefore lands here, as does any other single-dash word.
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
      positional.push_back(arg);
      continue;
    }
    // --name VALUE or --name=VALUE
    std::string name = arg;
    std::string value;
    // With '=' the value may be empty ("--template="). Without '=' the next argument is taken as
    // the value whatever it looks like, so "--page --trace" gives --page the value "--trace".
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      // Only a valued option that is the last argument and has no '=' reaches this point.
      return Refuse(name + " needs a value");
    }
    // Link keys are looked up without their leading "--". ReadLinkSetting stores the value into
    // options.link when it is taken; the switch below only records which kind was given.
    if (const std::optional<LinkKey> key = LinkKeyNamed(std::string_view(name).substr(2))) {
      // A network port is checked here too, so that a mistyped address is a
      // usage error rather than a port that failed to open.
      if (const LinkSettingRead read = ReadLinkSetting(*key, value, options.link); !read.taken()) {
        return Refuse(LinkRefusalText(name, value, read));
      }
      switch (*key) {
        case LinkKey::kPort:
          options.port_given = link_given = true;
          // Every --port is kept in order. find uses them all; every other verb keeps only the
          // last one further down.
          options.find_ports.push_back(value);
          break;
        case LinkKey::kBaud:
          options.baud_given = link_given = true;
          break;
        case LinkKey::kConnectCode:
          link_given = options.code_given = true;
          break;
        case LinkKey::kCharset:
          options.charset_given = true;
          break;
        case LinkKey::kTokenFile:
        case LinkKey::kCaFile:
          link_given = true;
          break;
      }
    } else if (name == "--role") {
      const std::optional<StationRole> role = ReadStationRole(value);
      if (!role) return Refuse("--role must be operator or monitor");
      options.token_role = *role;
      role_given = true;
    } else if (name == "--since") {
      // The duration forms of --since count back from the current wall-clock time, given to
      // ReadSince as whole seconds since the epoch.
      const auto since = ReadSince(value, std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count());
      if (!since) {
        return Refuse(
            "--since must be an ISO time (2024-05-01T12:00) or a duration back (30m, "
            "2h, 3d, 1w)");
      }
      options.history_since = *since;
      history_given = true;
    } else if (name == "--item") {
      if (value.empty()) return Refuse("--item needs an item's name");
      options.history_item = value;
      history_given = true;
    } else if (name == "--wait") {
      const auto seconds = Seconds(value);
      // Seconds accepts 0, so a wait of 0 is refused here.
      if (!seconds || *seconds <= 0) return Refuse("--wait must be a number of seconds above 0");
      options.wait = *seconds;
    } else if (name == "--page") {
      // Pages are 1-based on the command line and 0-based in Options: "--page 3" stores 2.
      const auto page = Number(value, 1, kPsPages);
      if (!page) return Refuse("--page must be 1..10");
      options.page = *page - 1;
      page_given = true;
    } else if (name == "--time") {
      const auto time = Number(value, kMinRadioTextTime, kMaxRadioTextTime);
      if (!time) return Refuse("--time must be 1..99");
      options.time = *time;
      time_given = true;
    } else if (name == "--file" || name == "--udp" || name == "--tcp" || name == "--http") {
      if (value.empty()) return Refuse(name + " needs a value");
      (name == "--file"  ? options.feed.files
       : name == "--udp" ? options.feed.udp
       : name == "--tcp" ? options.feed.tcp
                         : options.feed.http)
          .push_back(value);
      feed_given = true;
    } else if (name == "--poll" || name == "--pick") {
      if (value.empty()) return Refuse(name + " needs a value");
      (name == "--poll" ? options.feed.poll : options.feed.pick).push_back(value);
      feed_given = true;
    } else if (name == "--every") {
      const auto seconds = Seconds(value);
      // --every must be at least 1 second; Seconds alone would also let 0 through.
      if (!seconds || *seconds < 1)
        return Refuse("--every must be a number of seconds, at least 1");
      options.feed.every = *seconds;
      every_given = feed_given = true;
    } else if (name == "--http-cert" || name == "--http-key" || name == "--http-token-file") {
      if (value.empty()) return Refuse(name + " needs a value");
      (name == "--http-cert"  ? options.feed.http_cert
       : name == "--http-key" ? options.feed.http_key
                              : options.feed.http_token_file) = value;
      feed_given = true;
    } else if (name == "--template") {
      options.feed.tmpl = value;
      feed_given = true;
    } else if (name == "--ignore") {
      options.feed.ignore.push_back(value);
      feed_given = true;
    } else if (name == "--rules") {
      if (value.empty()) return Refuse("--rules needs a value");
      options.feed.rules_file = value;
      feed_given = true;
    } else if (name == "--fallback") {
      options.feed.fallback = value;
      feed_given = true;
    } else if (name == "--ps-page") {
      const auto page = Number(value, 1, kPsPages);
      if (!page) return Refuse("--ps-page must be 1..10");
      options.feed.ps_page = *page - 1;
      feed_given = true;
    } else if (name == "--entry") {
      const auto entry = Number(value, 1, kRadioTextEntries);
      if (!entry) return Refuse("--entry must be 1..50");
      // --entry is stored 0-based: "--entry 1" stores 0.
      options.feed.entry = *entry - 1;
      feed_given = true;
    } else if (name == "--min-interval" || name == "--stale-after") {
      const auto seconds = Seconds(value);
      // --min-interval may be 0. --stale-after is only range-checked here; its "above 0" rule
      // comes after the loop, together with --fallback.
      if (!seconds) return Refuse(name + " must be a number of seconds");
      (name == "--min-interval" ? options.feed.min_interval : options.feed.stale_after) = *seconds;
      if (name == "--stale-after") stale_given = true;
      feed_given = true;
    } else if (name == "--jobs") {
      const auto jobs = Number(value, 1, kMaxFleetJobs);
      if (!jobs) return Refuse("--jobs must be 1..64");
      options.fleet.jobs = *jobs;
      fleet_given = true;
    } else if (name == "--day") {
      const auto day = DayNamed(value);
      if (!day) return Refuse("--day must be monday..sunday");
      options.day = *day;
      day_given = true;
    } else {
      return Refuse("unknown option " + name);
    }
  }

  // --help anywhere wins over --version and over a missing or unknown command. The version flag is
  // cleared so that only the help is printed.
  if (std::find(positional.begin(), positional.end(), "--help") != positional.end()) {
    options.verb = Verb::kHelp;
    options.version = false;
    return {options, {}};
  }
  // --version alone needs no command, and every check below is skipped.
  if (options.version) return {options, {}};
  if (positional.empty()) return Refuse("no command given");
  // "radiotext set ..." is its own command beside "radiotext on|off".
  const bool set_command =
      positional[0] == "radiotext" && positional.size() > 1 && positional[1] == "set";
  // set_command decides which "radiotext" row matches: "radiotext on" has set_command false and
  // finds the on|off row, while "radiotext set 3 TEXT" finds the entry row. Any other command name
  // matches only rows without kEntryText.
  const auto entry = std::find_if(kCommands.begin(), kCommands.end(), [&](const CommandSpec& s) {
    return positional[0] == s.name && (s.args == Args::kEntryText) == set_command;
  });
  if (entry == kCommands.end()) return Refuse("unknown command " + positional[0]);
  options.verb = entry->verb;

  // Counts include the command word itself. For example, "read psn out.txt" is 3 words (kTabFile),
  // "ta on" is 2 (kOnOff) and "radiotext set 3 TEXT" is 4 (kEntryText).
  const std::size_t wanted = entry->args == Args::kNone        ? 1
                             : entry->args == Args::kTabFile   ? 3
                             : entry->args == Args::kFleet     ? 3
                             : entry->args == Args::kTokenNew  ? 3
                             : entry->args == Args::kEntryText ? 4
                                                               : 2;
  if (positional.size() != wanted) {
    // The synopsis without its description: "usage: corvex-cli read TAB FILE".
    const std::string_view synopsis = entry->synopsis;
    // Cuts the synopsis at its first double blank. "read TAB FILE         read one tab..." becomes
    // "usage: corvex-cli read TAB FILE".
    return Refuse("usage: corvex-cli " + std::string(synopsis.substr(0, synopsis.find("  "))));
  }
  switch (entry->args) {
    case Args::kNone:
      break;
    case Args::kFile:
      options.file = positional[1];
      break;
    case Args::kTabFile: {
      const auto tab = TabNamed(positional[1]);
      if (!tab) return Refuse("the tab must be basic, psn, schedule or radiotext");
      options.tab = *tab;
      options.file = positional[2];
      break;
    }
    case Args::kOnOff:
      if (positional[1] != "on" && positional[1] != "off") return Refuse("say on or off");
      options.on = positional[1] == "on";
      break;
    case Args::kPageNumber: {
      const auto page = Number(positional[1], 1, kPsPages);
      if (!page) return Refuse("the page must be 1..10");
      options.page = *page - 1;
      break;
    }
    case Args::kFleet:
      options.fleet.file = positional[1];
      // FleetActionNamed writes into options.fleet.action and reports whether the word was one of
      // the fleet's verbs.
      if (!FleetActionNamed(positional[2], options.fleet.action)) {
        return Refuse("the fleet's verb must be check, diff, send-all or read-all");
      }
      break;
    case Args::kTokenNew: {
      // "token" takes exactly two words after it, and the first must be "new".
      if (positional[1] != "new") return Refuse("usage: corvex-cli token new NAME");
      const std::string& name = positional[2];
      // Bytes 0x21 to 0x7E only. Bytes of 0x80 and above fail whether char is signed (negative, so
      // not > 0x20) or unsigned (not < 0x7F), so a UTF-8 name is refused.
      const bool printable =
          !name.empty() && name.size() <= 64 &&
          std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
      if (!printable)
        return Refuse("the token's NAME must be 1 to 64 printable characters without blanks");
      options.token_name = name;
      break;
    }
    case Args::kEntryText: {
      const auto number = Number(positional[2], 1, kRadioTextEntries);
      if (!number) return Refuse(kEntryNumberRefusal);
      // The entry number is stored 0-based, like --entry.
      options.entry = *number - 1;
      // The argument comes as UTF-8; the list keeps Windows-1252.
      const std::optional<std::string> text = EntryTextOf(positional[3]);
      if (!text) return Refuse(kEntryCharsetRefusal);
      options.text = *text;
      break;
    }
  }
  const bool tab_command = entry->args == Args::kTabFile;
  // The checks from here on can only be made now that the verb is known. Each refuses an option
  // that was given but that the verb would ignore.
  if ((page_given || day_given) && !tab_command) {
    return Refuse("--page and --day go with read and send only");
  }
  const bool set = options.verb == Verb::kRadioTextSet;
  const bool feed = options.verb == Verb::kFeed;
  const bool fleet = options.verb == Verb::kFleet;
  // config also takes --charset, since it reports it, but it is left out of UsesCharset.
  const bool text_command = UsesCharset(options.verb) || options.verb == Verb::kConfig;
  if (options.charset_given && !text_command) {
    return Refuse(
        "--charset goes with read, send, read-all, send-all, lint, diff, radiotext set, feed, "
        "fleet and config only");
  }
  if (options.json && options.verb != Verb::kDiff && options.verb != Verb::kShow &&
      options.verb != Verb::kLint && options.verb != Verb::kStatus &&
      options.verb != Verb::kHistory && options.verb != Verb::kFind && !fleet) {
    return Refuse("--json goes with diff, show, lint, status, history, fleet and find only");
  }
  // find opens serial ports itself, one after another; a network port or a
  // station service has its own way to the encoder.
  if (options.verb == Verb::kFind) {
    for (const std::string& port : options.find_ports) {
      const PortAddressRead read = ReadPortAddress(port);
      if (!read.address || read.address->kind != PortKind::kSerial) {
        return Refuse("find looks on serial ports only: " + port + " is none");
      }
    }
  } else if (options.find_ports.size() > 1) {
    // Every other command takes the last --port, as it always has.
    options.find_ports.erase(options.find_ports.begin(), options.find_ports.end() - 1);
  }
  if (history_given && options.verb != Verb::kHistory) {
    return Refuse("--since and --item go with history only");
  }
  if (fleet_given && !fleet) return Refuse("--jobs goes with fleet only");
  if (fleet && link_given) {
    return Refuse("the fleet file gives each site's port, baud and connect code");
  }
  if (fleet && options.progress) return Refuse("--progress does not go with fleet");
  // --time may be given with radiotext set or feed. Without it, options.time keeps its default,
  // which feed still copies below.
  if (time_given && !set && !feed) return Refuse("--time goes with radiotext set and feed only");
  if (options.follow && options.verb != Verb::kStatus)
    return Refuse("--follow goes with status only");
  if (role_given && options.verb != Verb::kTokenNew)
    return Refuse("--role goes with token new only");
  // The encoder's state is kept beside a settings file; standard input has no beside.
  if (options.changes && options.verb != Verb::kSendAll) {
    return Refuse("--changes goes with send-all only");
  }
  // With --changes, the encoder's state is read from FILE.state beside the settings file, and "-"
  // has no such place.
  if (options.changes && options.file == "-") {
    return Refuse("--changes needs a settings file, not -");
  }
  if (feed_given && !feed) return Refuse("--stdin, --file and the like go with feed only");
  if (feed) {
    // feed reads its entry time from its own options, so the command line's --time, or the
    // default, is copied over.
    options.feed.time = options.time;
    const FeedOptions& f = options.feed;
    if (f.files.empty() && f.udp.empty() && f.tcp.empty() && f.http.empty() && f.poll.empty() &&
        !f.stdin_input) {
      return Refuse("feed needs --file, --udp, --tcp, --http, --poll or --stdin");
    }
    // --pick alone counts as given through f.pick. --every is tracked by its flag, because
    // feed.every has a default value.
    if ((every_given || !f.pick.empty()) && f.poll.empty()) {
      return Refuse("--every and --pick go with --poll");
    }
    // Both or neither. An empty --fallback counts as not given, so "--fallback= --stale-after 5"
    // is refused here.
    if (stale_given != !f.fallback.empty()) {
      return Refuse("--fallback and --stale-after go together");
    }
    // Seconds allows 0, and a stale time of 0 would have no meaning, so 0 is refused here.
    if (stale_given && f.stale_after <= 0) return Refuse("--stale-after must be above 0");
  }
  // options.link.charset is the command line's charset if --charset was given, and otherwise
  // whatever Options starts with. That is why RefusalWithLink is a separate function that can run
  // again later.
  if (std::string error = RefusalWithLink(options); !error.empty()) return Refuse(error);
  return {options, {}};
}

// An entry carries 64 characters as they travel: a longer text would be cut
// on the encoder without anyone noticing, so it is refused. Checked again
// once the character set is known when the command line did not give it.
std::string RefusalWithLink(const Options& options) {
  // EntryTextFits measures the text as it will travel under the chosen charset. A length that fits
  // one charset may not fit the other.
  if (options.verb == Verb::kRadioTextSet && !EntryTextFits(options.text, options.link.charset)) {
    return kEntryLengthRefusal;
  }
  return {};
}

// True for the verbs that open the encoder link named by --port, --baud and --connect-code. Every
// Verb is listed with no default, so a compiler's switch warning points here when a verb is added.
bool UsesLink(Verb verb) {
  switch (verb) {
    case Verb::kCheck:
    case Verb::kReadAll:
    case Verb::kSendAll:
    case Verb::kRead:
    case Verb::kSend:
    case Verb::kTrafficAnnounce:
    case Verb::kClockEnable:
    case Verb::kRadioTextEnable:
    case Verb::kRadioTextSet:
    case Verb::kFeed:
    case Verb::kActivatePage:
    case Verb::kDiff:
      return true;
    // The fleet file gives each site's port and baud.
    case Verb::kFleet:
    case Verb::kNew:
    case Verb::kVerify:
    case Verb::kShow:
    case Verb::kLint:
    case Verb::kPorts:
    case Verb::kFind:
    case Verb::kConfig:
    case Verb::kStatus:
    case Verb::kHistory:
    case Verb::kTokenNew:
    case Verb::kHelp:
      break;
  }
  return false;
}

// True for the verbs whose PS or RadioText texts travel under a charset. ParseArguments adds
// kConfig when it checks --charset.
bool UsesCharset(Verb verb) {
  switch (verb) {
    case Verb::kReadAll:
    case Verb::kSendAll:
    case Verb::kRead:
    case Verb::kSend:
    case Verb::kRadioTextSet:
    case Verb::kFeed:
    case Verb::kDiff:
    case Verb::kLint:
    case Verb::kFleet:
      return true;
    case Verb::kCheck:
    case Verb::kTrafficAnnounce:
    case Verb::kClockEnable:
    case Verb::kRadioTextEnable:
    case Verb::kActivatePage:
    case Verb::kNew:
    case Verb::kVerify:
    case Verb::kShow:
    case Verb::kPorts:
    case Verb::kFind:
    case Verb::kConfig:
    case Verb::kStatus:
    case Verb::kHistory:
    case Verb::kTokenNew:
    case Verb::kHelp:
      break;
  }
  return false;
}

MainTab MainTabOf(Tab tab) {
  switch (tab) {
    case Tab::kBasic:
      return MainTab::kBasic;
    case Tab::kPsn:
      return MainTab::kPsn;
    case Tab::kSchedule:
      return MainTab::kSchedule;
    case Tab::kRadioText:
      return MainTab::kRadioText;
  }
  // Reached only with a value outside the four enumerators. Every named Tab returns inside the
  // switch.
  return MainTab::kBasic;
}

TransactionId TransactionOf(const Options& options) {
  using Kind = TransactionKind;
  // Chooses a transaction kind by tab. The PSN kinds carry the 0-based page and the schedule kinds
  // the day index; the basic and RadioText kinds carry no number.
  const auto of_tab = [&options](Kind basic, Kind psn, Kind schedule, Kind radiotext) {
    switch (options.tab) {
      case Tab::kBasic:
        return TransactionId{basic};
      case Tab::kPsn:
        return TransactionId{psn, options.page};
      case Tab::kSchedule:
        return TransactionId{schedule, options.day};
      case Tab::kRadioText:
        break;
    }
    return TransactionId{radiotext};
  };
  switch (options.verb) {
    case Verb::kCheck:
      return {Kind::kCheck};
    case Verb::kReadAll:
      return {Kind::kReadAll};
    case Verb::kSendAll:
      return {options.changes ? Kind::kSendChanges : Kind::kSendAll};
    case Verb::kRead:
      return of_tab(Kind::kReadBasic, Kind::kReadPsn, Kind::kReadSchedule, Kind::kReadRadioText);
    case Verb::kSend:
      return of_tab(Kind::kSendBasic, Kind::kSendPsn, Kind::kSendSchedule, Kind::kSendRadioText);
    case Verb::kTrafficAnnounce:
      // The switches carry on or off in the third field. Their number is 0 because they apply to
      // no page or entry.
      return {Kind::kTrafficAnnouncement, 0, options.on};
    case Verb::kClockEnable:
      return {Kind::kClockSwitch, 0, options.on};
    case Verb::kRadioTextEnable:
      return {Kind::kRadioTextSwitch, 0, options.on};
    case Verb::kRadioTextSet:
      // The 0-based entry chosen by "radiotext set N", so N = 1 gives 0.
      return {Kind::kSendRadioTextEntry, options.entry};
    case Verb::kActivatePage:
      return {Kind::kMakeActive, options.page};
    case Verb::kDiff:
      return {Kind::kCompare};
    case Verb::kFeed:
      return {Kind::kFeedEntry, options.feed.entry};
    case Verb::kFleet:
    case Verb::kNew:
    case Verb::kVerify:
    case Verb::kShow:
    case Verb::kLint:
    case Verb::kPorts:
    case Verb::kFind:
    case Verb::kConfig:
    case Verb::kStatus:
    case Verb::kHistory:
    case Verb::kTokenNew:
    case Verb::kHelp:
      break;
  }
  // Verbs that run no encoder transaction get a default TransactionId.
  return {};
}

// First tries a duration: a count and one unit letter s, m, h, d or w. With now = 10000, "2h"
// gives 10000 - 2 * 3600 = 2800. A count above 100000, a negative count or another last letter
// falls through to the ISO forms, and a result before the epoch becomes 0.
std::optional<std::int64_t> ReadSince(const std::string& text, std::int64_t now) {
  if (text.size() >= 2) {
    const char unit = text.back();
    std::int64_t count = 0;
    const char* end = text.data() + text.size() - 1;
    const auto [stop, ec] = std::from_chars(text.data(), end, count);
    const std::int64_t seconds = unit == 's'   ? 1
                                 : unit == 'm' ? 60
                                 : unit == 'h' ? 3600
                                 : unit == 'd' ? 86'400
                                 : unit == 'w' ? 7 * 86'400
                                               : 0;
    // The count must fill everything before the unit letter. "2.5h" stops at '.' and so is tried
    // as an ISO time instead, which fails.
    if (ec == std::errc() && stop == end && seconds != 0 && count >= 0 && count <= 100'000) {
      return std::max<std::int64_t>(now - count * seconds, 0);
    }
  }
  std::tm when{};
  int consumed = 0;
  // A trailing 'Z' means the time is UTC (timegm). Without it, the time is local (mktime). The 'Z'
  // is removed before the formats are tried.
  const bool utc = !text.empty() && text.back() == 'Z';
  const std::string bare = utc ? text.substr(0, text.size() - 1) : text;
  // The whole text must be read: a trailing part that is no time refuses it.
  const auto fits = [&](int fields, int wanted) {
    return fields == wanted && consumed == static_cast<int>(bare.size());
  };
  // Three forms are tried, from the longest to the shortest: with seconds, with minutes, and a
  // date alone. The date alone means midnight. Each failed try resets when and consumed so that no
  // field from it carries over.
  if (!fits(std::sscanf(bare.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &when.tm_year, &when.tm_mon,
                        &when.tm_mday, &when.tm_hour, &when.tm_min, &when.tm_sec, &consumed),
            6)) {
    when = {};
    consumed = 0;
    if (!fits(std::sscanf(bare.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &when.tm_year, &when.tm_mon,
                          &when.tm_mday, &when.tm_hour, &when.tm_min, &consumed),
              5)) {
      when = {};
      consumed = 0;
      if (!fits(std::sscanf(bare.c_str(), "%4d-%2d-%2d%n", &when.tm_year, &when.tm_mon,
                            &when.tm_mday, &consumed),
                3)) {
        return std::nullopt;
      }
    }
  }
  // These are plain range checks. tm_sec allows 60 for a leap second, and the day is not checked
  // against the month's length; mktime and timegm normalise a date such as 02-31.
  if (when.tm_mon < 1 || when.tm_mon > 12 || when.tm_mday < 1 || when.tm_mday > 31 ||
      when.tm_hour > 23 || when.tm_min > 59 || when.tm_sec > 60 || when.tm_year < 1970) {
    return std::nullopt;
  }
  when.tm_year -= 1900;
  when.tm_mon -= 1;
  // -1 lets mktime decide for itself whether daylight saving applies at that local time.
  when.tm_isdst = -1;
  const std::time_t at = utc ? ::timegm(&when) : std::mktime(&when);
  if (at == static_cast<std::time_t>(-1)) return std::nullopt;
  // A local time shortly after the epoch, in a zone ahead of UTC, comes out negative and is
  // clamped to 0.
  return std::max<std::int64_t>(at, 0);
}

}  // namespace corvex::cli
