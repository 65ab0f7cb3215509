/*
 * Turns the service's command line, and an optional settings file of "key = value" lines, into
 * ServiceSettings, and refuses a combination the service cannot run with. ParseServiceArguments
 * splits each option and hands it to TakeSetting, which records in a Given flag each setting the
 * command line set. ReadSettingsFile then sends each file line through the same TakeSetting, which
 * skips a setting the command line already gave, so options always win over the file. Only after
 * both are read does ParseServiceArguments check the settings that must be present and those that
 * must appear together. ReadConnectCodeFile and ParseVerifyInterval read two values with stricter
 * rules of their own.
 */
#include "station/station_options.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "core/link/link_settings_text.h"
#include "core/station/station_events.h"

namespace corvex::station {

namespace {

// One flag per setting, set once that setting is taken; a file line for a flagged setting is
// skipped. tls-cert, tls-key and tokens have no flag (a non-empty field stands for it), and listen
// entries have none (ReadSettingsFile drops the file's entries instead).
struct Given {
  bool port = false, baud = false, charset = false, code = false, group = false, stall = false,
       reopen = false, state_dir = false, keep_days = false, verify_every = false, on_drift = false,
       metrics = false, on_event = false, web_session_hours = false;
};

// Strips spaces, tabs and carriage returns at both ends; all-blank text gives an empty view. For
// example "  baud = 9600\r" becomes "baud = 9600".
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whole text must be decimal digits, 1 to 86400000 (one day). "3000" gives 3000 ms; "3000ms",
// "", "0" and "-5" are refused, because from_chars must consume every character and the value must
// be at least 1.
std::optional<std::chrono::milliseconds> ReadMilliseconds(std::string_view text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 86'400'000) {
    return std::nullopt;
  }
  return std::chrono::milliseconds(value);
}

// Only these three spellings count, after ASCII capitals are lowered; "LocalHost" passes, while
// any other name or address is treated as reachable from elsewhere.
bool IsLoopbackName(std::string_view host) {
  std::string lower(host);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "127.0.0.1" || lower == "::1" || lower == "localhost";
}

// http://HOST:PORT or https://HOST:PORT (the scheme in any letter case);
// plain http only where nobody but this machine reaches it. `across`: what
// a refusal of plain http elsewhere says to use instead.
std::optional<MetricsAddress> ReadHttpAddress(std::string_view value, std::string_view across,
                                              std::string& error) {
  // A case-insensitive prefix test: each character of value is lowered and compared with the
  // lowercase scheme, and a value shorter than the scheme never matches.
  const auto starts = [value](std::string_view scheme) {
    if (value.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      const char c = value[i];
      if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != scheme[i]) return false;
    }
    return true;
  };
  MetricsAddress metrics;
  std::string_view scheme;
  if (starts("https://")) {
    metrics.tls = true;
    scheme = "https://";
  } else if (starts("http://")) {
    scheme = "http://";
  } else {
    error = "must be http://HOST:PORT (loopback) or https://HOST:PORT";
    return std::nullopt;
  }
  // The scheme passed on is always the lowercase form, whatever letter case the value was written
  // in.
  const PortAddressResult address = ParseListenAddress(scheme, value);
  if (!address.network) {
    error = address.error;
    return std::nullopt;
  }
  metrics.at = *address.network;
  // The loopback rule holds only for plain http; https may name any host.
  if (!metrics.tls && !IsLoopbackName(metrics.at.host)) {
    error = "plain http only on the loopback (127.0.0.1, ::1, localhost); " + std::string(across);
    return std::nullopt;
  }
  return metrics;
}

// Shares the reader with the web listener; only the hint in a refusal differs.
std::optional<MetricsAddress> ReadMetricsAddress(std::string_view value, std::string& error) {
  return ReadHttpAddress(
      value, "across the network use https:// with --tls-cert, --tls-key and --tokens", error);
}

bool StartsWithHttp(std::string_view value) {
  std::string head(value.substr(0, 8));
  for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return head.starts_with("http://") || head.starts_with("https://");
}

