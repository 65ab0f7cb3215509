/*
 * Turns the fleet's per-site results into text: a line per site, a summary line, or one JSON
 * document, plus the exit code. Outcomes are counted in a four-slot array indexed by the Outcome's
 * value, so the slots follow the enum's order: ok, differs, failed, cancelled. OutcomeName
 * supplies every word that is printed for an outcome.
 */
#include "cli/fleet/fleet_report.h"

#include <array>
#include <cstdio>

#include "cli/common/exit_codes.h"
#include "core/charset/charset.h"

namespace corvex::fleet {

namespace {

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kOk:
      return "ok";
    case Outcome::kDiffers:
      return "differs";
    case Outcome::kFailed:
      return "failed";
    case Outcome::kCancelled:
      return "cancelled";
  }
  // A value outside the four enumerators reads as failed.
  return "failed";
}

std::string Seconds(double seconds) {
  std::array<char, 32> text{};
  // Two decimals: 0.04 stays 0.04 and 1.2 becomes 1.20. The same text also serves as a JSON
  // number.
  std::snprintf(text.data(), text.size(), "%.2f", seconds);
  return text.data();
}

// A JSON string; bytes that are no UTF-8 become U+FFFD, so that the document
// stays valid whatever a path held.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      std::size_t next = i;
      if (DecodeUtf8At(text, next)) {
        out.append(text, i, next - i);
      } else {
        out += "\\ufffd";
      }
      // Resumes at next, so a multi-byte sequence is copied or replaced as a whole. This relies on
      // DecodeUtf8At leaving next past i.
      i = next - 1;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", byte);
      out += escaped.data();
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::array<int, 4> Counts(const std::vector<SiteResult>& sites) {
  std::array<int, 4> counts{};
  // The outcome's enum value is the slot: kFailed, with value 2, is counted in counts[2].
  for (const SiteResult& site : sites) ++counts[static_cast<std::size_t>(site.outcome)];
  return counts;
}

}  // namespace

std::string SiteLine(const SiteResult& site) {
  std::string line = site.name + ": " + OutcomeName(site.outcome);
  if (!site.reason.empty()) line += ": " + site.reason;
  return line + " (" + Seconds(site.seconds) + " s)";
}

std::string SummaryLine(const std::vector<SiteResult>& sites) {
  const std::array<int, 4> counts = Counts(sites);
  // Outcomes that never occurred are left out, so 2 ok and 1 failed give "3 sites: 2 ok, 1
  // failed". An empty list gives "0 sites:".
  std::string line = std::to_string(sites.size()) + (sites.size() == 1 ? " site:" : " sites:");
  bool first = true;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) continue;
    line += (first ? " " : ", ") + std::to_string(counts[i]) + " " +
            OutcomeName(static_cast<Outcome>(i));
    first = false;
  }
  return line;
}

std::string FleetJson(const std::vector<SiteResult>& sites) {
  std::string json = "{\"sites\":[";
  for (std::size_t i = 0; i < sites.size(); ++i) {
    const SiteResult& site = sites[i];
    if (i > 0) json += ',';
    json += "{\"name\":" + JsonString(site.name) + ",\"port\":" + JsonString(site.port) +
            ",\"result\":\"" + OutcomeName(site.outcome) +
            "\",\"reason\":" + JsonString(site.reason) + ",\"seconds\":" + Seconds(site.seconds) +
            "}";
  }
  const std::array<int, 4> counts = Counts(sites);
  json += "],\"summary\":{\"sites\":" + std::to_string(sites.size());
  // Unlike the summary line, the JSON names all four outcomes, including those with a count of
  // zero.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    json += ",\"" + std::string(OutcomeName(static_cast<Outcome>(i))) +
            "\":" + std::to_string(counts[i]);
  }
  return json + "}}\n";
}

int FleetExitCode(const std::vector<SiteResult>& sites, bool cancelled) {
  // Cancellation outranks failures, and failures outrank differences: one failed and two differing
  // sites still give kExitSiteFailed.
  if (cancelled) return cli::kExitCancelled;
  const std::array<int, 4> counts = Counts(sites);
  if (counts[static_cast<std::size_t>(Outcome::kFailed)] > 0) return cli::kExitSiteFailed;
  if (counts[static_cast<std::size_t>(Outcome::kDiffers)] > 0) return cli::kExitFindings;
  return cli::kExitOk;
}

}  // namespace corvex::fleet
