#pragma once
// EncoderConfig: the one copy of every setting the operator edits, reads from
// the encoder, sends to it and keeps in settings files. Widgets show it and
// write operator edits into it; they hold nothing of their own.
//
// Grids keep every cell, heading rows and time columns included, because the
// settings file stores and loads them as they stand. Beside each cell's text
// the grid keeps its shading (FilledCellColour or EmptyCellColour), which is
// display state and changes only where a rule says so.

#include <array>
#include <cstdint>
#include <string>

#include "core/limits.h"

namespace corvex {

inline constexpr char kAppTitle[] = "Velmora Corvex";

// Cell backgrounds of the PS and RadioText grids.
struct Rgb {
  std::uint8_t r, g, b;
};
inline constexpr Rgb kFilledCellColour{225, 225, 225};
inline constexpr Rgb kEmptyCellColour{255, 255, 255};

template <int Rows, int Cols>
struct TextGrid {
  static constexpr int kRows = Rows;
  static constexpr int kCols = Cols;
  static constexpr int kCells = Rows * Cols;

  std::array<std::string, kCells> cells{};
  // true: FilledCellColour, false: EmptyCellColour (white).
  std::array<bool, kCells> filled{};

  std::string& At(int row, int col) { return cells[row * Cols + col]; }
  const std::string& At(int row, int col) const { return cells[row * Cols + col]; }
  bool Filled(int row, int col) const { return filled[row * Cols + col]; }
  void SetFilled(int row, int col, bool on) { filled[row * Cols + col] = on; }
  // The shading rule: filled when the cell holds text, white when empty.
  void Shade(int row, int col) { SetFilled(row, col, !At(row, col).empty()); }
  // Every cell loses its text and its shading.
  void Wipe() {
    cells.fill(std::string());
    filled.fill(false);
  }
  friend bool operator==(const TextGrid&, const TextGrid&) = default;
};

// A check box keeps its value, as a settings file stores it: 0 unchecked,
// 1 checked, 2 grayed. Only a checked box counts as set when sending.
enum class CheckState : std::uint8_t { kUnchecked = 0, kChecked = 1, kGrayed = 2 };
constexpr bool IsChecked(CheckState state) { return state == CheckState::kChecked; }
constexpr CheckState Check(bool on) { return on ? CheckState::kChecked : CheckState::kUnchecked; }

// The Basic tab.
struct BasicSettings {
  std::string pi = "0000";                              // txtProgID, at most 4 characters typed
  int program_type = 0;                                 // cboProgramType position = PTY 0..31
  int music_speech = 0;                                 // cboMusicSpeech: 0 "Music", 1 "Speech"
  CheckState traffic_program = CheckState::kUnchecked;  // chkTrafficProgram
  bool traffic_announce = false;                        // togTrafficAnnounce (live switch)
  CheckState stereo = CheckState::kUnchecked;           // chkStereo, DI bit 0
  CheckState artificial = CheckState::kUnchecked;       // chkArtificial, DI bit 1
  CheckState compressed = CheckState::kUnchecked;       // chkCompressed, DI bit 2
  CheckState dynamic = CheckState::kUnchecked;          // chkDynamic, DI bit 3
  std::array<std::string, kAfFields> af{"000.0", "000.0", "000.0", "000.0",
                                        "000.0", "000.0", "000.0"};  // txtAF1..7
  friend bool operator==(const BasicSettings&, const BasicSettings&) = default;
};

// The encoder clock values that travel in the settings file.
struct ClockSettings {
  std::string rds_time = "00:00";               // RDSTime, hh:mm
  std::string rds_date = "01/01/05";            // RDSDate, DD/MM/YY
  std::string rds_text = "00:00  01/01/05";     // txtTimeDateRDS as shown
  int ct_offset_index = 24;                     // CTOffsetIndex 0..48, 24 = +0 h
  CheckState send_ct = CheckState::kUnchecked;  // chkSendCTEnable
  friend bool operator==(const ClockSettings&, const ClockSettings&) = default;
};

using PsPageGrid =
    TextGrid<11, Col(PsColumn::kColumnCount)>;  // row 0 headings, segment s at (s%10+1, s/10)

inline constexpr std::array<const char*, PsPageGrid::kCols> kPsHeadings{"1-10", "11-20", "21-30",
                                                                        "31-40", "41-50"};

inline PsPageGrid MakeEmptyPsPage() {
  PsPageGrid grid;
  for (int c = 0; c < PsPageGrid::kCols; ++c) grid.At(0, c) = kPsHeadings[c];
  return grid;
}

// Loop delay per page, 1..99 seconds.
using PsLoopDelay = std::array<std::int16_t, kPsPages>;

struct PsPageSet {
  std::array<PsPageGrid, kPsPages> pages;
  PsLoopDelay loop_delay;
  PsPageSet() {
    pages.fill(MakeEmptyPsPage());
    loop_delay.fill(1);
  }
  static int Row(int segment) { return segment % 10 + 1; }
  static int Col(int segment) { return segment / 10; }
  std::string& Segment(int page, int segment) { return pages[page].At(Row(segment), Col(segment)); }
  const std::string& Segment(int page, int segment) const {
    return pages[page].At(Row(segment), Col(segment));
  }
  friend bool operator==(const PsPageSet&, const PsPageSet&) = default;
};

using RadioTextGrid =
    TextGrid<kRadioTextEntries + 1,
             Col(RadioTextColumn::kColumnCount)>;  // "Num", "Time", "Text"; entry r in row r

inline RadioTextGrid MakeEmptyRadioTextGrid() {
  RadioTextGrid grid;
  grid.At(0, Col(RadioTextColumn::kNum)) = "Num";
  grid.At(0, Col(RadioTextColumn::kTime)) = "Time";
  grid.At(0, Col(RadioTextColumn::kText)) = "Text";
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    grid.At(r, Col(RadioTextColumn::kNum)) = std::to_string(r);
    grid.At(r, Col(RadioTextColumn::kTime)) = "00";
  }
  return grid;
}

struct RadioTextList {
  RadioTextGrid grid = MakeEmptyRadioTextGrid();
  friend bool operator==(const RadioTextList&, const RadioTextList&) = default;
};

using ScheduleGrid =
    TextGrid<kScheduleHours + 1,
             Col(ScheduleColumn::kColumnCount)>;  // "Time", "Page", "Enabled"; hour h in row h+1

inline constexpr std::array<const char*, kScheduleDays> kDayNames{
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Times 00:00..23:00, Page "1", Enabled "No" (config.cpp).
ScheduleGrid MakeDefaultScheduleDay();

struct WeekSchedule {
  std::array<ScheduleGrid, kScheduleDays> days;
  WeekSchedule() { days.fill(MakeDefaultScheduleDay()); }
  friend bool operator==(const WeekSchedule&, const WeekSchedule&) = default;
};

struct EncoderConfig {
  BasicSettings basic;
  ClockSettings clock;
  bool clock_enable = false;  // togClockEnable (live switch)
  PsPageSet ps;               // ten pages and PsLoopDelay
  WeekSchedule schedule;
  RadioTextList radiotext;
  bool radiotext_enable = false;  // togRadiotextEnable (live switch)
  friend bool operator==(const EncoderConfig&, const EncoderConfig&) = default;
};

}  // namespace corvex
