#pragma once
// corvexd's command line and its settings file: which line it owns, how, and
// where its clients reach it. No Qt, so that the parse is tested alone.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/link/network_names.h"
#include "core/session.h"

namespace corvex::station {

// Where the service serves its metrics (--metrics): http:// on the loopback
// only, https:// (with the service's certificate, key and tokens) anywhere.
struct MetricsAddress {
  bool tls = false;
  NetworkAddress at;  // port 0: a free port of the system's choice
  friend bool operator==(const MetricsAddress&, const MetricsAddress&) = default;
};

// Where the service serves its web page and its API (--listen https:// or
// --listen http://): https:// (with the service's certificate, key and
// tokens) anywhere, plain http:// on the loopback only, for a reverse proxy
// in front of it.
struct WebAddress {
  bool tls = false;
  NetworkAddress at;  // port 0: a free port of the system's choice
  friend bool operator==(const WebAddress&, const WebAddress&) = default;
};

// The longest a login on the web page may be made to last: 30 days.
inline constexpr int kMostWebSessionHours = 720;

struct ServiceSettings {
  LinkSettings link;                            // port, baud, connect code, charset
  std::vector<std::string> listen;              // socket paths (from unix:PATH)
  std::vector<NetworkAddress> tls_listen;       // tls://HOST:PORT: the network, over TLS only
  std::vector<WebAddress> web_listen;           // https:// or http:// (loopback): the web page
  int web_session_hours = 12;                   // --web-session-hours: a page's login lasts this
  std::string tls_cert;                         // PEM: the service's certificate (chain)
  std::string tls_key;                          // PEM: its private key
  std::string tokens;                           // the token file: who may connect from afar
  std::string socket_group;                     // --socket-group; empty: the device's group
  std::chrono::milliseconds stall{3000};        // a silent client loses the line after this
  std::chrono::milliseconds reopen_max{30000};  // longest pause between reopen attempts
  std::string state_dir;                        // --state-dir: the journal's folder; empty: none
  int keep_days = 90;                           // --keep-days: the journal's rows kept this long
  // --verify-every: a read-back pass over the record this long after the
  // last (0: never), as given ("15m"); --on-drift repair sends drift back.
  std::chrono::milliseconds verify_every{15 * 60 * 1000};
  std::string verify_every_text = "15m";
  bool repair_drift = false;
  std::optional<MetricsAddress> metrics;  // --metrics: GET /metrics for Prometheus
  std::vector<std::string> on_event;      // --on-event: the command's words; empty: none
};

// "2s", "30s", "15m", "1h", "0": a verification interval; nothing when the
// text is none (at least 1s, at most 7 days, or 0 for never).
std::optional<std::chrono::milliseconds> ParseVerifyInterval(std::string_view text);

struct ServiceOptions {
  ServiceSettings settings;
  bool help = false;
  bool version = false;
};

struct ServiceParse {
  std::optional<ServiceOptions> options;
  std::string error;  // one line: why the arguments or the settings file were refused
};

// Reads the arguments (argv[0] excluded) and, with --config, the settings
// file: "key = value" lines, `#` comments, blank lines; the keys are the
// options' names (port, baud, charset, connect-code-file, listen,
// socket-group, stall-ms, reopen-ms, state-dir, keep-days, verify-every,
// on-drift, metrics, on-event, web-session-hours). Options on the command line win over
// the file; `listen` lines add to the --listen options only when none was
// given. A connect-code file must not be readable by others than its owner
// and group, and holds the code on its first line.
ServiceParse ParseServiceArguments(const std::vector<std::string>& args);

// The connect code from a file: its first line, without the line end.
// Nothing, with `error` set, when the file cannot be read, others may read
// it, or it holds no code of five ASCII characters.
std::optional<std::string> ReadConnectCodeFile(const std::string& path, std::string& error);

std::string ServiceUsageText();
std::string ServiceVersionText();  // "corvexd 1.4.0\n"

}  // namespace corvex::station
