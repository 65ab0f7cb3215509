#include "core/station/journal_sink.h"

#include <algorithm>

#include "core/link/frame_rules.h"
#include "core/operations/compare.h"

namespace corvex {

const char* JournalKindName(JournalKind kind) {
  switch (kind) {
    case JournalKind::kTransaction:
      return "transaction";
    case JournalKind::kWrite:
      return "write";
    case JournalKind::kEvent:
      return "event";
  }
  return "event";
}

std::string JournalItemName(const std::string& section, const std::string& item) {
  if (section.empty()) return item;
  return section + " " + item;
}

std::vector<JournalRow> WriteRows(const std::string& client, const std::string& what,
                                  std::span<const std::uint8_t> frame, const Bytes* before,
                                  WireCharset charset) {
  JournalRow row;
  row.kind = JournalKind::kWrite;
  row.client = client;
  row.what = what;
  row.result = "written";
  std::vector<JournalRow> rows;
  for (const Difference& difference : WriteDifferences(frame, before, charset)) {
    row.section = difference.section;
    row.item = difference.item;
    row.from = before != nullptr ? std::optional<std::string>(difference.file_value) : std::nullopt;
    row.to = difference.encoder_value;
    rows.push_back(row);
  }
  if (!rows.empty()) return rows;
  // Written again as the record held it: named by what it holds, from and
  // to the same.
  if (before != nullptr && std::equal(before->begin(), before->end(), frame.begin(), frame.end())) {
    for (const Difference& difference : WriteDifferences(frame, nullptr, charset)) {
      row.section = difference.section;
      row.item = difference.item;
      row.from = difference.encoder_value;
      row.to = difference.encoder_value;
      rows.push_back(row);
    }
    if (!rows.empty()) return rows;
  }
  // An item no comparison names, or a value that reads as the default with
  // nothing known before it: kept under the frame's own name.
  const std::optional<SentFrame> sent = ReadSentFrame(frame);
  row.item = sent ? SentFrameName(*sent) : "write";
  rows.push_back(row);
  return rows;
}

}  // namespace corvex
