/*
 * Turns the arbiter's journal rows and a snapshot of the service's state into Prometheus
 * text-format metrics and a one-line systemd status. HealthCounters adds up counts row by row and
 * labels each transaction with TransactionKindLabel and ResultLabel. HealthMetrics reads those
 * counters together with HealthFacts to build the metric families. FormatExposition then writes
 * the families out, using the escape and value helpers. LiveSwitchesOf reads the switches' states
 * from the frames the encoder ledger recorded.
 */
#include "core/station/station_health.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/basic/basic_codec.h"
#include "core/config.h"
#include "core/flags/enable_flags.h"

namespace corvex {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Only a whole word equal to one of kDayNames counts.
bool IsDayName(std::string_view word) {
  return std::any_of(std::begin(kDayNames), std::end(kDayNames),
                     [word](const auto& day) { return word == std::string_view(day); });
}

// How many bytes of well-formed UTF-8 start `text` (0: none do): no
// overlong form, no surrogate, nothing past U+10FFFF.
std::size_t Utf8Length(std::string_view text) {
  // Bytes are read as unsigned so that comparisons with 0x80 and above hold even where char is
  // signed.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second byte's range narrows for four leads. After E0 it starts at A0, and after F0 at 90,
  // to refuse overlong forms. After ED it stops at 9F to refuse surrogates, and after F4 at 8F to
  // stay at or below U+10FFFF. C0, C1 and any lead above F4 are refused.
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut short is refused; for example, "\xE2\x82" at the end of the text has 2 bytes
  // where 3 are needed.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// A text that goes into one line of systemd's status: control characters
// become blanks, and it is kept short.
std::string OneLine(std::string_view text) {
  // The text is cut to 160 bytes first, then each byte below 0x20 and DEL (0x7F) becomes a blank.
  constexpr std::size_t kMost = 160;
  std::string line;
  for (const char c : text.substr(0, kMost)) {
    const auto byte = static_cast<unsigned char>(c);
    line += byte < 0x20 || byte == 0x7F ? ' ' : c;
  }
  return line;
}

MetricFamily Family(std::string name, MetricType type, std::string help) {
  MetricFamily family;
  family.name = std::move(name);
  family.type = type;
  family.help = std::move(help);
  return family;
}

MetricFamily Single(std::string name, MetricType type, std::string help, double value) {
  MetricFamily family = Family(std::move(name), type, std::move(help));
  // A single sample with no labels.
  family.samples.push_back({{}, value});
  return family;
}

double Count(std::uint64_t count) { return static_cast<double>(count); }

}  // namespace

std::string TransactionKindLabel(std::string_view what) {
  // The last blank splits off the final word. A text with no blank is returned whole, as is one
  // whose last word is neither digits nor a day, such as "Send PSN page".
  const std::size_t blank = what.rfind(' ');
  if (blank == std::string_view::npos) return std::string(what);
  const std::string_view last = what.substr(blank + 1);
  const bool number = !last.empty() && std::all_of(last.begin(), last.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
  if (number || IsDayName(last)) return std::string(what.substr(0, blank));
  return std::string(what);
}

std::string ResultLabel(std::string_view result) {
  // Letters are collected until the first character that is not a letter, up to 32 of them; "OK;
  // held" gives "ok".
  constexpr std::size_t kLongest = 32;
  std::string word;
  for (const char c : result) {
    if (c >= 'A' && c <= 'Z') {
      word += static_cast<char>(c - 'A' + 'a');
    } else if (c >= 'a' && c <= 'z') {
      word += c;
    } else {
      break;
    }
    if (word.size() == kLongest) break;
  }
  return word.empty() ? "other" : word;
}

void HealthCounters::Note(const JournalRow& row) {
  if (row.kind == JournalKind::kTransaction) {
    // A kind and result seen for the first time start from zero in the map.
    ++transactions_[{TransactionKindLabel(row.what), ResultLabel(row.result)}];
  } else if (row.kind == JournalKind::kEvent) {
    if (row.what == "line lost") {
      ++line_failures_;
    } else if (row.what == "line open") {
      // The first open only sets opened_. For example, an open, a loss and another open give 1
      // failure and 1 reopen.
      if (opened_) ++line_reopens_;
      opened_ = true;
    }
  }
}

LiveSwitchesKnown LiveSwitchesOf(const EncoderLedger& ledger) {
  // The frame recorded for the item of `sample`, and the value character
  // at `at` within its payload; only "0" is off, as the encoder reads it.
  const auto known = [&ledger](const MessageBuffer& sample, std::size_t at) -> std::optional<bool> {
    const std::optional<ItemKey> key = ItemKeyOf(sample.view());
    const Bytes* frame = key ? ledger.Known(*key) : nullptr;
    // STX, code, index, the payload, ETX, checksum.
    if (frame == nullptr || frame->size() < 3 + at + 3) return std::nullopt;
    // Any value character other than '0' reads as on.
    return (*frame)[3 + at] != '0';
  };
  LiveSwitchesKnown switches;
  // These samples are encoded with false only to find each item's key; their value is never read.
  switches.ta = known(EncodeTA(false), 0);
  // A flag's payload: its bank, its value, its code.
  switches.clock = known(EncodeFlag(kClockFlag, FlagBank::kA, false, kClockFlagCode), 1);
  switches.radiotext =
      known(EncodeFlag(kRadioTextFlag, FlagBank::kA, false, kRadioTextFlagCode), 1);
  return switches;
}

std::string EscapeLabelValue(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  // Each pass takes one byte, or one whole UTF-8 sequence, off the front of value.
  while (!value.empty()) {
    const auto byte = static_cast<unsigned char>(value.front());
    if (byte == '\\') {
      escaped += "\\\\";
    } else if (byte == '"') {
      escaped += "\\\"";
    } else if (byte == '\n') {
      escaped += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Tab and carriage return are also replaced here, since only the line feed has an escape.
      escaped += kReplacement;
    } else if (const std::size_t length = Utf8Length(value); length > 0) {
      escaped += value.substr(0, length);
      // Removing length - 1 bytes here, plus the shared remove_prefix(1) below, skips the whole
      // sequence; for "é", 1 byte plus 1.
      value.remove_prefix(length - 1);
    } else {
      escaped += kReplacement;
    }
    value.remove_prefix(1);
  }
  return escaped;
}

std::string EscapeHelp(std::string_view help) {
  std::string escaped;
  for (const char c : help) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string MetricValueText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  // Whole numbers below 1e15 in magnitude print as integers, so 3.0 gives "3". Larger or
  // fractional values go through to_chars in its shortest round-trip form.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char text[32];
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
  // If the 32-byte buffer is too small, the value is written as "NaN".
  return error == std::errc() ? std::string(text, end) : "NaN";
}

std::string FormatExposition(const std::vector<MetricFamily>& families) {
  std::string text;
  for (const MetricFamily& family : families) {
    if (family.samples.empty()) continue;
    text += "# HELP " + family.name + " " + EscapeHelp(family.help) + "\n";
    text += "# TYPE " + family.name + " " +
            (family.type == MetricType::kCounter ? "counter" : "gauge") + "\n";
    for (const MetricSample& sample : family.samples) {
      text += family.name;
      if (!sample.labels.empty()) {
        text += '{';
        for (std::size_t i = 0; i < sample.labels.size(); ++i) {
          if (i > 0) text += ',';
          // Label names are written as they are; only the values are escaped.
          text += sample.labels[i].first + "=\"" + EscapeLabelValue(sample.labels[i].second) + '"';
        }
        text += '}';
      }
      text += " " + MetricValueText(sample.value) + "\n";
    }
  }
  return text;
}

std::vector<MetricFamily> HealthMetrics(const HealthFacts& facts, const HealthCounters& counters) {
  using enum MetricType;
  const StationStatus& status = facts.status;
  const StationVerifyStatus& verify = facts.verify;
  std::vector<MetricFamily> families;

  MetricFamily info =
      Family("corvex_info", kGauge, "The station service's version and the encoder's line (1)");
  info.samples.push_back({{{"version", facts.version}, {"port", status.port}}, 1});
  families.push_back(std::move(info));

  families.push_back(Single("corvex_line_up", kGauge,
                            "Whether the encoder's line is open (1) or not (0)",
                            status.line_open ? 1 : 0));
  families.push_back(Single("corvex_line_failures_total", kCounter,
                            "Times the open line was lost since the service started",
                            Count(counters.line_failures())));
  families.push_back(Single("corvex_line_reopens_total", kCounter,
                            "Times the line opened again after its first open",
                            Count(counters.line_reopens())));

  MetricFamily transactions =
      Family("corvex_transactions_total", kCounter,
             "Transactions that ended, by kind (without page, day or entry) and the first word "
             "of their result");
  for (const auto& [key, count] : counters.transactions()) {
    transactions.samples.push_back({{{"kind", key.first}, {"result", key.second}}, Count(count)});
  }
  families.push_back(std::move(transactions));

  families.push_back(Single("corvex_queue_length", kGauge,
                            "Clients waiting in the queue for the line",
                            static_cast<double>(status.queue.size())));
  families.push_back(Single("corvex_holder_waiting_seconds", kGauge,
                            "How long the first client in the queue has waited for the line's "
                            "holder (0 while nobody waits)",
                            status.queue.empty() ? 0 : status.queue.front().seconds));

  const auto known = [&families](const char* name, const char* help, std::optional<bool> value) {
    MetricFamily family = Family(name, kGauge, help);
    // With no known value the family stays empty, and FormatExposition leaves it out rather than
    // writing 0.
    if (value) family.samples.push_back({{}, *value ? 1.0 : 0.0});
    families.push_back(std::move(family));
  };
  known("corvex_ta_on", "Whether the record says TA is on (absent while not known)",
        facts.switches.ta);
  known("corvex_clock_enabled",
        "Whether the record says the clock is enabled, flag 4 (absent while not known)",
        facts.switches.clock);
  known("corvex_radiotext_enabled",
        "Whether the record says RadioText is enabled, flag 2 (absent while not known)",
        facts.switches.radiotext);

  MetricFamily last = Family("corvex_verify_last_timestamp_seconds", kGauge,
                             "When the last read-back verification ended, seconds since the epoch");
  MetricFamily result = Family("corvex_verify_result", kGauge,
                               "The last read-back verification's result (1 for it, 0 the others)");
  MetricFamily differing =
      Family("corvex_verify_items_differing", kGauge,
             "Items the last read-back verification found other than recorded");
  // An empty result means no verification has ended yet, so these three families stay empty and
  // are left out.
  if (!verify.result.empty()) {
    if (!verify.last.empty()) last.samples.push_back({{}, verify.last_unix});
    bool named = false;
    // One sample per known result; for "differs" that sample is 1 and the other three are 0.
    for (const char* each : {"ok", "differs", "reset", "failed"}) {
      named = named || verify.result == each;
      result.samples.push_back({{{"result", each}}, verify.result == each ? 1.0 : 0.0});
    }
    // A result outside the four known ones gets a sample of its own with 1, next to the four
    // zeros.
    if (!named) result.samples.push_back({{{"result", verify.result}}, 1});
    // Every item that differs, not only those the status lists.
    differing.samples.push_back({{}, static_cast<double>(verify.differing)});
  }
  families.push_back(std::move(last));
  families.push_back(std::move(result));
  families.push_back(std::move(differing));

  families.push_back(Single("corvex_journal_errors_total", kCounter,
                            "Writes and opens of the journal that failed",
                            Count(counters.journal_errors())));

  MetricFamily clients =
      Family("corvex_clients", kGauge, "Clients connected that said hello, by role");
  clients.samples.push_back({{{"role", "operator"}}, static_cast<double>(facts.clients_operator)});
  clients.samples.push_back({{{"role", "monitor"}}, static_cast<double>(facts.clients_monitor)});
  clients.samples.push_back({{{"role", "local"}}, static_cast<double>(facts.clients_local)});
  families.push_back(std::move(clients));
  return families;
}

std::string HealthSummary(bool line_open, int baud, std::string_view reason, int clients,
                          const StationVerifyStatus& verify) {
  // An open line shows its baud rate. A closed one shows its reason, made safe by OneLine, or
  // plain "line not open" when there is no reason.
  std::string summary = line_open        ? "line open at " + std::to_string(baud) + " baud"
                        : reason.empty() ? std::string("line not open")
                                         : "line failing: " + OneLine(reason);
  summary += ", " + std::to_string(clients) + (clients == 1 ? " client" : " clients");
  // "2024-05-01T12:03:07": the hours and minutes.
  if (verify.last.size() >= 16) {
    summary += ", verified " + OneLine(verify.last.substr(11, 5));
    // Only a result other than "ok" is added after the time.
    if (!verify.result.empty() && verify.result != "ok")
      summary += " (" + OneLine(verify.result) + ")";
  } else {
    summary += ", not verified yet";
  }
  return summary;
}

}  // namespace corvex
