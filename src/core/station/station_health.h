#pragma once
// What the station service tells about its health, without Qt: the counts
// kept from the rows the line arbiter emits as facts happen (the line lost
// and opened again, each transaction's kind and result, the journal's
// failures), what the record knows of the live switches, the metrics in
// Prometheus's text format (version 0.0.4) and the one line systemd shows
// for the service (STATUS=). The service's side serves and sends them; the
// rules are here, so that they run as tables in a test.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/operations/encoder_ledger.h"
#include "core/station/journal_sink.h"
#include "core/station/station_status.h"

namespace corvex {

// The transaction's kind as a metric's label: the name the service gives it
// without its page, day or entry ("Send PSN page 3" → "Send PSN page",
// "Read Schedule Monday" → "Read Schedule"), so that the label's values are
// the few kinds of transaction, not every page of each.
std::string TransactionKindLabel(std::string_view what);
// A result's first word, in lower case ("failed: no answer to ..." →
// "failed", "ok; TA frame held back" → "ok"); "other" when it starts with
// no letter.
std::string ResultLabel(std::string_view result);

// Counts since the service started, from the arbiter's rows.
class HealthCounters {
 public:
  using TransactionKey = std::pair<std::string, std::string>;  // kind, result

  // A row as it happens: transaction rows count by kind and result, the
  // events "line lost" and "line open" count the failures and the reopens.
  void Note(const JournalRow& row);
  // A write or open of the journal failed.
  void NoteJournalError() { ++journal_errors_; }

  // Times the open line was lost.
  std::uint64_t line_failures() const { return line_failures_; }
  // Times the line opened again after its first open.
  std::uint64_t line_reopens() const { return line_reopens_; }
  std::uint64_t journal_errors() const { return journal_errors_; }
  const std::map<TransactionKey, std::uint64_t>& transactions() const { return transactions_; }

 private:
  bool opened_ = false;
  std::uint64_t line_failures_ = 0;
  std::uint64_t line_reopens_ = 0;
  std::uint64_t journal_errors_ = 0;
  std::map<TransactionKey, std::uint64_t> transactions_;
};

// What the record says the live switches are: TA, the clock (flag 4) and
// RadioText (flag 2); nothing where it knows no value.
struct LiveSwitchesKnown {
  std::optional<bool> ta;
  std::optional<bool> clock;
  std::optional<bool> radiotext;
  friend bool operator==(const LiveSwitchesKnown&, const LiveSwitchesKnown&) = default;
};
LiveSwitchesKnown LiveSwitchesOf(const EncoderLedger& ledger);

// --- Prometheus's text format ------------------------------------------------

enum class MetricType : std::uint8_t { kCounter, kGauge };

struct MetricSample {
  std::vector<std::pair<std::string, std::string>> labels;  // name, value (unescaped)
  double value = 0;
};

struct MetricFamily {
  std::string name;  // "corvex_line_up"
  std::string help;
  MetricType type = MetricType::kGauge;
  std::vector<MetricSample> samples;
};

// A label's value as the text format writes it between its quotes: a
// backslash, a double quote and a line feed escaped (\\, \", \n). The
// format is UTF-8 and knows no other escape, and a scraper refuses a page
// that is not: every other control character and every byte that is not
// part of well-formed UTF-8 becomes U+FFFD.
std::string EscapeLabelValue(std::string_view value);
// A HELP text: a backslash and a line feed escaped.
std::string EscapeHelp(std::string_view help);
// A value: integers without a fraction, others in the shortest form that
// reads back the same, NaN and +Inf/-Inf as the format names them.
std::string MetricValueText(double value);

// "# HELP", "# TYPE" and a line per sample for each family, in order; a
// family without samples is left out whole (a value that is not known is
// absent, never 0).
std::string FormatExposition(const std::vector<MetricFamily>& families);

// Everything the service's metrics are made of at one moment.
struct HealthFacts {
  StationStatus status;
  StationVerifyStatus verify;
  LiveSwitchesKnown switches;
  // Clients that said hello, by role.
  int clients_local = 0;
  int clients_operator = 0;
  int clients_monitor = 0;
  std::string version;  // "1.0.8"
};

// The service's metrics (docs/station.md, "Metrics").
std::vector<MetricFamily> HealthMetrics(const HealthFacts& facts, const HealthCounters& counters);

// The one line systemd shows for the service: "line open at 9600 baud,
// 2 clients, verified 12:03", "line failing: REASON, 0 clients, not verified
// yet". `verify.last` gives the time (its hours and minutes).
std::string HealthSummary(bool line_open, int baud, std::string_view reason, int clients,
                          const StationVerifyStatus& verify);

}  // namespace corvex