// Takes one setting by its name; `label` is what a refusal names ("--baud",
// "settings file line 3: baud"). Empty when taken.
std::string TakeSetting(std::string_view key, std::string_view value, const std::string& label,
                        ServiceSettings& settings, Given& given, bool from_file) {
  // Shared by port, baud, charset and connect-code. A file line is dropped silently once its flag
  // is set. Otherwise ReadLinkSetting writes into settings.link, and the flag is set only when the
  // value is taken, so a refused command-line value leaves it clear.
  auto link_setting = [&](LinkKey link_key, bool& flag) -> std::string {
    if (from_file && flag) return {};  // the command line wins
    const LinkSettingRead read = ReadLinkSetting(link_key, value, settings.link);
    if (!read.taken()) return LinkRefusalText(label, value, read);
    flag = true;
    return {};
  };
  // A value that names a station service is refused here, before the generic link reading; the
  // encoder's line must be the device or server itself.
  if (key == "port") {
    if (IsStationPortName(value))
      return label + " must be the encoder's line, not a station service";
    return link_setting(LinkKey::kPort, given.port);
  }
  if (key == "baud") return link_setting(LinkKey::kBaud, given.baud);
  if (key == "charset") return link_setting(LinkKey::kCharset, given.charset);
  if (key == "connect-code") {
    // Never from the settings file: it is meant to be readable.
    if (from_file) return label + " is not taken from a settings file; use connect-code-file";
    return link_setting(LinkKey::kConnectCode, given.code);
  }
  // Sets the same given.code as connect-code, so a code given on the command line in either form
  // makes the file's connect-code-file line ignored.
  if (key == "connect-code-file") {
    if (from_file && given.code) return {};
    std::string error;
    const std::optional<std::string> code = ReadConnectCodeFile(std::string(value), error);
    if (!code) return label + ": " + error;
    settings.link.connect_code = *code;
    given.code = true;
    return {};
  }
  if (key == "listen") {
    if (StartsWithHttp(value)) {
      // The web page: behind a reverse proxy on this machine, or over TLS.
      std::string error;
      const std::optional<MetricsAddress> web = ReadHttpAddress(
          value,
          "a reverse proxy in front of it, or https:// with --tls-cert, --tls-key and --tokens",
          error);
      if (!web) return label + " " + std::string(value) + ": " + error;
      settings.web_listen.push_back(WebAddress{web->tls, web->at});
      return {};
    }
    if (value.size() >= 6 && (value.substr(0, 6) == "tls://" || value.substr(0, 6) == "TLS://")) {
      const PortAddressResult address = ParseListenAddress("tls://", value);
      if (!address.network) return label + " " + std::string(value) + ": " + address.error;
      settings.tls_listen.push_back(*address.network);
      return {};
    }
    if (IsNetworkPortName(value)) {
      return label + " " + std::string(value) +
             ": the network is reached only over TLS (tls://HOST:PORT with --tls-cert, "
             "--tls-key and --tokens); tcp:// is what clients use for a serial device server";
    }
    if (!IsStationPortName(value)) {
      return label + " must be unix:PATH (a local socket) or tls://HOST:PORT, not " +
             std::string(value);
    }
    const PortAddressRead read = ReadPortAddress(value);
    if (!read.address) return label + " " + std::string(value) + ": " + read.reason;
    settings.listen.push_back(read.address->socket);
    return {};
  }
  // Picks the field by key. From the file, a field the command line already filled is left alone;
  // on the command line a repeated option replaces the earlier value.
  if (key == "tls-cert" || key == "tls-key" || key == "tokens") {
    std::string& field = key == "tls-cert"  ? settings.tls_cert
                         : key == "tls-key" ? settings.tls_key
                                            : settings.tokens;
    if (from_file && !field.empty()) return {};
    if (value.empty()) return label + " needs a file name";
    field = std::string(value);
    return {};
  }
  if (key == "socket-group") {
    if (from_file && given.group) return {};
    if (value.empty()) return label + " needs a group name";
    settings.socket_group = std::string(value);
    given.group = true;
    return {};
  }
  // Both keys share one parse; the flag reference and the conditional assignment pick the matching
  // field, and stall-ms sets settings.stall while reopen-ms sets settings.reopen_max.
  if (key == "stall-ms" || key == "reopen-ms") {
    bool& flag = key == "stall-ms" ? given.stall : given.reopen;
    if (from_file && flag) return {};
    const auto ms = ReadMilliseconds(value);
    if (!ms) return label + " must be a number of milliseconds from 1 to 86400000";
    (key == "stall-ms" ? settings.stall : settings.reopen_max) = *ms;
    flag = true;
    return {};
  }
  if (key == "state-dir") {
    if (from_file && given.state_dir) return {};
    if (value.empty()) return label + " needs a folder";
    settings.state_dir = std::string(value);
    given.state_dir = true;
    return {};
  }
  if (key == "keep-days") {
    if (from_file && given.keep_days) return {};
    int days = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), days);
    // The whole value must be digits, from 1 to 36500; "90d" is refused.
    if (ec != std::errc() || end != value.data() + value.size() || days < 1 || days > 36500) {
      return label + " must be a number of days from 1 to 36500";
    }
    settings.keep_days = days;
    given.keep_days = true;
    return {};
  }
  if (key == "verify-every") {
    if (from_file && given.verify_every) return {};
    // Zero means never. verify_every_text keeps the value as written, e.g. "15m", or "off" for
    // zero.
    const auto every = ParseVerifyInterval(value);
    if (!every) return label + " must be 0 (never) or a time from 1s to 7d, as 2s, 30s, 15m or 1h";
    settings.verify_every = *every;
    settings.verify_every_text = every->count() == 0 ? "off" : std::string(value);
    given.verify_every = true;
    return {};
  }
  if (key == "on-drift") {
    if (from_file && given.on_drift) return {};
    // An exact match: "Repair" is refused.
    if (value != "report" && value != "repair") return label + " must be report or repair";
    settings.repair_drift = value == "repair";
    given.on_drift = true;
    return {};
  }
  if (key == "metrics") {
    if (from_file && given.metrics) return {};
    std::string error;
    const std::optional<MetricsAddress> metrics = ReadMetricsAddress(value, error);
    if (!metrics) return label + " " + std::string(value) + ": " + error;
    settings.metrics = *metrics;
    given.metrics = true;
    return {};
  }
  if (key == "web-session-hours") {
    if (from_file && given.web_session_hours) return {};
    int hours = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), hours);
    // The upper bound is kMostWebSessionHours, and the refusal quotes its number.
    if (ec != std::errc() || end != value.data() + value.size() || hours < 1 ||
        hours > kMostWebSessionHours) {
      return label + " must be a number of hours from 1 to " + std::to_string(kMostWebSessionHours);
    }
    settings.web_session_hours = hours;
    given.web_session_hours = true;
    return {};
  }
  if (key == "on-event") {
    if (from_file && given.on_event) return {};
    std::string error;
    // The command is split into words here, with "..." grouping words, and is later run without a
    // shell.
    std::optional<std::vector<std::string>> words = SplitCommandWords(value, error);
    if (!words) return label + ": " + error;
    settings.on_event = std::move(*words);
    given.on_event = true;
    return {};
  }
  // The label already holds the key. ReadSettingsFile rewrites this text for file lines, because
  // it would otherwise read "unknown setting PATH line N: key".
  return "unknown " + std::string(from_file ? "setting " : "option ") + label;
}

