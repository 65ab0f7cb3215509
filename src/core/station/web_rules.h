#pragma once
// The station's web page and its API: the rules every request meets before
// anything is done for it, without Qt, so that they run as tables in a
// test. What a request showed (a session's cookie, a token, the session's
// CSRF header, its Origin) is gathered by the service's side (web.h); here
// it is decided whether the request goes on, and if not, with which status
// and which one message. Beside them: the cookie's parse and its header,
// the Origin's check, the sessions with their expiry on an injected clock,
// and the failures an address may have in a minute before it waits.
//
// A session is the page's login: the operator pastes a token once, the
// service answers with a random session id in a cookie (HttpOnly, Secure
// over https, SameSite=Strict) and a CSRF token in the answer's JSON, and
// keeps the token's SHA-256, name and the session's expiry, never the
// token. A script sends its token as `Authorization: Bearer TOKEN` with
// every request instead; a browser cannot be made to send that header to
// another site's service, so such a request needs no CSRF header.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/charset/charset.h"
#include "core/ports.h"
#include "core/station/station_tokens.h"
#include "core/transaction_id.h"

namespace corvex::web {

using Digest = std::array<std::uint8_t, 32>;

// The cookie that carries a session's id, and the header that carries its
// CSRF token.
inline constexpr std::string_view kSessionCookie = "corvex_session";
inline constexpr std::string_view kCsrfHeader = "X-Corvex-CSRF";

// What the service holds for the page at most. A login needs a token of
// the file, so only a holder of one can open sessions; these bound what
// even they can make it keep: the oldest session goes first.
inline constexpr std::size_t kMostSessions = 256;
inline constexpr std::size_t kMostSessionsPerToken = 16;
// Live updates (Server-Sent Events): a page open in a few tabs, a few
// operators' screens. Beyond a session's bound its oldest stream ends (a
// reloaded page's old stream may not have been noticed gone yet); beyond
// the bound in all a new stream is refused (429).
inline constexpr int kMostStreamsPerSession = 4;
inline constexpr int kMostStreams = 32;
// A request body the API reads at most: `{"token": "..."}`, `{"on": true}`,
// a RadioText entry's 64 characters even written as \uXXXX escapes.
inline constexpr std::size_t kMostBody = 4096;

// --- Cookies -------------------------------------------------------------------

// The values of every cookie called `name` in a Cookie header ("a=1; b=2"),
// in the order they came; a value in double quotes without them. Pairs
// that do not read as name=value are skipped.
std::vector<std::string_view> CookieValues(std::string_view header, std::string_view name);

// The Set-Cookie header for a session whose id is `id`, lasting `max_age`;
// `Secure` over https only (on the loopback's plain http the service cannot
// tell whether the proxy in front serves the browser over TLS).
std::string SessionCookie(std::string_view id, std::chrono::seconds max_age, bool secure);
// The Set-Cookie header that makes the browser forget the session's cookie.
std::string EndedSessionCookie(bool secure);

// --- Origin and CSRF -----------------------------------------------------------

enum class OriginCheck : std::uint8_t {
  kSame,     // the Origin names this service as the request's Host does
  kMissing,  // no Origin (or no Host to compare it with)
  kCross,    // another site, another scheme or port, or "null"
};

// Compares the Origin header with the Host header the request came with:
// the same host and port (a scheme's default port counts as given), letter
// case aside. Over https the Origin's scheme must be https; on the
// loopback's plain http (a reverse proxy in front, which serves the browser
// over https) either scheme.
OriginCheck CheckOrigin(std::optional<std::string_view> origin,
                        std::optional<std::string_view> host, bool tls);

// Whether two secrets are the same, in time that depends on their length
// only, not on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

// --- Routes ----------------------------------------------------------------------

enum class Route : std::uint8_t {
  kPage,  // GET /: the page (its login form until a session is open)
  kStyle,
  kScript,
  kIcon,
  kLogin,           // POST /api/login {"token": "..."}
  kLogout,          // POST /api/logout
  kSession,         // GET /api/session: who is logged in, the role, the CSRF token
  kStatus,          // GET /api/status
  kEvents,          // GET /api/events (Server-Sent Events)
  kSwitch,          // POST /api/live/ta|clock|radiotext {"on": bool}
  kMakeActive,      // POST /api/psn/active {"page": N}
  kRadioTextEntry,  // POST /api/radiotext/N {"text": "...", "time": S}
  kJournal,         // GET /api/journal?limit=N
};

struct RouteRule {
  std::string_view path;
  Route route = Route::kPage;
  std::string_view method;     // the one method it takes: "GET" or "POST"
  bool api = false;            // errors as JSON
  bool needs_login = false;    // a session or a token
  bool changes_state = false;  // a session's request needs its CSRF header
  TransactionKind switches{};  // kSwitch: the live switch it sends
  // A request that sends something to the encoder (a monitor may not):
  // what the refusal names. Empty for the others.
  std::string_view writes;
};

// The route of `path`, or null for a path the service does not serve.
// `/api/radiotext/N` is one route for every N of one to three digits (the
// entry's range is the body's rule, with the command line's message).
const RouteRule* FindRoute(std::string_view path);

// --- The bodies of the requests that send ----------------------------------------

// One value of a request body's JSON object, as the service's JSON parser
// found it: the syntax is the parser's, what the values mean is decided
// here.
struct BodyValue {
  enum class Kind : std::uint8_t { kString, kNumber, kBool, kOther };
  Kind kind = Kind::kOther;
  std::string text;   // kString, UTF-8
  double number = 0;  // kNumber
  bool flag = false;  // kBool
};
// The body's fields; nothing when the body is no JSON object at all.
using BodyFields = std::map<std::string, BodyValue, std::less<>>;

// What a request asked for, or the one message of its 400.
template <class T>
struct BodyRead {
  std::optional<T> asked;
  std::string error;
};

// POST /api/psn/active {"page": N}: the page 1..10, 0-based here.
struct MakeActiveAsked {
  int page = 0;
  friend bool operator==(const MakeActiveAsked&, const MakeActiveAsked&) = default;
};
BodyRead<MakeActiveAsked> ReadMakeActive(const std::optional<BodyFields>& body);

// POST /api/radiotext/N {"text": "...", "time": S}: the entry 1..50 of the
// path (0-based here), its time 1..99 s and its text as the list keeps it
// (Windows-1252), with the checks and messages of `corvex-cli radiotext set`
// (the character set, and the length under the line's wire `charset`). An
// empty text empties the entry, as there.
struct EntryEditAsked {
  int entry = 0;
  int seconds = 0;
  std::string text;
  friend bool operator==(const EntryEditAsked&, const EntryEditAsked&) = default;
};
BodyRead<EntryEditAsked> ReadEntryEdit(std::string_view path, const std::optional<BodyFields>& body,
                                       WireCharset charset);

// GET /api/journal?limit=N: the rows asked for, newest first; without a
// limit kJournalRows, at most kMostJournalRows (what one answer of the
// service's journal carries). `target` is the request's, query included.
inline constexpr int kJournalRows = 20;
inline constexpr int kMostJournalRows = 100;
BodyRead<int> JournalLimit(std::string_view target);

// --- The decision --------------------------------------------------------------

// What the request showed of who sends it.
enum class Credential : std::uint8_t {
  kNone,          // neither a session's cookie nor a token
  kSession,       // a session's cookie the service knows, not expired
  kToken,         // Authorization: Bearer with a token of the file
  kEndedSession,  // a session's cookie the service does not know (any more)
  kUnknownToken,  // Authorization: Bearer with a token the file does not hold
};

struct RequestFacts {
  std::string_view method;
  const RouteRule* route = nullptr;  // null: no such path
  Credential credential = Credential::kNone;
  StationRole role = StationRole::kMonitor;  // with a session or a token: its role now
  bool csrf_matches = false;                 // the session's CSRF header came, and is the session's
  OriginCheck origin = OriginCheck::kMissing;
  bool address_waits = false;  // its address failed too often in the last minute
};

struct Verdict {
  unsigned status = 0;  // 0: the route serves it
  std::string error;    // the one message of the refusal
  // The refusal is written to the log (once a minute for its address and
  // reason), and counts against the address (a wrong token, a monitor
  // that tried to write), as the service's other refusals do.
  bool logged = false;
  bool failure = false;
  friend bool operator==(const Verdict&, const Verdict&) = default;
};

// Whether the request goes on, in this order: its address waits (429), the
// path (404), the method (405), the login (401), the origin and the CSRF
// header of a session's request that changes state (403), the role (403).
Verdict Decide(const RequestFacts& facts);

// The 401 of a login whose token the file does not hold.
Verdict UnknownTokenAtLogin();

// --- Sessions --------------------------------------------------------------------

struct WebSession {
  Digest token{};  // the SHA-256 of the token it logged in with
  std::string token_name;
  std::string csrf;     // the session's CSRF token
  std::string address;  // where it logged in from, for the log
  MonoTime expires{};
};

// The open sessions, each under the SHA-256 of its cookie's value (so that
// the service holds no session id in the clear either). A session lasts
// its lifetime from its login, not from its last use: a page left open in
// a studio ends at the end of the shift it was opened in.
class WebSessions {
 public:
  explicit WebSessions(std::chrono::hours lifetime, std::size_t most = kMostSessions,
                       std::size_t most_per_token = kMostSessionsPerToken)
      : lifetime_(lifetime), most_(most), most_per_token_(most_per_token) {}

