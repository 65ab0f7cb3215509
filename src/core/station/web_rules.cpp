/*
 * Decides how the web front end treats each request: which route a path names, and whether the
 * address, method, origin, credential, CSRF header and role let it through. It also reads the
 * bodies and query of the routes that send, builds the session cookies, and keeps two stores with
 * their own maps. Decide only reads the RequestFacts it is given: the route from FindRoute, the
 * origin from CheckOrigin, and the address wait from FailureWindow::Waits. WebSessions expires and
 * caps sessions by opening order, and FailureWindow makes an address wait after too many recent
 * failures. Find and WaitLeft drop stale entries as they look.
 */
#include "core/station/web_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

#include "core/limits.h"
#include "core/radiotext/radiotext_entry.h"

namespace corvex::web {

namespace {

// Strips only spaces and tabs, not other whitespace; the result is a view into the same text, and
// is empty when the text is all blanks.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// ASCII only: bytes outside A..Z pass unchanged, so non-ASCII host names compare byte for byte.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// "host:port" as the Origin or the Host header gives it, taken apart; the
// port is the scheme's default when none is written. Nothing for text that
// is not one (a path, a user, an empty host, a port that is no number).
struct Authority {
  std::string host;  // lower case; an IPv6 address keeps its brackets
  int port = 0;
};

// Refuses any character that would make the text more than host and port. Example:
// "Example.org:8080" gives host "example.org", port 8080; "[::1]" with default 443 gives "[::1]",
// 443.
std::optional<Authority> ReadAuthority(std::string_view text, int default_port) {
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (c == '/' || c == '@' || c == '?' || c == '#' || c == ' ' || c == '\\') return std::nullopt;
  }
  std::string_view host = text;
  std::string_view port;
  // A bracketed host may be followed only by ":port"; "[::1]x" is refused.
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(0, close + 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.find(':') != std::string_view::npos) return std::nullopt;
  }
  if (host.empty()) return std::nullopt;
  Authority authority;
  for (const char c : host) authority.host += Lower(c);
  authority.port = default_port;
  // A trailing colon counts as a written port, so "host:" is refused for its empty port rather
  // than taking the default.
  if (!port.empty() || text.back() == ':') {
    int number = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars must take every byte, so "80a" is refused, and the port must be 1..65535, so "0"
    // and "65536" are refused.
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || number < 1 ||
        number > 65535) {
      return std::nullopt;
    }
    authority.port = number;
  }
  return authority;
}

constexpr std::string_view kEntryPath = "/api/radiotext/";

// Searched in order by FindRoute. The entry rule stands for every /api/radiotext/N and is matched
// through EntryNumberOf, not by equal path. Of the last two fields, Decide reads the transaction
// kind for the switch routes and the write's name for the routes that write.
constexpr std::array kRoutes = {
    RouteRule{"/", Route::kPage, "GET", false, false, false, {}, {}},
    RouteRule{"/app.css", Route::kStyle, "GET", false, false, false, {}, {}},
    RouteRule{"/app.js", Route::kScript, "GET", false, false, false, {}, {}},
    RouteRule{"/icon.svg", Route::kIcon, "GET", false, false, false, {}, {}},
    RouteRule{"/api/login", Route::kLogin, "POST", true, false, true, {}, {}},
    RouteRule{"/api/logout", Route::kLogout, "POST", true, true, true, {}, {}},
    RouteRule{"/api/session", Route::kSession, "GET", true, true, false, {}, {}},
    RouteRule{"/api/status", Route::kStatus, "GET", true, true, false, {}, {}},
    RouteRule{"/api/events", Route::kEvents, "GET", true, true, false, {}, {}},
    RouteRule{"/api/live/ta",
              Route::kSwitch,
              "POST",
              true,
              true,
              true,
              TransactionKind::kTrafficAnnouncement,
              {}},
    RouteRule{"/api/live/clock",
              Route::kSwitch,
              "POST",
              true,
              true,
              true,
              TransactionKind::kClockSwitch,
              {}},
    RouteRule{"/api/live/radiotext",
              Route::kSwitch,
              "POST",
              true,
              true,
              true,
              TransactionKind::kRadioTextSwitch,
              {}},
    RouteRule{"/api/psn/active", Route::kMakeActive, "POST", true, true, true,
              TransactionKind::kMakeActive, "Make Active"},
    RouteRule{kEntryPath, Route::kRadioTextEntry, "POST", true, true, true,
              TransactionKind::kSendRadioTextEntry, "RadioText entry"},
    RouteRule{"/api/journal", Route::kJournal, "GET", true, true, false, {}, {}},
};