// Reads line by line and stops at the first refused line. number counts blank and comment lines
// too, so every message names the file's real line.
std::string ReadSettingsFile(const std::string& path, ServiceSettings& settings, Given& given,
                             bool listen_given) {
  std::ifstream in(path);
  if (!in) return "--config " + path + ": cannot be read";
  std::string line;
  int number = 0;
  // The list sizes before reading, so that the file's listen entries can be cut off afterwards
  // without touching the command line's.
  const std::size_t listen_before = settings.listen.size();
  const std::size_t tls_before = settings.tls_listen.size();
  const std::size_t web_before = settings.web_listen.size();
  while (std::getline(in, line)) {
    ++number;
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    const auto equals = text.find('=');
    const std::string where = path + " line " + std::to_string(number);
    // A line with no '=' is refused. "= 5" reaches TakeSetting with an empty key and comes back as
    // an unknown setting.
    if (equals == std::string_view::npos) return where + ": not \"key = value\"";
    const std::string_view key = Trim(text.substr(0, equals));
    const std::string_view value = Trim(text.substr(equals + 1));
    const std::string error =
        TakeSetting(key, value, where + ": " + std::string(key), settings, given, true);
    if (!error.empty()) {
      // Turns "unknown setting PATH line N: KEY" into "PATH line N: unknown setting KEY"; every
      // other refusal already starts with the location.
      return error.starts_with("unknown setting ") ? where + ": unknown setting " + std::string(key)
                                                   : error;
    }
  }
  // The command line's --listen replaces the file's.
  if (listen_given) {
    // Truncating to the earlier sizes discards only the entries this file appended.
    settings.listen.resize(listen_before);
    settings.tls_listen.resize(tls_before);
    settings.web_listen.resize(web_before);
  }
  return {};
}

}  // namespace

