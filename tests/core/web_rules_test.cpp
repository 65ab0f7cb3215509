// The rules every request to the station's web page and API meets: the
// session's cookie read out of what browsers send, the Origin compared
// with the Host, the order of the refusals and their statuses, the
// sessions' expiry and bounds on a clock the test moves, and the failures
// after which an address waits.

#include "core/station/web_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/radiotext/radiotext_entry.h"

namespace corvex::web {
namespace {

using namespace std::chrono_literals;

// The rows expect every value of the exact name to be returned, in order, with surrounding spaces
// trimmed and quotes removed. An empty value is kept as one entry. Longer or shorter names, and
// pairs without '=', give nothing.
TEST(WebCookies, ValuesOfTheSessionCookie) {
  struct Row {
    const char* header;
    std::vector<std::string_view> values;
  };
  const std::vector<Row> rows = {
      {"corvex_session=abc", {"abc"}},
      {"theme=dark; corvex_session=abc; lang=en", {"abc"}},
      {"  corvex_session = abc  ;other=1", {"abc"}},
      {"corvex_session=\"abc\"", {"abc"}},
      // Another site's cookie of the same name (a sibling host): both are
      // tried, neither is taken for the other.
      {"corvex_session=one; corvex_session=two", {"one", "two"}},
      {"corvex_session=", {""}},
      // A longer or shorter name, a pair without '=', nothing at all.
      {"corvex_session2=abc; xcorvex_session=def", {}},
      {"corvex_session; other=1", {}},
      {"", {}},
      {";;;", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.header);
    EXPECT_EQ(CookieValues(row.header, kSessionCookie), row.values);
  }
}

TEST(WebCookies, SetCookieHeaders) {
  // Max-Age is the lifetime in seconds: 12h is 43200 and 1h is 3600. Secure appears only when the
  // third argument is true.
  EXPECT_EQ(SessionCookie("s3cr3t", 12h, true),
            "corvex_session=s3cr3t; Max-Age=43200; Path=/; HttpOnly; Secure; SameSite=Strict");
  EXPECT_EQ(SessionCookie("s3cr3t", 1h, false),
            "corvex_session=s3cr3t; Max-Age=3600; Path=/; HttpOnly; SameSite=Strict");
  // An ended session's cookie has an empty value and Max-Age=0, with Secure following the
  // argument.
  EXPECT_EQ(EndedSessionCookie(true),
            "corvex_session=; Max-Age=0; Path=/; HttpOnly; Secure; SameSite=Strict");
}

// Both the scheme and the host are compared with no regard to case. With tls set, port 443 counts
// the same whether written or not. An Origin carrying user info, a path, port 0, an empty host or
// the word "null" counts as cross, as does a host that only starts the same.
TEST(WebOrigin, ComparedWithTheHost) {
  struct Row {
    std::optional<std::string_view> origin;
    std::optional<std::string_view> host;
    bool tls;
    OriginCheck check;
  };
  const std::vector<Row> rows = {
      {"https://tx1.example.net:8443", "tx1.example.net:8443", true, OriginCheck::kSame},
      {"HTTPS://TX1.Example.NET:8443", "tx1.example.net:8443", true, OriginCheck::kSame},
      // The default port written or not, on either side.
      {"https://tx1.example.net", "tx1.example.net:443", true, OriginCheck::kSame},
      {"https://tx1.example.net:443", "tx1.example.net", true, OriginCheck::kSame},
      {"https://[::1]:8443", "[::1]:8443", true, OriginCheck::kSame},
      {"https://127.0.0.1:8443", "127.0.0.1:8443", true, OriginCheck::kSame},
      // Another host, port or scheme; a page opened from a file ("null").
      {"https://evil.example:8443", "tx1.example.net:8443", true, OriginCheck::kCross},
      {"https://tx1.example.net:9443", "tx1.example.net:8443", true, OriginCheck::kCross},
      {"https://tx1.example.net.evil.example", "tx1.example.net", true, OriginCheck::kCross},
      {"http://tx1.example.net:8443", "tx1.example.net:8443", true, OriginCheck::kCross},
      {"null", "tx1.example.net:8443", true, OriginCheck::kCross},
      {"https://user@tx1.example.net:8443", "tx1.example.net:8443", true, OriginCheck::kCross},
      {"https://tx1.example.net:8443/", "tx1.example.net:8443", true, OriginCheck::kCross},
      {"https://tx1.example.net:0", "tx1.example.net:8443", true, OriginCheck::kCross},
      {"https://", "tx1.example.net", true, OriginCheck::kCross},
      // Behind a proxy on the loopback: the browser's scheme is the proxy's.
      {"https://studio.example.net", "studio.example.net", false, OriginCheck::kSame},
      {"http://127.0.0.1:8080", "127.0.0.1:8080", false, OriginCheck::kSame},
      {"http://127.0.0.1:8080", "127.0.0.1:8081", false, OriginCheck::kCross},
      // Nothing to compare.
      {std::nullopt, "tx1.example.net", true, OriginCheck::kMissing},
      {"https://tx1.example.net", std::nullopt, true, OriginCheck::kMissing},
      {"https://tx1.example.net", "", true, OriginCheck::kMissing},
      {"https://tx1.example.net", "bad host/", true, OriginCheck::kMissing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.origin.value_or("(none)")) + " / " +
                 std::string(row.host.value_or("(none)")));
    EXPECT_EQ(CheckOrigin(row.origin, row.host, row.tls), row.check);
  }
}

// Only equal strings match. A shorter string that is a prefix does not, while two empty strings
// do.
TEST(WebSecrets, ComparedWhole) {
  EXPECT_TRUE(SameSecret("abc", "abc"));
  EXPECT_TRUE(SameSecret("", ""));
  EXPECT_FALSE(SameSecret("abc", "abd"));
  EXPECT_FALSE(SameSecret("abc", "ab"));
  EXPECT_FALSE(SameSecret("", "a"));
}

// The order of the refusals: a waiting address hears nothing else; a path
// before its method; the login before the origin and the CSRF header; the
// role last, so that a monitor's refusal says only what it may not do.
TEST(WebDecision, RefusalsInTheirOrder) {
  // Each route the table uses must exist; a path with ".." and an unknown live switch must be
  // refused.
  const RouteRule* ta = FindRoute("/api/live/ta");
  const RouteRule* clock = FindRoute("/api/live/clock");
  const RouteRule* status = FindRoute("/api/status");
  const RouteRule* login = FindRoute("/api/login");
  const RouteRule* logout = FindRoute("/api/logout");
  const RouteRule* page = FindRoute("/");
  ASSERT_NE(ta, nullptr);
  ASSERT_NE(clock, nullptr);
  ASSERT_NE(status, nullptr);
  ASSERT_NE(login, nullptr);
  ASSERT_NE(logout, nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(FindRoute("/api/live/ps"), nullptr);
  EXPECT_EQ(FindRoute("/index.html/.."), nullptr);

  const auto Op = StationRole::kOperator;
  const auto Mon = StationRole::kMonitor;
  const auto S = Credential::kSession;
  const auto T = Credential::kToken;
  const auto Same = OriginCheck::kSame;
  const auto Cross = OriginCheck::kCross;
  const auto Missing = OriginCheck::kMissing;
  const std::string csrf_wrong = "the session's X-Corvex-CSRF header is missing or wrong";
  // The fifth field of RequestFacts is the one whose false value brings the CSRF refusal for a
  // session; the last field marks an address that waits. An empty Verdict is what every allowed
  // row expects.
  struct Row {
    const char* name;
    RequestFacts facts;
    Verdict verdict;
  };
  // The token rows pass without CSRF or Origin, even from a page elsewhere. Login takes no
  // credential but needs a same-site Origin. 404 and 405 come before the login check, and 429
  // before everything else.
  const std::vector<Row> rows = {
      {"operator's session switches", {"POST", ta, S, Op, true, Same, false}, {}},
      {"operator's token switches without CSRF or Origin",
       {"POST", ta, T, Op, false, Missing, false},
       {}},
      {"a token's request from a page elsewhere needs nothing else either",
       {"POST", ta, T, Op, false, Cross, false},
       {}},
      {"monitor's session reads", {"GET", status, S, Mon, false, Missing, false}, {}},
      {"the page without a session",
       {"GET", page, Credential::kNone, Mon, false, Missing, false},
       {}},
      {"login from the page", {"POST", login, Credential::kNone, Mon, false, Same, false}, {}},
      {"monitor's session switches",
       {"POST", ta, S, Mon, true, Same, false},
       {403, "a monitor token may not write (Traffic announcement)", true, true}},
      {"monitor's token switches the clock",
       {"POST", clock, T, Mon, false, Missing, false},
       {403, "a monitor token may not write (Clock enable)", true, true}},
      {"no session",
       {"GET", status, Credential::kNone, Op, false, Missing, false},
       {401, "log in first", true, false}},
      {"an ended session",
       {"POST", ta, Credential::kEndedSession, Op, true, Same, false},
       {401, "the session has ended; log in again", true, false}},
      {"a token the file does not hold",
       {"GET", status, Credential::kUnknownToken, Op, false, Missing, false},
       {401, "the station service does not know this token", true, true}},
      {"session without the CSRF header",
       {"POST", ta, S, Op, false, Same, false},
       {403, csrf_wrong, true, false}},
      {"session from another site's page",
       {"POST", ta, S, Op, true, Cross, false},
       {403, "a request from another site's page is refused", true, false}},
      {"session without an Origin",
       {"POST", ta, S, Op, true, Missing, false},
       {403, "a request that changes something needs the Origin header", true, false}},
      {"logout needs the CSRF header too",
       {"POST", logout, S, Op, false, Same, false},
       {403, csrf_wrong, true, false}},
      {"a monitor logs out", {"POST", logout, S, Mon, true, Same, false}, {}},
      {"login from another site's page",
       {"POST", login, Credential::kNone, Op, false, Cross, false},
       {403, "a request from another site's page is refused", true, false}},
      {"login without an Origin",
       {"POST", login, Credential::kNone, Op, false, Missing, false},
       {403, "a login needs the Origin header a browser sends", true, false}},
      {"GET where POST is taken",
       {"GET", ta, S, Op, true, Same, false},
       {405, "use POST", false, false}},
      {"POST where GET is taken, before the login",
       {"POST", status, Credential::kNone, Op, false, Same, false},
       {405, "use GET", false, false}},
      {"no such path, before the login",
       {"GET", nullptr, Credential::kNone, Op, false, Missing, false},
       {404, "no such page", false, false}},
      {"an address that waits hears nothing else",
       {"POST", ta, S, Op, true, Same, true},
       {429, "too many failures from this address in the last minute; try again later", true,
        false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Decide(row.facts), row.verdict);
  }
}

// Paths take one to three digits after /api/radiotext/, so 0 and 999 match and 1000 does not.
// Signs, letters, a trailing slash and an empty number do not match. Range errors come later, from
// ReadEntryEdit.
TEST(WebRoutes, TheRequestsThatSendAndTheJournal) {
  struct Row {
    const char* path;
    std::optional<Route> route;
  };
  const std::vector<Row> rows = {
      {"/api/psn/active", Route::kMakeActive},
      {"/api/journal", Route::kJournal},
      {"/api/radiotext/1", Route::kRadioTextEntry},
      {"/api/radiotext/50", Route::kRadioTextEntry},
      // Out of range is the body's refusal, with the command line's words.
      {"/api/radiotext/0", Route::kRadioTextEntry},
      {"/api/radiotext/999", Route::kRadioTextEntry},
      {"/api/radiotext/", std::nullopt},
      {"/api/radiotext", std::nullopt},
      {"/api/radiotext/1000", std::nullopt},
      {"/api/radiotext/3/", std::nullopt},
      {"/api/radiotext/-3", std::nullopt},
      {"/api/radiotext/+3", std::nullopt},
      {"/api/radiotext/3a", std::nullopt},
      {"/api/psn/active/", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const RouteRule* found = FindRoute(row.path);
    ASSERT_EQ(found != nullptr, row.route.has_value());
    if (found != nullptr) {
      EXPECT_EQ(found->route, *row.route);
    }
  }
}

// A monitor's refusal names the route's label: Make Active or RadioText entry. The journal is a
// GET that a monitor session may read but that still needs a login.
TEST(WebDecision, AMonitorSendsNothingAndReadsTheJournal) {
  const RouteRule* active = FindRoute("/api/psn/active");
  const RouteRule* entry = FindRoute("/api/radiotext/7");
  const RouteRule* journal = FindRoute("/api/journal");
  ASSERT_NE(active, nullptr);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(journal, nullptr);
  const auto Mon = StationRole::kMonitor;
  const auto S = Credential::kSession;
  const auto T = Credential::kToken;
  struct Row {
    const char* name;
    RequestFacts facts;
    Verdict verdict;
  };
  const std::vector<Row> rows = {
      {"a monitor's Make Active",
       {"POST", active, S, Mon, true, OriginCheck::kSame, false},
       {403, "a monitor token may not write (Make Active)", true, true}},
      {"a monitor's RadioText entry by token",
       {"POST", entry, T, Mon, false, OriginCheck::kMissing, false},
       {403, "a monitor token may not write (RadioText entry)", true, true}},
      {"an operator's entry needs the session's CSRF header",
       {"POST", entry, S, StationRole::kOperator, false, OriginCheck::kSame, false},
       {403, "the session's X-Corvex-CSRF header is missing or wrong", true, false}},
      {"an operator's Make Active",
       {"POST", active, S, StationRole::kOperator, true, OriginCheck::kSame, false},
       {}},
      {"a monitor reads the journal",
       {"GET", journal, S, Mon, false, OriginCheck::kMissing, false},
       {}},
      {"the journal without a session",
       {"GET", journal, Credential::kNone, Mon, false, OriginCheck::kMissing, false},
       {401, "log in first", true, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Decide(row.facts), row.verdict);
  }
}

// Builds a string BodyValue; the number and the flag are left at zero and false.
BodyValue Text(std::string text) { return {BodyValue::Kind::kString, std::move(text), 0, false}; }
// Builds a number BodyValue with an empty string and a false flag.
BodyValue Number(double number) { return {BodyValue::Kind::kNumber, {}, number, false}; }
// Builds a bool BodyValue with an empty string and a zero number.
BodyValue Flag(bool flag) { return {BodyValue::Kind::kBool, {}, 0, flag}; }

// The page is 1-based in the body and 0-based in the result: 1 gives 0 and 10 gives 9. A fraction,
// a huge number or text gets the range error. A missing field, an extra field or no object gets
// the shape error.
TEST(WebBodies, MakeActive) {
  const std::string shape = "the body must be {\"page\": N}";
  const std::string range = "the page must be 1..10";
  struct Row {
    const char* name;
    std::optional<BodyFields> body;
    std::optional<int> page;
    std::string error;
  };
  const std::vector<Row> rows = {
      {"page 1", BodyFields{{"page", Number(1)}}, 0, {}},
      {"page 10", BodyFields{{"page", Number(10)}}, 9, {}},
      {"page 0", BodyFields{{"page", Number(0)}}, std::nullopt, range},
      {"page 11", BodyFields{{"page", Number(11)}}, std::nullopt, range},
      {"a fraction", BodyFields{{"page", Number(2.5)}}, std::nullopt, range},
      {"a huge number", BodyFields{{"page", Number(1e300)}}, std::nullopt, range},
      {"the page as text", BodyFields{{"page", Text("3")}}, std::nullopt, range},
      {"no page", BodyFields{}, std::nullopt, shape},
      {"another field beside", BodyFields{{"page", Number(3)}, {"on", Flag(true)}}, std::nullopt,
       shape},
      {"no JSON object", std::nullopt, std::nullopt, shape},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const BodyRead<MakeActiveAsked> read = ReadMakeActive(row.body);
    EXPECT_EQ(read.asked.has_value(), row.page.has_value());
    if (read.asked && row.page) {
      EXPECT_EQ(read.asked->page, *row.page);
    }
    EXPECT_EQ(read.error, row.error);
  }
}

TEST(WebBodies, RadioTextEntryWithTheCommandLinesChecks) {
  const std::string shape = "the body must be {\"text\": \"...\", \"time\": S}";
  const auto body = [](BodyValue text, BodyValue time) {
    return std::optional<BodyFields>(
        BodyFields{{"text", std::move(text)}, {"time", std::move(time)}});
  };
  // Exactly 64 characters is the most an entry accepts; the 65-character row is refused.
  const std::string sixty_four(64, 'x');
  struct Row {
    const char* name;
    const char* path;
    std::optional<BodyFields> body;
    WireCharset charset;
    std::optional<EntryEditAsked> asked;
    std::string error;
  };
  const auto W = WireCharset::kWindows1252;
  // The entry number from the path becomes a 0-based index (3 gives 2). The text is converted to
  // Windows-1252, where é becomes 0xE9 and € becomes 0x80. A time given as text gets the time
  // error, while a number as the text gets the shape error.
  const std::vector<Row> rows = {
      {"an entry",
       "/api/radiotext/3",
       body(Text("Now: Jazz"), Number(12)),
       W,
       EntryEditAsked{2, 12, "Now: Jazz"},
       {}},
      {"UTF-8 to the list's Windows-1252",
       "/api/radiotext/50",
       body(Text("Caf\u00e9 \u20ac"), Number(99)),
       W,
       EntryEditAsked{49, 99, "Caf\xe9 \x80"},
       {}},
      {"64 characters fit",
       "/api/radiotext/1",
       body(Text(sixty_four), Number(1)),
       W,
       EntryEditAsked{0, 1, sixty_four},
       {}},
      {"an empty text empties it",
       "/api/radiotext/1",
       body(Text(""), Number(5)),
       W,
       EntryEditAsked{0, 5, ""},
       {}},
      {"65 characters", "/api/radiotext/1", body(Text(sixty_four + "x"), Number(5)), W,
       std::nullopt, kEntryLengthRefusal},
      {"a character Windows-1252 lacks", "/api/radiotext/1", body(Text("\u0142"), Number(5)), W,
       std::nullopt, kEntryCharsetRefusal},
      {"entry 0", "/api/radiotext/0", body(Text("x"), Number(5)), W, std::nullopt,
       kEntryNumberRefusal},
      {"entry 51", "/api/radiotext/51", body(Text("x"), Number(5)), W, std::nullopt,
       kEntryNumberRefusal},
      {"time 0", "/api/radiotext/1", body(Text("x"), Number(0)), W, std::nullopt,
       "the time must be 1..99"},
      {"time 100", "/api/radiotext/1", body(Text("x"), Number(100)), W, std::nullopt,
       "the time must be 1..99"},
      {"time as text", "/api/radiotext/1", body(Text("x"), Text("5")), W, std::nullopt,
       "the time must be 1..99"},
      {"the text a number", "/api/radiotext/1", body(Number(5), Number(5)), W, std::nullopt, shape},
      {"no time", "/api/radiotext/1", BodyFields{{"text", Text("x")}}, W, std::nullopt, shape},
      {"no JSON object", "/api/radiotext/1", std::nullopt, W, std::nullopt, shape},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const BodyRead<EntryEditAsked> read = ReadEntryEdit(row.path, row.body, row.charset);
    EXPECT_EQ(read.asked, row.asked);
    EXPECT_EQ(read.error, row.error);
  }
}

// With no limit, or an empty query, kJournalRows applies. The limit may follow other parameters.
// Anything outside 1 to 100, including an overflow, a sign, trailing letters or an empty value,
// gets the same refusal.
TEST(WebBodies, TheJournalsLimit) {
  const std::string refusal = "limit must be 1..100";
  struct Row {
    const char* target;
    std::optional<int> limit;
  };
  const std::vector<Row> rows = {
      {"/api/journal", kJournalRows},
      {"/api/journal?", kJournalRows},
      {"/api/journal?limit=1", 1},
      {"/api/journal?limit=100", 100},
      {"/api/journal?x=1&limit=7", 7},
      {"/api/journal?limit=0", std::nullopt},
      {"/api/journal?limit=101", std::nullopt},
      {"/api/journal?limit=99999999999", std::nullopt},
      {"/api/journal?limit=-5", std::nullopt},
      {"/api/journal?limit=5x", std::nullopt},
      {"/api/journal?limit=", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.target);
    const BodyRead<int> read = JournalLimit(row.target);
    EXPECT_EQ(read.asked, row.limit);
    EXPECT_EQ(read.error, row.limit ? std::string() : refusal);
  }
}

// Sessions built with the same byte and name count as one token's sessions in the per-token bound.
WebSession SessionOf(std::uint8_t token, const std::string& name) {
  WebSession session;
  session.token.fill(token);
  session.token_name = name;
  session.csrf = "csrf-" + name;
  return session;
}

// Every byte of the key is n, so different n give different keys.
Digest KeyOf(std::uint8_t n) {
  Digest key{};
  key.fill(n);
  return key;
}

// Lifetime runs from Open: the session is found at 11h59m and gone at exactly 12h. That lookup
// also removes it, so size drops to 0.
TEST(WebSessionStore, LastsItsLifetimeFromTheLogin) {
  WebSessions sessions(12h);
  const MonoTime start{};
  sessions.Open(KeyOf(1), SessionOf(7, "studio"), start);
  ASSERT_NE(sessions.Find(KeyOf(1), start + 11h + 59min), nullptr);
  EXPECT_EQ(sessions.Find(KeyOf(1), start + 11h + 59min)->csrf, "csrf-studio");
  // Use does not lengthen it.
  EXPECT_EQ(sessions.Find(KeyOf(1), start + 12h), nullptr);
  EXPECT_EQ(sessions.size(), 0u);
  EXPECT_EQ(sessions.Find(KeyOf(2), start), nullptr);
}

// End reports true the first time and false once the key is gone. EndWhere returns only KeyOf(1),
// because KeyOf(3), the other "studio" session, was already ended.
TEST(WebSessionStore, EndedByLogoutExpiryOrItsToken) {
  WebSessions sessions(1h);
  const MonoTime start{};
  sessions.Open(KeyOf(1), SessionOf(7, "studio"), start);
  sessions.Open(KeyOf(2), SessionOf(8, "nagios"), start + 10min);
  sessions.Open(KeyOf(3), SessionOf(7, "studio"), start + 20min);
  EXPECT_TRUE(sessions.End(KeyOf(3)));
  EXPECT_FALSE(sessions.End(KeyOf(3)));
  // The token of "studio" left the file: its sessions end, the others stay.
  const std::vector<Digest> ended =
      sessions.EndWhere([](const WebSession& session) { return session.token_name == "studio"; });
  EXPECT_EQ(ended, std::vector<Digest>{KeyOf(1)});
  ASSERT_NE(sessions.Find(KeyOf(2), start + 30min), nullptr);
  // KeyOf(2) opened at 10min, so with a 1h lifetime it expires at 1h10m, not at 1h9m.
  EXPECT_EQ(sessions.Expire(start + 1h + 9min), std::vector<Digest>{});
  EXPECT_EQ(sessions.Expire(start + 1h + 10min), std::vector<Digest>{KeyOf(2)});
}

// A token that logs in over and over pushes out its own oldest sessions,
// not another token's; the bound in all pushes out the oldest of all.
TEST(WebSessionStore, BoundedPerTokenAndInAll) {
  // With at most 4 sessions and 2 per token, the third login of "a" pushes out KeyOf(1), the
  // oldest of "a". The fifth session in all pushes out KeyOf(2), the oldest overall.
  WebSessions sessions(12h, /*most=*/4, /*most_per_token=*/2);
  const MonoTime start{};
  EXPECT_TRUE(sessions.Open(KeyOf(1), SessionOf(7, "a"), start).empty());
  EXPECT_TRUE(sessions.Open(KeyOf(2), SessionOf(8, "b"), start + 1s).empty());
  EXPECT_TRUE(sessions.Open(KeyOf(3), SessionOf(7, "a"), start + 2s).empty());
  EXPECT_EQ(sessions.Open(KeyOf(4), SessionOf(7, "a"), start + 3s), std::vector<Digest>{KeyOf(1)});
  EXPECT_NE(sessions.Find(KeyOf(2), start + 4s), nullptr);
  EXPECT_TRUE(sessions.Open(KeyOf(5), SessionOf(9, "c"), start + 4s).empty());
  EXPECT_EQ(sessions.Open(KeyOf(6), SessionOf(10, "d"), start + 5s), std::vector<Digest>{KeyOf(2)});
  EXPECT_EQ(sessions.size(), 4u);
  // An expired one makes room before anyone is pushed out.
  WebSessions short_lived(1h, 2, 2);
  short_lived.Open(KeyOf(1), SessionOf(7, "a"), start);
  short_lived.Open(KeyOf(2), SessionOf(8, "b"), start + 30min);
  // KeyOf(1) reaches its hour at exactly 1h, so it is removed and returned, and KeyOf(2) is kept.
  EXPECT_EQ(short_lived.Open(KeyOf(3), SessionOf(9, "c"), start + 1h),
            std::vector<Digest>{KeyOf(1)});
  EXPECT_NE(short_lived.Find(KeyOf(2), start + 1h), nullptr);
}

TEST(WebFailures, AnAddressWaitsAfterTenInAMinute) {
  // The window is 10 failures within 60s, remembered for at most 3 addresses.
  FailureWindow failures(10, 60s, /*most_addresses=*/3);
  const MonoTime start{};
  // Nine failures at 0 to 8s are one short; the tenth, at 10s, makes the address wait. Another
  // address is not affected.
  for (int i = 0; i < 9; ++i) failures.Note("192.0.2.7", start + std::chrono::seconds(i));
  EXPECT_FALSE(failures.Waits("192.0.2.7", start + 10s));
  failures.Note("192.0.2.7", start + 10s);
  EXPECT_TRUE(failures.Waits("192.0.2.7", start + 10s));
  EXPECT_FALSE(failures.Waits("192.0.2.8", start + 10s));
  // Until the oldest of the ten is a minute old.
  EXPECT_EQ(failures.WaitLeft("192.0.2.7", start + 30s), 30s);
  EXPECT_TRUE(failures.Waits("192.0.2.7", start + 59s + 999ms));
  EXPECT_FALSE(failures.Waits("192.0.2.7", start + 60s));
  // Many addresses: the stalest is forgotten, the newest are held.
  failures.Note("198.51.100.1", start + 61s);
  failures.Note("198.51.100.2", start + 62s);
  for (int i = 0; i < 10; ++i) failures.Note("198.51.100.3", start + 63s);
  failures.Note("198.51.100.4", start + 64s);
  EXPECT_TRUE(failures.Waits("198.51.100.3", start + 64s));
}

}  // namespace
}  // namespace corvex::web
