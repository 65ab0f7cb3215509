// The station service's health in numbers: the counts kept from the
// arbiter's rows, the live switches read from the record, the text format
// a Prometheus server scrapes (its escaping above all: label values may come
// from what clients and the system hand the service), and the one line
// systemd shows.

#include "core/station/station_health.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/basic/basic_codec.h"
#include "core/flags/enable_flags.h"

namespace corvex {
namespace {

Bytes BytesOf(const MessageBuffer& built) {
  return Bytes(built.view().begin(), built.view().end());
}

JournalRow Transaction(const std::string& what, const std::string& result) {
  JournalRow row;
  row.kind = JournalKind::kTransaction;
  row.client = "corvex-cli[4711]";
  row.what = what;
  row.result = result;
  return row;
}

// Backslash, double quote and line feed get backslash escapes; other control bytes and each byte
// of invalid UTF-8 become the bytes in fffd, so "\xC0\x80" gives two of them and a three-byte
// surrogate gives three. A closing brace or comma passes through as it is, because the value sits
// between quotes.
TEST(StationHealth, LabelValuesAreEscapedAsTheTextFormatReadsThem) {
  // The bytes that stand in the escaped text for each rejected byte.
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* label;
    std::string value;
    std::string escaped;
  };
  const Case cases[] = {
      {"plain", "Send All", "Send All"},
      {"backslash", R"(C:\port)", R"(C:\\port)"},
      {"double quote", R"(say "hi")", R"(say \"hi\")"},
      {"line feed", "a\nb", R"(a\nb)"},
      {"quote and backslash at the end", "x\\\"", R"(x\\\")"},
      {"a closing brace and comma stay", "a},b=\"c", R"(a},b=\"c)"},
      {"carriage return", "a\rb", "a" + fffd + "b"},
      {"tab", "a\tb", "a" + fffd + "b"},
      {"NUL", std::string("a\0b", 3), "a" + fffd + "b"},
      {"DEL", "a\x7F", "a" + fffd},
      {"two-byte UTF-8 kept", "Caf\xC3\xA9", "Caf\xC3\xA9"},
      {"four-byte UTF-8 kept", "\xF0\x9F\x93\xBB", "\xF0\x9F\x93\xBB"},
      {"Windows-1252 byte", "Caf\xE9", "Caf" + fffd},
      {"overlong NUL", "\xC0\x80", fffd + fffd},
      {"cut short at the end", "a\xE2\x82", "a" + fffd + fffd},
      {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"lone continuation byte", "\x80x", fffd + "x"},
      {"empty", "", ""},
  };
  // The label names the failing case in the test output.
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeLabelValue(c.value), c.escaped) << c.label;
  }
}

// Whole numbers carry no decimal point, large ones take an exponent, and infinities and NaN are
// spelled +Inf, -Inf and NaN.
TEST(StationHealth, ValuesAreWrittenAsTheFormatReadsThem) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {-3, "-3"},
      {2.5, "2.5"},
      {1714567387.25, "1714567387.25"},
      {0.1, "0.1"},
      {1e20, "1e+20"},
      {std::numeric_limits<double>::infinity(), "+Inf"},
      {-std::numeric_limits<double>::infinity(), "-Inf"},
      {std::nan(""), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(MetricValueText(c.value), c.text) << c.value;
}

// corvex_unknown has no samples, so it is left out with its HELP and TYPE lines. HELP text escapes
// the line feed and the backslash but not quotes, since it is not quoted.
TEST(StationHealth, EachFamilyHasItsHelpAndTypeAndEmptyOnesAreLeftOut) {
  const std::vector<MetricFamily> families = {
      {"corvex_a_total", "Counts\nof \\ things", MetricType::kCounter, {{{}, 3}}},
      {"corvex_unknown", "Not known", MetricType::kGauge, {}},
      {"corvex_b",
       "By kind",
       MetricType::kGauge,
       {{{{"kind", "Send All"}, {"result", "o\"k"}}, 1}, {{{"kind", "x"}, {"result", "y"}}, 0.5}}},
  };
  EXPECT_EQ(FormatExposition(families),
            "# HELP corvex_a_total Counts\\nof \\\\ things\n"
            "# TYPE corvex_a_total counter\n"
            "corvex_a_total 3\n"
            "# HELP corvex_b By kind\n"
            "# TYPE corvex_b gauge\n"
            "corvex_b{kind=\"Send All\",result=\"o\\\"k\"} 1\n"
            "corvex_b{kind=\"x\",result=\"y\"} 0.5\n");
}