// "0" means never and gives 0 ms. Otherwise the text is a count of at least 1 followed by one unit
// letter (s, m, h or d), at most one week in total. "15m" gives 15 × 60000 = 900000; "168h" passes
// because 604800000 / 3600000 = 168; "8d" fails because 8 > 7. Comparing against kWeek / unit
// before multiplying keeps the product from overflowing. "0s", "s" and "500ms" are refused.
std::optional<std::chrono::milliseconds> ParseVerifyInterval(std::string_view text) {
  if (text == "0") return std::chrono::milliseconds{0};
  if (text.size() < 2) return std::nullopt;
  long long count = 0;
  const std::string_view digits = text.substr(0, text.size() - 1);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (ec != std::errc() || end != digits.data() + digits.size() || count < 1) return std::nullopt;
  long long unit = 0;
  switch (text.back()) {
    case 's':
      unit = 1000;
      break;
    case 'm':
      unit = 60'000;
      break;
    case 'h':
      unit = 3'600'000;
      break;
    case 'd':
      unit = 86'400'000;
      break;
    default:
      return std::nullopt;
  }
  constexpr long long kWeek = 7LL * 86'400'000;
  if (count > kWeek / unit) return std::nullopt;
  return std::chrono::milliseconds{count * unit};
}

// The checks run in order: stat, then the others' mode bits, then the owner, then the access
// control list, and only then is the first line read. The first check that fails sets error.
std::optional<std::string> ReadConnectCodeFile(const std::string& path, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = "cannot be read";
    return std::nullopt;
  }
  // The code is the encoder's one secret: nobody but the service's user
  // and group may read it, and nobody else may change who can (its owner
  // could chmod it, another user's write could replace it).
  if ((info.st_mode & S_IRWXO) != 0) {
    error = "others may read it; make it readable by its owner and group only (chmod 640)";
    return std::nullopt;
  }
  // The file's owner must be the effective user or root; the group may read it, since only the
  // others' bits are refused.
  if (info.st_uid != ::geteuid() && info.st_uid != 0) {
    error = "it belongs to another user; it must be the service's own or root's";
    return std::nullopt;
  }
  // An access control list may let anyone read it past the mode bits, and
  // is not looked into: a file with one is refused.
  if (::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) > 0) {
    error = "it has an access control list, which may let others read it; remove it (setfacl -b)";
    return std::nullopt;
  }
  std::ifstream in(path);
  std::string line;
  // An empty file has no first line and gives the same "cannot be read" as a file that cannot be
  // opened.
  if (!in || !std::getline(in, line)) {
    error = "cannot be read";
    return std::nullopt;
  }
  // Drops a carriage return left by CRLF line endings before the code is checked.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!IsConnectCode(line)) {
    error = "must hold a connect code of 5 ASCII characters on its first line";
    return std::nullopt;
  }
  return line;
}

