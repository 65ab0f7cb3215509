// What goes on air as the service's record knows it: the record's frames
// read back into settings by the core's reads, and the on-air model over
// them, with each part not known where the record does not hold what it
// needs.

#include "core/station/record_on_air.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/operations/transactions.h"
#include "core/radiotext/radiotext_entry.h"

namespace corvex {
namespace {

constexpr int kPageCol = Col(ScheduleColumn::kPage);
constexpr int kEnabledCol = Col(ScheduleColumn::kEnabled);

// "Café jazz" as a radio shows it: the list's Windows-1252 é goes out as
// it is, and the receiver's table has another letter there.
const std::string kCafeOnRadio = "Caf\u014A jazz";

// Monday 08:00.
const LocalDateTime kMonday8{2024, 5, 6, 8, 0, 0, 1};

Session Station() {
  Session session;
  session.config.ps.Segment(1, 0) = "RADIO";
  session.config.ps.Segment(1, 1) = "ONE";
  session.config.ps.loop_delay[1] = 3;
  session.config.ps.Segment(3, 0) = "LATE";
  SetRadioTextEntry(session.config, 0, 5, "Caf\xe9 jazz");
  SetRadioTextEntry(session.config, 6, 8, "Traffic news");
  session.config.radiotext_enable = true;
  return session;
}

// The record after these transactions went through the service.
EncoderLedger RecordOf(const Session& session, const std::vector<SessionTransaction>& sent) {
  EncoderLedger ledger;
  ledger.BindTo(session.link);
  for (const SessionTransaction& transaction : sent) {
    const Rehearsal rehearsal = Rehearse(session, transaction);
    EXPECT_TRUE(rehearsal.result);
    for (const LedgerItem& item : ItemsOf(rehearsal.frames)) ledger.Record(item);
  }
  return ledger;
}

SessionTransaction MakeActive(int page) {
  return [page](Ports& ports, Session& session) { return ActivatePsPage(ports, session, page); };
}

TEST(RecordOnAir, ReadBackIntoSettings) {
  const Session session = Station();
  const RecordSettings record = RecordSettingsOf(RecordOf(session, {SendAll, MakeActive(1)}));
  EXPECT_EQ(record.active_page, 1);
  EXPECT_TRUE(record.page_known[1]);
  EXPECT_EQ(record.config.ps.Segment(1, 1), "ONE     ");
  EXPECT_EQ(record.config.ps.loop_delay[1], 3);
  EXPECT_TRUE(record.entry_known[49]);
  EXPECT_EQ(record.config.radiotext.grid.At(1, Col(RadioTextColumn::kText)).substr(0, 9),
            "Caf\xe9 jazz");
  EXPECT_TRUE(record.radiotext_switch_known);
  EXPECT_TRUE(record.config.radiotext_enable);
  EXPECT_TRUE(record.program_type_known);
}

TEST(RecordOnAir, KnownOnlyWhereTheRecordTells) {
  Session scheduled = Station();
  scheduled.config.schedule.days[0].At(9, kPageCol) = "4";  // Monday 08:00
  scheduled.config.schedule.days[0].At(9, kEnabledCol) = "Yes";
  const SessionTransaction psn_page_2 = [](Ports& ports, Session& session) {
    return SendPSN(ports, session, 1);
  };
  struct Row {
    const char* name;
    Session session;
    std::vector<SessionTransaction> sent;
    std::optional<PageOnAir> page;
    std::optional<std::string> ps;
    std::optional<std::string> radiotext;
    std::size_t entries;
  };
  const std::vector<Row> rows = {
      {"nothing recorded", Station(), {}, std::nullopt, std::nullopt, std::nullopt, 0},
      {"everything and the page made active",
       Station(),
       {SendAll, MakeActive(1)},
       PageOnAir{1, OnAirSource::kActivePage},
       "RADIO   ",
       kCafeOnRadio,
       2},
      // Page 1 plays only while no page was ever made active: not known.
      {"no page made active", Station(), {SendAll}, std::nullopt, std::nullopt, kCafeOnRadio, 2},
      {"the schedule's slot plays page 4",
       scheduled,
       {SendAll},
       PageOnAir{3, OnAirSource::kSchedule},
       "LATE    ",
       kCafeOnRadio,
       2},
      // Without the hour's slot the schedule may play another page.
      {"the page made active, the schedule not known",
       Station(),
       {psn_page_2, MakeActive(1)},
       std::nullopt,
       std::nullopt,
       std::nullopt,
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const RecordOnAir on_air =
        RecordOnAirAt(RecordSettingsOf(RecordOf(row.session, row.sent)), kMonday8, 0, {});
    EXPECT_EQ(on_air.page, row.page);
    EXPECT_EQ(on_air.ps, row.ps);
    EXPECT_EQ(on_air.radiotext, row.radiotext);
    EXPECT_EQ(on_air.entries.size(), row.entries);
  }
}

// The display's timing: the page's segments each for its loop delay, the
// entries each for their own time; the next change is the sooner.
TEST(RecordOnAir, WhatTheRadioShowsAsTimeGoesOn) {
  const Session session = Station();
  const RecordSettings record = RecordSettingsOf(RecordOf(session, {SendAll, MakeActive(1)}));
  struct Row {
    std::int64_t elapsed_ms;
    std::string ps;
    std::string radiotext;
    std::int64_t until_next_ms;
  };
  const std::vector<Row> rows = {
      {0, "RADIO   ", kCafeOnRadio, 3000},
      {3000, "ONE     ", kCafeOnRadio, 2000},
      {5000, "ONE     ", "Traffic news", 1000},
      {6000, "RADIO   ", "Traffic news", 3000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.elapsed_ms);
    const RecordOnAir on_air = RecordOnAirAt(record, kMonday8, row.elapsed_ms, {});
    EXPECT_EQ(on_air.ps, row.ps);
    EXPECT_EQ(on_air.radiotext, row.radiotext);
    EXPECT_EQ(on_air.until_next_ms, row.until_next_ms);
  }
  const RecordOnAir on_air = RecordOnAirAt(record, kMonday8, 0, {});
  ASSERT_EQ(on_air.entries.size(), 2u);
  EXPECT_EQ(on_air.entries[1], (OnAirEntry{6, 8, "Traffic news"}));
  EXPECT_EQ(on_air.entries_known, kRadioTextEntries);
}

}  // namespace
}  // namespace corvex