// Kind labels drop the trailing page or entry number and the weekday of a schedule read, so the
// transactions series stays bounded. "Traffic announcement on" keeps its last word.
TEST(StationHealth, KindAndResultLabelsStayFew) {
  struct Case {
    const char* what;
    const char* kind;
  };
  const Case kinds[] = {
      {"Send All", "Send All"},
      {"Send PSN page 3", "Send PSN page"},
      {"Read Radiotext entry 50", "Read Radiotext entry"},
      {"feed, Radiotext entry 1", "feed, Radiotext entry"},
      {"Read Schedule Monday", "Read Schedule"},
      {"Traffic announcement on", "Traffic announcement on"},
      {"Check", "Check"},
  };
  for (const Case& c : kinds) EXPECT_EQ(TransactionKindLabel(c.what), c.kind) << c.what;

  // A result label is the leading word up to a ';', ':' or space, lowercased, as "Refused" →
  // "refused". An empty first word, or one that is not a plain word, gives "other".
  struct Result {
    const char* result;
    const char* label;
  };
  const Result results[] = {
      {"ok", "ok"},
      {"ok; TA frame held back", "ok"},
      {"failed: no answer to Read PI frame", "failed"},
      {"cancelled", "cancelled"},
      {"ended: the client went away", "ended"},
      {"ended early", "ended"},
      {"Refused", "refused"},
      {"", "other"},
      {": nothing", "other"},
      {"\"quoted\"", "other"},
  };
  for (const Result& r : results) EXPECT_EQ(ResultLabel(r.result), r.label) << r.result;
  // A label made of one long word is cut to its first 32 characters.
  EXPECT_EQ(ResultLabel(std::string(100, 'a')), std::string(32, 'a'));
}

// The line's first open is no reopen; each open after it is, and each loss
// of the open line is a failure.
TEST(StationHealth, CountersFollowTheRows) {
  // Three opens give two reopens because the first open is the start. Two losses give two
  // failures. Pages 3 and 4 share the kind "Send PSN page", so the two ok rows count together.
  HealthCounters counters;
  for (const JournalRow& row :
       {EventRow("service start", "corvexd 1.0.8"),
        EventRow("line open", "/dev/ttyUSB0 at 9600 baud"), Transaction("Send PSN page 3", "ok"),
        Transaction("Send PSN page 4", "ok"),
        Transaction("Send PSN page 4", "failed: no answer to PS frame"),
        EventRow("line lost", "the device went away"),
        EventRow("line open", "/dev/ttyUSB0 at 9600 baud"),
        EventRow("line lost", "the device went away"),
        EventRow("line open", "/dev/ttyUSB0 at 9600 baud")}) {
    counters.Note(row);
  }
  // Journal errors come through this call rather than through a row.
  counters.NoteJournalError();
  EXPECT_EQ(counters.line_failures(), 2u);
  EXPECT_EQ(counters.line_reopens(), 2u);
  EXPECT_EQ(counters.journal_errors(), 1u);
  // The key is a (kind label, result label) pair; the failed row's long text is reduced to
  // "failed".
  const std::map<HealthCounters::TransactionKey, std::uint64_t> expected = {
      {{"Send PSN page", "ok"}, 2}, {{"Send PSN page", "failed"}, 1}};
  EXPECT_EQ(counters.transactions(), expected);
}