// Arguments are read left to right, and the first refusal is returned. --help and --version only
// set flags, so an option refused before or after them still ends the parse with an error.
ServiceParse ParseServiceArguments(const std::vector<std::string>& args) {
  ServiceParse parse;
  ServiceOptions options;
  Given given;
  std::string config;
  bool code_option = false, code_file_option = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    // Every argument must be an option starting with "--", except -h.
    if (!arg.starts_with("--")) {
      parse.error = "unexpected argument " + arg;
      return parse;
    }
    std::string key = arg.substr(2);
    std::string value;
    // "--baud=9600" gives key "baud" and value "9600". "--tokens=" gives an empty value, which the
    // file-name check then refuses. Without '=', the next argument is taken as the value whatever
    // it looks like, and it is not read as an option.
    if (const auto equals = key.find('='); equals != std::string::npos) {
      value = key.substr(equals + 1);
      key.resize(equals);
    } else {
      if (i + 1 >= args.size()) {
        parse.error = arg + " needs a value";
        return parse;
      }
      value = args[++i];
    }
    // --config is only remembered; the last one given wins, and it is read after every option,
    // which is what lets options win over the file.
    if (key == "config") {
      config = value;
      continue;
    }
    // The exclusion is checked only among options; a settings file refuses connect-code outright.
    if (key == "connect-code") code_option = true;
    if (key == "connect-code-file") code_file_option = true;
    if (code_option && code_file_option) {
      parse.error = "--connect-code and --connect-code-file exclude each other";
      return parse;
    }
    const std::string error = TakeSetting(key, value, "--" + key, options.settings, given, false);
    if (!error.empty()) {
      parse.error = error;
      return parse;
    }
  }
  // Returns before the settings file and the checks below, so "corvexd --help" needs neither
  // --port nor --listen.
  if (options.help || options.version) {
    parse.options = options;
    return parse;
  }
  if (!config.empty()) {
    // Any listener on the command line, of any kind, drops all three kinds from the file. For
    // example, an https web address given alone on the command line also discards the file's unix:
    // sockets.
    const bool listen_given = !options.settings.listen.empty() ||
                              !options.settings.tls_listen.empty() ||
                              !options.settings.web_listen.empty();
    if (std::string error = ReadSettingsFile(config, options.settings, given, listen_given);
        !error.empty()) {
      parse.error = error;
      return parse;
    }
  }
  // --port may come from either source; given.port is set only when a port value was taken.
  if (!given.port) {
    parse.error = "--port is needed: the encoder's line (Com1..Com4, a device, tcp://HOST:PORT)";
    return parse;
  }
  // Any one kind of listener is enough: local, TLS or web.
  if (options.settings.listen.empty() && options.settings.tls_listen.empty() &&
      options.settings.web_listen.empty()) {
    parse.error = "--listen unix:PATH is needed: where the clients reach the service";
    return parse;
  }
  const ServiceSettings& s = options.settings;
  // Network clients are checked against the token file, so a TLS listener needs all three files.
  if (!s.tls_listen.empty() && (s.tls_cert.empty() || s.tls_key.empty() || s.tokens.empty())) {
    parse.error = "--listen tls://HOST:PORT needs --tls-cert, --tls-key and --tokens";
    return parse;
  }
  // The page's login takes a token of the file, over https and behind a
  // proxy alike.
  const bool web_tls = std::any_of(s.web_listen.begin(), s.web_listen.end(),
                                   [](const WebAddress& web) { return web.tls; });
  if (web_tls && (s.tls_cert.empty() || s.tls_key.empty() || s.tokens.empty())) {
    parse.error = "--listen https://HOST:PORT needs --tls-cert, --tls-key and --tokens";
    return parse;
  }
  // Every web listener, plain or TLS, needs tokens, because the page's login takes a token.
  if (!s.web_listen.empty() && s.tokens.empty()) {
    parse.error = "--listen http://127.0.0.1:PORT needs --tokens: the page's login takes a token";
    return parse;
  }
  // Plain http metrics needs none of these files; it was already limited to the loopback when it
  // was read.
  if (s.metrics && s.metrics->tls &&
      (s.tls_cert.empty() || s.tls_key.empty() || s.tokens.empty())) {
    parse.error = "--metrics https://HOST:PORT needs --tls-cert, --tls-key and --tokens";
    return parse;
  }
  parse.options = options;
  return parse;
}

