// The rows the journal keeps of an acknowledged write: the item named as
// diff names it, the value before (when the record knew one) and after.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/basic/basic_codec.h"
#include "core/flags/enable_flags.h"
#include "core/ps/ps_codec.h"
#include "core/radiotext/radiotext.h"
#include "core/station/journal_sink.h"

namespace corvex {
namespace {

Bytes BytesOf(const MessageBuffer& built) {
  return Bytes(built.view().begin(), built.view().end());
}

Bytes Segment(int page, int segment, const std::string& text) {
  return BytesOf(*EncodePsSegment(page, segment, 3, text));
}

struct Row {
  std::string name;  // JournalItemName of the row
  std::optional<std::string> from;
  std::string to;
};

struct Case {
  const char* label;
  Bytes frame;
  std::optional<Bytes> before;
  std::vector<Row> rows;
};

TEST(StationJournalRows, WritesAreNamedAsDiffNamesThem) {
  const Case cases[] = {
      {"a segment nothing was known of",
       Segment(1, 6, "MORNING"),
       std::nullopt,
       {{"PSN page 2 Segment 7", std::nullopt, "\"MORNING \""}}},
      {"a segment changed",
       Segment(1, 6, "EVENING"),
       Segment(1, 6, "MORNING"),
       {{"PSN page 2 Segment 7", "\"MORNING \"", "\"EVENING \""}}},
      // Segment 1 carries its page's loop delay: the frame sets both.
      {"segment 1 written again as it was",
       Segment(4, 0, "SAME"),
       Segment(4, 0, "SAME"),
       {{"PSN page 5 Segment 1", "\"SAME    \"", "\"SAME    \""},
        {"PSN page 5 Loop delay", "3 s", "3 s"}}},
      {"a Radiotext entry",
       BytesOf(*EncodeRadioTextEntry(4, "30", "Now: news")),
       std::nullopt,
       {{"Radiotext Entry 5", std::nullopt, "time 30 \"Now: news\""}}},
      {"TA on after off",
       BytesOf(EncodeTA(true)),
       BytesOf(EncodeTA(false)),
       {{"Basic Traffic announcement", "off", "on"}}},
      // An item diff does not compare keeps its frame's name.
      {"another enable flag",
       BytesOf(EncodeFlag(7, FlagBank::kA, true, 0x10)),
       std::nullopt,
       {{"enable flag 7 write", std::nullopt, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<JournalRow> rows =
        WriteRows("corvex-cli[1]", "Send PSN page 2", c.frame, c.before ? &*c.before : nullptr,
                  WireCharset::kWindows1252);
    std::vector<std::string> got, wanted;
    for (const JournalRow& row : rows) {
      EXPECT_EQ(row.kind, JournalKind::kWrite);
      EXPECT_EQ(row.client, "corvex-cli[1]");
      got.push_back(JournalItemName(row.section, row.item) + " | " + row.from.value_or("(none)") +
                    " | " + row.to);
    }
    for (const Row& row : c.rows) {
      wanted.push_back(row.name + " | " + row.from.value_or("(none)") + " | " + row.to);
    }
    EXPECT_EQ(got, wanted);
  }
}

}  // namespace
}  // namespace corvex
