#pragma once
// What the station service keeps in its journal, as plain values, and the
// sink the line arbiter hands them to as they happen: every transaction that
// ended, every write the encoder acknowledged (the item, the value written,
// the value the record held before when it knew one) and the service's own
// events (the line lost and back, start and stop). The arbiter only tells;
// where the rows go (SQLite, on the service's side) is the sink's business,
// so that the arbiter stays without Qt and its rules run as tables.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/operations/encoder_ledger.h"
#include "core/ports.h"
#include "core/session.h"

namespace corvex {

enum class JournalKind : std::uint8_t {
  kTransaction = 0,
  kWrite = 1,
  kEvent = 2,
};

// "transaction", "write", "event": the kinds' names in the journal's JSON.
const char* JournalKindName(JournalKind kind);

struct JournalRow {
  JournalKind kind = JournalKind::kEvent;
  // "corvex-cli[4711]" for a local client, "TOKEN@ADDRESS" for one across
  // the network, "corvexd" for the service's own events.
  std::string client;
  std::string what;    // "Send PS page 2", "line lost", ...
  std::string result;  // "ok", "failed: ...", "written", or the event's detail
  int frames = 0;      // a transaction's frames
  double seconds = 0;  // a transaction's duration
  // A write: the item as `diff --json` names it ("PSN page 2", "Segment 7"),
  // the value the record held before (nothing when it knew none) and the
  // value written, in the form `diff` shows values.
  std::string section;
  std::string item;
  std::optional<std::string> from;
  std::string to;
  friend bool operator==(const JournalRow&, const JournalRow&) = default;
};

// One of the service's own events ("line lost", "service start").
inline JournalRow EventRow(std::string what, std::string detail) {
  JournalRow row;
  row.kind = JournalKind::kEvent;
  row.client = "corvexd";
  row.what = std::move(what);
  row.result = std::move(detail);
  return row;
}

class JournalSink {
 public:
  virtual ~JournalSink() = default;
  // Called as the fact happens, before the service answers or logs it: a
  // row the sink took is kept before any client hears the outcome.
  virtual void Note(const JournalRow& row) = 0;
  // The record of what the encoder holds, kept so that it outlives the
  // service: an item's frame now (null: no longer known), or all of it
  // dropped.
  virtual void KeepItem(const ItemKey& key, const Bytes* frame) {
    (void)key;
    (void)frame;
  }
  virtual void DropRecord() {}
};

// The rows of one write the encoder acknowledged: `frame` as it went on the
// line, `before` the record's frame of the same item (null: not known). One
// row for each value the frame changed, named as `diff` names it; a frame
// that changed nothing the record knew gives one row all the same (the
// write happened), and a frame of an item `diff` does not cover is named by
// its command ("Enable flag 7 write").
std::vector<JournalRow> WriteRows(const std::string& client, const std::string& what,
                                  std::span<const std::uint8_t> frame, const Bytes* before,
                                  WireCharset charset);

// The name a history request gives an item: the section and the item of
// `diff --json`, one space between ("PSN page 2 Segment 7", "Basic PI").
std::string JournalItemName(const std::string& section, const std::string& item);

}  // namespace corvex