  // Opens a session under `key`; `session.expires` is set here. The keys
  // of the sessions it pushed out (its token's oldest beyond the token's
  // bound, then the oldest of all beyond the bound in all).
  std::vector<Digest> Open(const Digest& key, WebSession session, MonoTime now);
  // The session under `key` while it lasts; an expired one is ended here.
  const WebSession* Find(const Digest& key, MonoTime now);
  // Ends the session under `key` (logout); whether there was one.
  bool End(const Digest& key);
  // Ends every session for which `ends` says so (its token left the file,
  // or its name there changed); their keys.
  std::vector<Digest> EndWhere(const std::function<bool(const WebSession&)>& ends);
  // Ends the expired ones; their keys.
  std::vector<Digest> Expire(MonoTime now);
  std::size_t size() const { return sessions_.size(); }
  std::chrono::hours lifetime() const { return lifetime_; }

 private:
  struct Held {
    WebSession session;
    std::uint64_t order = 0;  // when it was opened, as a count
  };
  std::chrono::hours lifetime_;
  std::size_t most_;
  std::size_t most_per_token_;
  std::map<Digest, Held> sessions_;
  std::uint64_t next_order_ = 0;
};

// --- Failures by address -----------------------------------------------------------

// The failures of each address (a wrong token, a monitor that tried to
// write) in the last window: after `most` of them, every request of the
// address waits until the oldest has left the window. The addresses held
// are bounded: beyond `most_addresses`, the one whose last failure is the
// oldest is forgotten.
class FailureWindow {
 public:
  FailureWindow(std::size_t most, std::chrono::milliseconds window,
                std::size_t most_addresses = 4096)
      : most_(most), window_(window), most_addresses_(most_addresses) {}

  void Note(const std::string& address, MonoTime now);
  bool Waits(const std::string& address, MonoTime now);
  // How long the address still waits (0 when it does not).
  std::chrono::milliseconds WaitLeft(const std::string& address, MonoTime now);

 private:
  std::size_t most_;
  std::chrono::milliseconds window_;
  std::size_t most_addresses_;
  std::map<std::string, std::deque<MonoTime>> failures_;
};

}  // namespace corvex::web