// The entry number of `/api/radiotext/N`: one to three digits, as written.
std::optional<int> EntryNumberOf(std::string_view path) {
  if (!path.starts_with(kEntryPath)) return std::nullopt;
  const std::string_view digits = path.substr(kEntryPath.size());
  // At most three digits, and leading zeros are allowed ("007" gives 7). The range is not checked
  // here, so FindRoute matches "/api/radiotext/0" and ReadEntryEdit refuses it later.
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// A JSON number that is a whole number in low..high.
std::optional<int> WholeIn(const BodyValue& value, int low, int high) {
  if (value.kind != BodyValue::Kind::kNumber) return std::nullopt;
  // Written as a negated range test so that NaN fails too. The test comes before the cast so the
  // cast only sees values in range; 2.5 passes it but is then refused because it is not whole.
  if (!(value.number >= low && value.number <= high)) return std::nullopt;
  const int whole = static_cast<int>(value.number);
  if (whole != value.number) return std::nullopt;
  return whole;
}

// Whether `body` has exactly the fields `names`.
bool FieldsAre(const BodyFields& body, std::initializer_list<std::string_view> names) {
  // Equal sizes plus every name found means exactly these fields, as long as the names passed are
  // distinct.
  if (body.size() != names.size()) return false;
  for (const std::string_view name : names) {
    if (body.find(name) == body.end()) return false;
  }
  return true;
}

Verdict Refused(unsigned status, std::string error, bool failure) {
  return Verdict{status, std::move(error), true, failure};
}

}  // namespace

// --- Cookies -------------------------------------------------------------------

std::vector<std::string_view> CookieValues(std::string_view header, std::string_view name) {
  // Returns every pair whose trimmed name equals `name` exactly (case matters), in header order
  // with surrounding quotes dropped, so duplicates reach the caller. Pairs without '=' are
  // skipped. Example: "a=1; sid=\"x\"; sid=y" gives {"x", "y"}. The views point into `header`.
  std::vector<std::string_view> values;
  while (!header.empty()) {
    const std::size_t semicolon = header.find(';');
    const std::string_view pair = Trimmed(header.substr(0, semicolon));
    header =
        semicolon == std::string_view::npos ? std::string_view() : header.substr(semicolon + 1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    if (Trimmed(pair.substr(0, equals)) != name) continue;
    std::string_view value = Trimmed(pair.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    values.push_back(value);
  }
  return values;
}

std::string SessionCookie(std::string_view id, std::chrono::seconds max_age, bool secure) {
  // HttpOnly keeps page scripts from reading the cookie, and SameSite=Strict keeps it off requests
  // started by other sites. Secure is added only when asked for.
  return std::string(kSessionCookie) + "=" + std::string(id) +
         "; Max-Age=" + std::to_string(max_age.count()) + "; Path=/; HttpOnly" +
         (secure ? "; Secure" : "") + "; SameSite=Strict";
}

std::string EndedSessionCookie(bool secure) {
  // Same name, Path and flags as SessionCookie with Max-Age=0, so the browser drops the cookie it
  // holds.
  return std::string(kSessionCookie) + "=; Max-Age=0; Path=/; HttpOnly" +
         (secure ? "; Secure" : "") + "; SameSite=Strict";
}

// --- Origin and CSRF -----------------------------------------------------------

OriginCheck CheckOrigin(std::optional<std::string_view> origin,
                        std::optional<std::string_view> host, bool tls) {
  if (!origin || !host) return OriginCheck::kMissing;
  const std::string_view given = Trimmed(*origin);
  int default_port = 0;
  std::string_view rest;
  if (given.size() > 8 && SameText(given.substr(0, 8), "https://")) {
    default_port = 443;
    rest = given.substr(8);
  } else if (!tls && given.size() > 7 && SameText(given.substr(0, 7), "http://")) {
    default_port = 80;
    rest = given.substr(7);
  } else {
    return OriginCheck::kCross;  // "null", another scheme, http to an https service
  }
  const std::optional<Authority> from = ReadAuthority(rest, default_port);
  // The Host header carries no scheme: its default port is the one the
  // Origin's scheme has (the proxy's, behind one).
  const std::optional<Authority> to = ReadAuthority(Trimmed(*host), default_port);
  // A Host header that does not read counts as missing, not as another site.
  if (!to) return OriginCheck::kMissing;
  if (!from || from->host != to->host || from->port != to->port) return OriginCheck::kCross;
  return OriginCheck::kSame;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // ORs the XOR of every byte pair rather than stopping at the first difference, so the time taken
  // depends only on the length.
  if (a.size() != b.size()) return false;
  unsigned char differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return differ == 0;
}

// --- Routes ----------------------------------------------------------------------

const RouteRule* FindRoute(std::string_view path) {
  for (const RouteRule& rule : kRoutes) {
    if (rule.route == Route::kRadioTextEntry) {
      if (EntryNumberOf(path)) return &rule;
    } else if (rule.path == path) {
      return &rule;
    }
  }
  return nullptr;
}

// --- The bodies of the requests that send ----------------------------------------

BodyRead<MakeActiveAsked> ReadMakeActive(const std::optional<BodyFields>& body) {
  // The page is 1-based in the body and 0-based in the result: {"page": 3} gives index 2.
  if (!body || !FieldsAre(*body, {"page"})) return {std::nullopt, "the body must be {\"page\": N}"};
  const std::optional<int> page = WholeIn(body->at("page"), 1, kPsPages);
  // The words of `corvex-cli activate-page N`.
  if (!page) return {std::nullopt, "the page must be 1..10"};
  return {MakeActiveAsked{*page - 1}, {}};
}

BodyRead<EntryEditAsked> ReadEntryEdit(std::string_view path, const std::optional<BodyFields>& body,
                                       WireCharset charset) {
  const std::optional<int> number = EntryNumberOf(path);
  // Entries are 1..kRadioTextEntries in the path and 0-based in the result.
  if (!number || *number < 1 || *number > kRadioTextEntries) {
    return {std::nullopt, kEntryNumberRefusal};
  }
  if (!body || !FieldsAre(*body, {"text", "time"}) ||
      body->at("text").kind != BodyValue::Kind::kString) {
    return {std::nullopt, "the body must be {\"text\": \"...\", \"time\": S}"};
  }
  const std::optional<int> seconds =
      WholeIn(body->at("time"), kMinRadioTextTime, kMaxRadioTextTime);
  if (!seconds) return {std::nullopt, "the time must be 1..99"};
  // The characters are checked before the length, and the fit is measured in the charset of the
  // line.
  std::optional<std::string> text = EntryTextOf(body->at("text").text);
  if (!text) return {std::nullopt, kEntryCharsetRefusal};
  if (!EntryTextFits(*text, charset)) return {std::nullopt, kEntryLengthRefusal};
  return {EntryEditAsked{*number - 1, *seconds, std::move(*text)}, {}};
}

// The last "limit=" pair wins, and no percent-decoding is done. With no limit the default
// kJournalRows applies; "limit=" or "limit=0" is refused. Example: "/api/journal?limit=20&x=1"
// gives 20.
BodyRead<int> JournalLimit(std::string_view target) {
  const std::size_t question = target.find('?');
  std::string_view query =
      question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
  std::optional<std::string_view> given;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.starts_with("limit=")) given = pair.substr(6);
  }
  const std::string refusal = "limit must be 1.." + std::to_string(kMostJournalRows);
  if (!given) return {kJournalRows, {}};
  int limit = 0;
  const auto [end, ec] = std::from_chars(given->data(), given->data() + given->size(), limit);
  if (given->empty() || ec != std::errc() || end != given->data() + given->size() || limit < 1 ||
      limit > kMostJournalRows) {
    return {std::nullopt, refusal};
  }
  return {limit, {}};
}