TEST(StationHealth, LiveSwitchesAreReadFromTheRecord) {
  EncoderLedger ledger;
  // An empty ledger knows none of the three switches; each one is nullopt.
  EXPECT_EQ(LiveSwitchesOf(ledger), (LiveSwitchesKnown{}));
  // ItemKeyOf is dereferenced, so every frame recorded here must have an item key.
  const auto record = [&ledger](const MessageBuffer& frame) {
    const Bytes bytes = BytesOf(frame);
    ledger.Record({*ItemKeyOf(bytes), bytes});
  };
  record(EncodeTA(true));
  record(EncodeFlag(kClockFlag, FlagBank::kA, false, kClockFlagCode));
  // The fields are TA, clock and radiotext. Radiotext is still unknown because no frame for it has
  // been recorded.
  EXPECT_EQ(LiveSwitchesOf(ledger), (LiveSwitchesKnown{true, false, std::nullopt}));
  // A later frame for the same item replaces the earlier one, so TA now reads false.
  record(EncodeTA(false));
  record(EncodeFlag(kRadioTextFlag, FlagBank::kA, true, kRadioTextFlagCode));
  // Another flag of the bank says nothing of the two.
  record(EncodeFlag(0, FlagBank::kA, true, 0x04));
  EXPECT_EQ(LiveSwitchesOf(ledger), (LiveSwitchesKnown{false, false, true}));
}

// The sample lines of `text` by metric name: name{labels} → value.
std::map<std::string, std::string> Samples(const std::string& text) {
  std::map<std::string, std::string> samples;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line.front() == '#') continue;
    // The value follows the last space because label values such as "Send All" may hold spaces.
    const std::size_t blank = line.rfind(' ');
    samples[line.substr(0, blank)] = line.substr(blank + 1);
  }
  return samples;
}

