#pragma once
// What the station service tells a client that asks for its status, as plain
// values: the line, who holds it, the live switches going between, the queue,
// the last transactions, what the record knows section by section, the
// claimed RadioText entries and who keeps TA on. The service turns it into
// the status document its clients read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/operations/encoder_ledger.h"
#include "core/session.h"

namespace corvex {

// A client with a transaction under way or waiting.
struct StationClientStatus {
  std::string client;  // "corvex-cli[4711]"
  std::string what;    // "Send All"
  double seconds = 0;  // since its transaction began
  friend bool operator==(const StationClientStatus&, const StationClientStatus&) = default;
};

// One transaction that ended.
struct StationRecord {
  std::string client, what, result;
  double seconds = 0;
  std::string at;  // local time, ISO 8601 ("2024-05-01T12:34:56")
  friend bool operator==(const StationRecord&, const StationRecord&) = default;
};

// One section of Send All in the record: "Basic", "PSN page 3", "Schedule
// Monday", "Schedule spare slots", "Radiotext".
struct LedgerSection {
  std::string section;
  int known = 0;
  int items = 0;
  // "known" (every item), "unknown" (none) or "12 of 50".
  std::string State() const;
  friend bool operator==(const LedgerSection&, const LedgerSection&) = default;
};

// What `ledger` knows, section by section, in the order of Send All.
std::vector<LedgerSection> LedgerSummaryOf(const EncoderLedger& ledger);

// The section of LedgerSummaryOf that holds the item ("PSN page 3"); empty
// for an item of none (the clock time).
std::string LedgerSectionOf(const ItemKey& key);

struct StationClaimStatus {
  int entry = 1;  // 1..50
  std::string client;
  // The entry's text (64 bytes, as they last went on the line, after the
  // two time digits); nothing before the claimer's first acknowledged write.
  std::optional<std::string> text;
  friend bool operator==(const StationClaimStatus&, const StationClaimStatus&) = default;
};

// One item that a verification read found other than the record says, named
// as `diff --json` names items; `page` and `segment` are 1-based, 0 where
// the item has none. The values are shown as `diff` shows them.
struct VerifyDifference {
  std::string section;  // "PSN page 2"
  std::string item;     // "Segment 7"
  int page = 0;
  int segment = 0;
  std::string encoder;  // what the encoder answered
  std::string record;   // what the record says it holds
  friend bool operator==(const VerifyDifference&, const VerifyDifference&) = default;
};

// The service's read-back verification: when its last pass ended and what
// it found.
struct StationVerifyStatus {
  bool enabled = false;
  std::string every;  // "15m", "off"
  // The end of the last pass: local time, ISO 8601, and seconds since the
  // epoch (for metrics); empty and 0 before the first.
  std::string last;
  double last_unix = 0;
  // "ok", "differs", "reset" (the encoder answered its factory values
  // everywhere), "failed" (the pass could not read); empty before the first.
  std::string result;
  // The differences the last pass found (at most the first 100 are listed;
  // `differing` counts the items).
  std::vector<VerifyDifference> differences;
  int differing = 0;
  int passes = 0;    // passes that ended since the service started
  int repaired = 0;  // items sent back by --on-drift repair since start
  bool pass_running = false;
  friend bool operator==(const StationVerifyStatus&, const StationVerifyStatus&) = default;
};

struct StationStatus {
  std::string service;  // "corvexd 1.4.0"
  std::string port;
  int baud = 9600;
  WireCharset charset = WireCharset::kWindows1252;
  bool line_open = false;
  std::string line_reason;  // why the line is failing (empty while open)
  std::optional<StationClientStatus> holder;
  std::vector<StationClientStatus> live;
  std::vector<StationClientStatus> queue;
  std::vector<StationRecord> recent;  // the oldest first
  std::vector<LedgerSection> ledger;
  std::vector<StationClaimStatus> claims;  // by entry
  std::optional<std::string> ta_kept_on_by;
  friend bool operator==(const StationStatus&, const StationStatus&) = default;
};

}  // namespace corvex