// --- The decision --------------------------------------------------------------

Verdict Decide(const RequestFacts& facts) {
  // Checked before the route is looked up, so an address that must wait gets 429 even for an
  // unknown page.
  if (facts.address_waits) {
    return Refused(429, "too many failures from this address in the last minute; try again later",
                   false);
  }
  const RouteRule* route = facts.route;
  if (route == nullptr) return Verdict{404, "no such page", false, false};
  if (facts.method != route->method) {
    return Verdict{405, "use " + std::string(route->method), false, false};
  }
  // A login skips the credential checks but must come from a page of this same host and port.
  if (route->route == Route::kLogin) {
    // A login from another site's page would put the operator's browser in
    // a session of that site's choosing.
    if (facts.origin == OriginCheck::kCross) {
      return Refused(403, "a request from another site's page is refused", false);
    }
    if (facts.origin == OriginCheck::kMissing) {
      return Refused(403, "a login needs the Origin header a browser sends", false);
    }
    return {};
  }
  // Only routes that need a login go on to the credential and role checks.
  if (!route->needs_login) return {};
  switch (facts.credential) {
    case Credential::kNone:
      return Refused(401, "log in first", false);
    case Credential::kEndedSession:
      return Refused(401, "the session has ended; log in again", false);
    case Credential::kUnknownToken:
      return Refused(401, "the station service does not know this token", true);
    case Credential::kSession:
      // The origin and CSRF checks apply only to session credentials on routes that change state;
      // a token credential skips them.
      if (route->changes_state) {
        if (facts.origin == OriginCheck::kCross) {
          return Refused(403, "a request from another site's page is refused", false);
        }
        if (facts.origin == OriginCheck::kMissing) {
          return Refused(403, "a request that changes something needs the Origin header", false);
        }
        if (!facts.csrf_matches) {
          return Refused(
              403, "the session's " + std::string(kCsrfHeader) + " header is missing or wrong",
              false);
        }
      }
      break;
    case Credential::kToken:
      break;
  }
  // Reached by both sessions and tokens, so a monitor role is refused a write whichever way it
  // came.
  if (route->route == Route::kSwitch && facts.role == StationRole::kMonitor) {
    return Refused(403,
                   "a monitor token may not write (" +
                       OperationName(TransactionId{route->switches, 0, false}) + ")",
                   true);
  }
  if (!route->writes.empty() && facts.role == StationRole::kMonitor) {
    return Refused(403, "a monitor token may not write (" + std::string(route->writes) + ")", true);
  }
  return {};
}