TEST(StationHealth, MetricsSayWhatIsKnownAndLeaveOutWhatIsNot) {
  HealthFacts facts;
  facts.version = "1.0.8";
  facts.status.port = "/dev/ttyUSB0";
  facts.status.line_open = true;
  // Each queue entry is a client, a what and its waiting seconds. holder_waiting_seconds reports
  // the first entry's 12.5, and queue_length is the number of entries, 2.
  facts.status.queue = {{"corvex-cli[1]", "Send All", 12.5}, {"corvex-cli[2]", "Check", 3}};
  facts.clients_local = 2;
  facts.clients_monitor = 1;
  HealthCounters counters;
  counters.Note(Transaction("Send All", "ok"));

  const std::string before = FormatExposition(HealthMetrics(facts, counters));
  std::map<std::string, std::string> samples = Samples(before);
  EXPECT_EQ(samples["corvex_info{version=\"1.0.8\",port=\"/dev/ttyUSB0\"}"], "1");
  EXPECT_EQ(samples["corvex_line_up"], "1");
  EXPECT_EQ(samples["corvex_queue_length"], "2");
  EXPECT_EQ(samples["corvex_holder_waiting_seconds"], "12.5");
  EXPECT_EQ(samples["corvex_transactions_total{kind=\"Send All\",result=\"ok\"}"], "1");
  EXPECT_EQ(samples["corvex_line_failures_total"], "0");
  EXPECT_EQ(samples["corvex_journal_errors_total"], "0");
  EXPECT_EQ(samples["corvex_clients{role=\"local\"}"], "2");
  EXPECT_EQ(samples["corvex_clients{role=\"monitor\"}"], "1");
  // The operator role is listed at 0 even though it was never set, so every role has a sample.
  EXPECT_EQ(samples["corvex_clients{role=\"operator\"}"], "0");
  // Nothing known of the switches and no verification yet: absent, not 0.
  for (const char* absent : {"corvex_ta_on", "corvex_clock_enabled", "corvex_radiotext_enabled",
                             "corvex_verify_last_timestamp_seconds", "corvex_verify_result",
                             "corvex_verify_items_differing"}) {
    // The search covers the whole text, so the name must be absent from the HELP and TYPE lines as
    // well as from the samples.
    EXPECT_EQ(before.find(absent), std::string::npos) << absent;
  }
  // Every family that is there has its HELP and TYPE before its samples.
  for (const auto& [name, value] : samples) {
    // The family name is the sample name up to its first '{', or the whole name when there are no
    // labels.
    const std::string family = name.substr(0, name.find('{'));
    const std::size_t type = before.find("# TYPE " + family + " ");
    EXPECT_LT(before.find("# HELP " + family + " "), type) << family;
    // The leading line feed and trailing space make the match a whole sample line and not a prefix
    // of a longer name.
    EXPECT_LT(type, before.find("\n" + name + " ")) << family;
    // The counter type is used exactly for the families whose name ends in _total.
    EXPECT_EQ(family.ends_with("_total"),
              before.find("# TYPE " + family + " counter\n") != std::string::npos)
        << family;
  }

  // With the queue emptied, holder_waiting_seconds reads 0 instead of being left out.
  facts.status.line_open = false;
  facts.status.queue.clear();
  facts.switches = {true, false, true};
  facts.verify.last = "2024-05-01T12:03:07";
  // The timestamp sample comes from last_unix; the text in last is not parsed.
  facts.verify.last_unix = 1714565000;
  facts.verify.result = "differs";
  facts.verify.differences = {{"PSN page 2", "Segment 7", 2, 7, "\"A\"", "\"B\""},
                              {"Basic", "PI", 0, 0, "C201", "C202"}};
  // The status lists at most 100 differences; the count is of them all.
  facts.verify.differing = 612;
  samples = Samples(FormatExposition(HealthMetrics(facts, counters)));
  EXPECT_EQ(samples["corvex_line_up"], "0");
  EXPECT_EQ(samples["corvex_holder_waiting_seconds"], "0");
  EXPECT_EQ(samples["corvex_ta_on"], "1");
  EXPECT_EQ(samples["corvex_clock_enabled"], "0");
  EXPECT_EQ(samples["corvex_radiotext_enabled"], "1");
  EXPECT_EQ(samples["corvex_verify_last_timestamp_seconds"], "1714565000");
  // The verify result is one series per known result: the current one is 1 and the other three are
  // 0.
  EXPECT_EQ(samples["corvex_verify_result{result=\"differs\"}"], "1");
  for (const char* other : {"ok", "reset", "failed"}) {
    EXPECT_EQ(samples[std::string("corvex_verify_result{result=\"") + other + "\"}"], "0") << other;
  }
  EXPECT_EQ(samples["corvex_verify_items_differing"], "612");
}

TEST(StationHealth, SummaryIsOneLine) {
  StationVerifyStatus never;
  StationVerifyStatus ok;
  ok.last = "2024-05-01T12:03:07";
  ok.result = "ok";
  // differs copies ok's time and changes only the result.
  StationVerifyStatus differs = ok;
  differs.result = "differs";
  struct Case {
    bool open;
    std::string reason;
    int clients;
    const StationVerifyStatus* verify;
    const char* summary;
  };
  // The time is shown as hours and minutes taken from last. The result appears in parentheses only
  // when it is not ok, and a line feed in the reason becomes a space. The client count is singular
  // for 1, and an empty reason on a closed line reads "line not open".
  const Case cases[] = {
      {true, "", 2, &ok, "line open at 9600 baud, 2 clients, verified 12:03"},
      {true, "", 1, &never, "line open at 9600 baud, 1 client, not verified yet"},
      {false, "the line is lost: the device\nwent away", 0, &differs,
       "line failing: the line is lost: the device went away, 0 clients, verified 12:03 "
       "(differs)"},
      {false, "", 0, &never, "line not open, 0 clients, not verified yet"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HealthSummary(c.open, 9600, c.reason, c.clients, *c.verify), c.summary);
  }
}

}  // namespace
}  // namespace corvex
