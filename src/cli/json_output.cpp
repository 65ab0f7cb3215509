/*
 * Turns compared differences, a whole encoder configuration and lint findings into what the CLI
 * prints: tab-separated lines, or an indented JSON document built with Qt's JSON classes. Settings
 * texts are held as Windows-1252 bytes and go through Text, which converts them to UTF-8 before
 * they become QStrings, while difference and finding texts go through Utf8 directly. Each section
 * of SettingsJson has its own helper here, and every public JSON function ends in Document, which
 * serializes the root object.
 */
#include "cli/json_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "core/basic/basic_settings.h"
#include "core/charset/charset.h"
#include "core/clock/clock.h"
#include "core/radiotext/radiotext.h"

namespace corvex::cli {

namespace {

// QString::fromStdString reads the bytes as UTF-8, so only texts already in UTF-8 may come here.
QString Utf8(const std::string& text) { return QString::fromStdString(text); }
// A text of the settings (Windows-1252).
QString Text(const std::string& bytes) { return Utf8(Windows1252ToUtf8(bytes)); }

// Pretty-printed (QJsonDocument::Indented) UTF-8 bytes of the root object, returned for the caller
// to print as they are.
std::string Document(const QJsonObject& root) {
  return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

// The lower-case names written as "tab"; a value outside the enumerators falls past the switch and
// is written as "basic".
const char* TabName(MainTab tab) {
  switch (tab) {
    case MainTab::kBasic:
      return "basic";
    case MainTab::kPsn:
      return "psn";
    case MainTab::kSchedule:
      return "schedule";
    case MainTab::kRadioText:
      return "radiotext";
  }
  return "basic";
}

// As `show` words a check box: only a checked one is on.
QString Check(CheckState value) {
  if (value == CheckState::kChecked) return QStringLiteral("on");
  if (value == CheckState::kUnchecked) return QStringLiteral("off");
  // Neither checked nor unchecked: the enum's number is shown, e.g. "state 1", rather than being
  // rounded to on or off.
  return QStringLiteral("state %1").arg(static_cast<int>(value));
}

// Works with any table that has size() and operator[]; an index out of range, e.g. -1 or one past
// the end, comes out as "(index -1)", so a bad stored value stays visible instead of reading past
// the table.
template <typename Names>
QString Named(const Names& names, int index) {
  if (index >= 0 && index < static_cast<int>(names.size())) return Utf8(names[index]);
  return QStringLiteral("(index %1)").arg(index);
}

// Fixed names for the lint kinds; a value outside the enumerators is written as "finding".
const char* KindName(Finding::Kind kind) {
  switch (kind) {
    case Finding::Kind::kShownDifferently:
      return "shown-differently";
    case Finding::Kind::kTooFast:
      return "too-fast";
    case Finding::Kind::kScheduledPageEmpty:
      return "scheduled-page-empty";
    case Finding::Kind::kRadioTextNotBroadcast:
      return "radiotext-not-broadcast";
    case Finding::Kind::kEmptyPageOnAir:
      return "empty-page-on-air";
  }
  return "finding";
}

// Programme type and music/speech are written as names from their tables and the check boxes as
// on/off, while traffic_announce goes in as it is stored, not through Check; AF entries keep their
// stored order.
QJsonObject BasicJson(const EncoderConfig& config) {
  const BasicSettings& b = config.basic;
  QJsonArray af;
  for (const std::string& field : b.af) af.append(Text(field));
  return {
      {"pi", Text(b.pi)},
      {"programme_type", Named(kProgramTypeNames, b.program_type)},
      {"music_speech", Named(kMusicSpeechNames, b.music_speech)},
      {"traffic_programme", Check(b.traffic_program)},
      {"traffic_announcement", b.traffic_announce},
      {"stereo", Check(b.stereo)},
      {"artificial_head", Check(b.artificial)},
      {"compressed", Check(b.compressed)},
      {"dynamic_pty", Check(b.dynamic)},
      {"af", af},
  };
}

// The CT offset is shown as the entry that CtOffsetEntries holds at ct_offset_index; clock_enable
// is read from the config itself, not from the clock section.
QJsonObject ClockJson(const EncoderConfig& config) {
  const ClockSettings& c = config.clock;
  return {
      {"rds_time", Text(c.rds_time)},
      {"rds_date", Text(c.rds_date)},
      {"rds_clock_text", Text(c.rds_text)},
      {"ct_offset", Named(CtOffsetEntries(), c.ct_offset_index)},
      {"send_ct", Check(c.send_ct)},
      {"clock_enable", config.clock_enable},
  };
}

// One object per PS page, numbered from 1, with that page's loop delay and its segments.
QJsonArray PsJson(const EncoderConfig& config) {
  QJsonArray pages;
  for (int p = 0; p < kPsPages; ++p) {
    QJsonArray segments;
    for (int s = 0; s < kPsSegments; ++s) {
      const std::string& text = config.ps.Segment(p, s);
      // Empty segments are left out, so the numbers may skip: if the second of three is empty, the
      // page lists segments 1 and 3.
      if (text.empty()) continue;
      segments.append(QJsonObject{{"segment", s + 1}, {"text", Text(text)}});
    }
    pages.append(QJsonObject{
        {"page", p + 1}, {"loop_delay", config.ps.loop_delay[p]}, {"segments", segments}});
  }
  return pages;
}

// Every day and every hour is written, empty cells included; hour h is read from grid row h + 1,
// so hour 0 comes from row 1.
QJsonArray ScheduleJson(const EncoderConfig& config) {
  QJsonArray days;
  for (int d = 0; d < kScheduleDays; ++d) {
    const ScheduleGrid& day = config.schedule.days[d];
    QJsonArray hours;
    for (int h = 0; h < kScheduleHours; ++h) {
      hours.append(QJsonObject{{"hour", h},
                               {"time", Text(day.At(h + 1, Col(ScheduleColumn::kTime)))},
                               {"page", Text(day.At(h + 1, Col(ScheduleColumn::kPage)))},
                               {"enabled", day.At(h + 1, Col(ScheduleColumn::kEnabled)) == "Yes"}});
    }
    days.append(QJsonObject{{"day", kDayNames[d]}, {"hours", hours}});
  }
  return days;
}

// Entries are numbered by their grid row (1..kRadioTextEntries); rows that EntryIsCleared judges
// cleared are skipped, so the remaining entries keep their own row numbers, not a running count.
QJsonObject RadioTextJson(const EncoderConfig& config) {
  const RadioTextGrid& grid = config.radiotext.grid;
  constexpr int kTime = Col(RadioTextColumn::kTime);
  constexpr int kText = Col(RadioTextColumn::kText);
  QJsonArray entries;
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    if (EntryIsCleared(grid.At(r, kTime), grid.At(r, kText))) continue;
    entries.append(QJsonObject{
        {"entry", r}, {"time", Text(grid.At(r, kTime))}, {"text", Text(grid.At(r, kText))}});
  }
  return {{"enable", config.radiotext_enable}, {"entries", entries}};
}

}  // namespace

// Texts are copied byte for byte with no conversion or quoting; an empty list gives an empty
// string.
std::string DifferenceLines(const std::vector<Difference>& differences) {
  std::string out;
  for (const Difference& d : differences) {
    out += d.section + "\t" + d.item + "\t" + d.file_value + "\t" + d.encoder_value + "\n";
  }
  return out;
}

std::string DifferencesJson(const std::vector<Difference>& differences) {
  QJsonArray list;
  for (const Difference& d : differences) {
    QJsonObject one{{"section", Utf8(d.section)},
                    {"item", Utf8(d.item)},
                    {"tab", TabName(d.tab)},
                    {"file", Utf8(d.file_value)},
                    {"encoder", Utf8(d.encoder_value)}};
    // A negative place number means the place does not apply, and the field is then left out.
    // Present ones are counted from 1, so page 0 is written as "page": 1, except hour, which stays
    // 0..23, and day, which becomes its name.
    if (d.page >= 0) one.insert("page", d.page + 1);
    if (d.segment >= 0) one.insert("segment", d.segment + 1);
    if (d.day >= 0) one.insert("day", kDayNames[d.day]);
    if (d.hour >= 0) one.insert("hour", d.hour);
    if (d.entry >= 0) one.insert("entry", d.entry + 1);
    if (d.field >= 0) one.insert("field", d.field + 1);
    list.append(one);
  }
  // "equal" is true exactly when the list holds no difference.
  return Document({{"equal", differences.empty()}, {"differences", list}});
}

std::string SettingsJson(const EncoderConfig& config) {
  return Document({{"basic", BasicJson(config)},
                   {"clock", ClockJson(config)},
                   {"ps_pages", PsJson(config)},
                   {"schedule", ScheduleJson(config)},
                   {"radiotext", RadioTextJson(config)}});
}

// An empty list still gives a document, with "findings" as an empty array.
std::string FindingsJson(const std::vector<Finding>& findings) {
  QJsonArray list;
  for (const Finding& f : findings) {
    list.append(QJsonObject{
        {"kind", KindName(f.kind)}, {"where", Utf8(f.where)}, {"detail", Utf8(f.detail)}});
  }
  return Document({{"findings", list}});
}

}  // namespace corvex::cli