Verdict UnknownTokenAtLogin() {
  return Refused(401, "the station service does not know this token", true);
}

// --- Sessions --------------------------------------------------------------------

std::vector<Digest> WebSessions::Open(const Digest& key, WebSession session, MonoTime now) {
  // Expired sessions go first so they do not count toward the caps. The returned keys are those
  // expired or pushed out. Opening an existing key replaces it under a new, newest order.
  std::vector<Digest> pushed = Expire(now);
  session.expires = now + lifetime_;
  const Digest token = session.token;
  sessions_[key] = Held{std::move(session), next_order_++};
  // Repeatedly removes the lowest-order session among those matching until at most `most` remain;
  // the session just opened has the highest order.
  const auto push_oldest = [&](const std::function<bool(const Held&)>& among, std::size_t most) {
    while (true) {
      std::size_t count = 0;
      auto oldest = sessions_.end();
      for (auto it = sessions_.begin(); it != sessions_.end(); ++it) {
        if (!among(it->second)) continue;
        ++count;
        if (oldest == sessions_.end() || it->second.order < oldest->second.order) oldest = it;
      }
      if (count <= most) return;
      pushed.push_back(oldest->first);
      sessions_.erase(oldest);
    }
  };
  // The cap per token is applied before the overall cap.
  push_oldest([&token](const Held& held) { return held.session.token == token; }, most_per_token_);
  push_oldest([](const Held&) { return true; }, most_);
  return pushed;
}

const WebSession* WebSessions::Find(const Digest& key, MonoTime now) {
  const auto found = sessions_.find(key);
  if (found == sessions_.end()) return nullptr;
  // An expired session is erased when looked up. The returned pointer lasts until the map next
  // changes.
  if (now >= found->second.session.expires) {
    sessions_.erase(found);
    return nullptr;
  }
  return &found->second.session;
}

bool WebSessions::End(const Digest& key) { return sessions_.erase(key) > 0; }

// erase hands back the next iterator, so the loop steps forward itself only when it keeps a
// session.
std::vector<Digest> WebSessions::EndWhere(const std::function<bool(const WebSession&)>& ends) {
  std::vector<Digest> ended;
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (ends(it->second.session)) {
      ended.push_back(it->first);
      it = sessions_.erase(it);
    } else {
      ++it;
    }
  }
  return ended;
}

std::vector<Digest> WebSessions::Expire(MonoTime now) {
  return EndWhere([now](const WebSession& session) { return now >= session.expires; });
}

// --- Failures by address -----------------------------------------------------------

void FailureWindow::Note(const std::string& address, MonoTime now) {
  // An empty address is never tracked. A new address arriving at a full map evicts the address
  // whose latest failure is oldest. Each address keeps at most most_ times.
  if (address.empty()) return;
  if (failures_.find(address) == failures_.end() && failures_.size() >= most_addresses_) {
    auto stalest = failures_.begin();
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
      if (it->second.back() < stalest->second.back()) stalest = it;
    }
    failures_.erase(stalest);
  }
  std::deque<MonoTime>& times = failures_[address];
  times.push_back(now);
  while (times.size() > most_) times.pop_front();
}

bool FailureWindow::Waits(const std::string& address, MonoTime now) {
  return WaitLeft(address, now).count() > 0;
}

// Drops failures older than the window, and forgets the address when none are left. It waits only
// while most_ failures remain, until the oldest ages out; the ceil keeps a remaining fraction from
// rounding down to zero. Example: window 60 s, most_ 5, failures at 0, 10, 20, 30 and 40 s, now 45
// s: wait 15 s.
std::chrono::milliseconds FailureWindow::WaitLeft(const std::string& address, MonoTime now) {
  const auto found = failures_.find(address);
  if (found == failures_.end()) return std::chrono::milliseconds{0};
  std::deque<MonoTime>& times = found->second;
  while (!times.empty() && now - times.front() >= window_) times.pop_front();
  if (times.empty()) {
    failures_.erase(found);
    return std::chrono::milliseconds{0};
  }
  if (times.size() < most_) return std::chrono::milliseconds{0};
  return std::chrono::ceil<std::chrono::milliseconds>(times.front() + window_ - now);
}

}  // namespace corvex::web
