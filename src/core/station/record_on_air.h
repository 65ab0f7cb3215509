#pragma once
// What goes on air, as far as the service's record of the encoder knows it:
// the record's write frames read back into settings by the core's own reads
// (each item answered with the frame the encoder acknowledged), and the
// core's on-air model run over them. Where the record does not know what a
// part needs (a page's segments, the slot of the hour, the active page, an
// entry), that part is not known: nothing is guessed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/limits.h"
#include "core/onair/on_air.h"
#include "core/operations/encoder_ledger.h"

namespace corvex {

// The record as settings, with what of them it knows.
struct RecordSettings {
  EncoderConfig config;            // the items the record knows; the rest as a new file has them
  std::optional<int> active_page;  // the page last made active (0..9)
  std::array<bool, kPsPages> page_known{};  // every segment of the page
  std::array<bool, kScheduleDays * kScheduleHours> slot_known{};
  std::array<bool, kRadioTextEntries> entry_known{};
  bool program_type_known = false;
  bool traffic_program_known = false;
  bool traffic_announcement_known = false;
  bool music_speech_known = false;
  bool radiotext_switch_known = false;
};
RecordSettings RecordSettingsOf(const EncoderLedger& ledger);

// A RadioText entry in use, as a radio shows it.
struct OnAirEntry {
  int entry = 0;     // 0..49
  int seconds = 0;   // how long it stands
  std::string text;  // UTF-8 through the receiver's table, the padding blanks left out
  friend bool operator==(const OnAirEntry&, const OnAirEntry&) = default;
};

struct RecordOnAir {
  std::optional<int> active_page;
  WeekSlot slot;
  // The page on air now: nothing when the record does not tell (the slot
  // is not known, or the slot plays no page and no page was made active).
  std::optional<PageOnAir> page;
  // Whether the schedule is known whole, and then the next change (none
  // when the same page plays all week).
  bool schedule_known = false;
  std::optional<NowNext::Change> next;
  std::string now_next;  // NowNextText, when the page and the schedule are known
  // What a radio shows, each part nothing where the record does not know it.
  std::optional<std::string> ps;
  std::optional<int> segment;
  // Empty with `entry` nothing: no entry plays (the switch off, none in use).
  std::optional<std::string> radiotext;
  std::optional<int> entry;
  std::optional<std::string> program_type;
  std::optional<bool> traffic_program;
  std::optional<bool> traffic_announcement;
  std::optional<bool> music;
  std::int64_t until_next_ms = 0;  // when the radio's display changes next; 0: not by itself
  // The entries the record knows in use, in order, and how many it knows.
  std::vector<OnAirEntry> entries;
  int entries_known = 0;
};

// `elapsed_ms` counts from when the page on air last changed (the encoder
// starts a page at its first segment).
RecordOnAir RecordOnAirAt(const RecordSettings& record, const LocalDateTime& now,
                          std::int64_t elapsed_ms, const PreviewSettings& settings);

}  // namespace corvex