std::string ServiceUsageText() {
  return "Usage: corvexd --port P [--baud B] [--connect-code C | --connect-code-file F]\n"
         "               [--charset windows-1252|rds] --listen unix:PATH [--listen unix:PATH2]\n"
         "               [--listen tls://HOST:PORT --tls-cert PEM --tls-key PEM --tokens FILE]\n"
         "               [--socket-group GROUP] [--config FILE] [--stall-ms N] [--reopen-ms N]\n"
         "               [--state-dir DIR [--keep-days N]]\n"
         "               [--verify-every T] [--on-drift report|repair]\n"
         "               [--metrics http://127.0.0.1:PORT | --metrics https://HOST:PORT]\n"
         "               [--on-event COMMAND]\n"
         "               [--listen https://HOST:PORT | --listen http://127.0.0.1:PORT]\n"
         "               [--web-session-hours N]\n"
         "       corvexd --version | --help\n"
         "\n"
         "The station service: the one program that opens an encoder's line. corvex-cli,\n"
         "the feed and fleets reach the encoder through it with --port unix:PATH; it\n"
         "queues their transactions and lets TA, clock and RadioText enable go first.\n"
         "\n"
         "  --port P              the encoder's line: Com1..Com4, a device, tcp://HOST:PORT\n"
         "  --baud B              2400, 4800, 9600 (default) or 19200\n"
         "  --connect-code C      the encoder's connect code (default %%%%%)\n"
         "  --connect-code-file F the code from a file that others may not read\n"
         "  --charset C           windows-1252 (default) or rds: how texts travel; clients take "
         "it\n"
         "  --listen unix:PATH    a local socket for the clients (mode 0660, the line's group)\n"
         "  --listen tls://H:P    across the network, over TLS 1.2 or newer only, with:\n"
         "  --tls-cert PEM        the service's certificate\n"
         "  --tls-key PEM         its private key\n"
         "  --tokens FILE         \"NAME ROLE SHA256\" lines: who may connect, as operator or\n"
         "                        monitor (SIGHUP reads it again)\n"
         "  --socket-group G      the sockets' group (default: the serial device's group)\n"
         "  --config FILE         settings as \"key = value\" lines; options win over it\n"
         "  --stall-ms N          a client silent this long mid-transaction loses the line (3000)\n"
         "  --reopen-ms N         the longest pause between attempts to reopen the line (30000)\n"
         "  --state-dir DIR       keep a journal of transactions, writes and events in\n"
         "                        DIR/journal.sqlite (corvex-cli history reads it)\n"
         "  --keep-days N         the journal's rows are kept N days (default 90)\n"
         "  --verify-every T      read back what the record says the encoder holds every T\n"
         "                        (2s, 30s, 15m, 1h; default 15m; 0: never), while idle\n"
         "  --on-drift A          report (default) what differs, or repair: send it back\n"
         "  --metrics URL         serve GET /metrics for Prometheus: http:// on the loopback,\n"
         "                        https:// with --tls-cert, --tls-key and a token of --tokens\n"
         "  --on-event COMMAND    run COMMAND (no shell; \"...\" groups words) when the line is\n"
         "                        lost or back, verification finds drift, the journal fails\n"
         "  --listen https://H:P  the station's web page and its API, with --tls-cert,\n"
         "                        --tls-key and a token of --tokens to log in\n"
         "  --listen http://127.0.0.1:P  the same in plain http, on the loopback only (for a\n"
         "                        reverse proxy in front of it)\n"
         "  --web-session-hours N a login on the page lasts N hours (default 12)\n"
         "\n"
         "Exit status: 0 stopped by SIGTERM or SIGINT, 2 usage error, 4 a socket could not be "
         "made.\n";
}

// CORVEX_VERSION must expand to a string literal; it is joined to the text around it by literal
// concatenation.
std::string ServiceVersionText() { return "corvexd " CORVEX_VERSION "\n"; }

}  // namespace corvex::station
