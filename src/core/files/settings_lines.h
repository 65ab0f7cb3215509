#pragma once
// The line table of the settings file, walked in one place by both the
// writer and the reader, so the two cannot drift apart. Lines 1 to 1261 are
// data; line 1262, the checksum, is handled by the callers.

#include <cstdint>
#include <type_traits>
#include <string>

#include "core/config.h"

namespace corvex::settings_lines {

// Names a line's target for messages; cheap to pass, formatted only when a
// message needs it.
enum class FieldKind : std::uint8_t { kNamed, kAf, kPsCell, kLoopDelay, kScheduleCell, kRadioText };
struct FieldId {
  FieldKind kind = FieldKind::kNamed;
  const char* name = "";
  int block = 0;  // AF number - 1, page, or day
  int cell = 0;   // linear cell index in its grid
};

// "PI code", "AF 3", "PS page 3, segment 12", "Schedule Tuesday, 05:00, Page",
// "RadioText entry 7 text", ...
std::string FieldName(const FieldId& id);

// Ranges of the controls the integer lines go into.
inline constexpr int kCheckBoxMax = 2;  // 0 unchecked, 1 checked, 2 grayed
inline constexpr int kProgramTypeMax = 31;
inline constexpr int kMusicSpeechMax = 1;
inline constexpr int kCtOffsetMax = 48;

// Calls, in file order, visitor.Text(text, id), visitor.Int(value, id, lo,
// hi), visitor.TrafficAnnounce(state) for line 3, visitor.Toggle(state, id)
// and visitor.LoopDelay(delay, id). `Config` is EncoderConfig or const
// EncoderConfig.
// A check box travels as its number: 0 unchecked, 1 checked, 2 grayed.
template <class State, class Visitor>
void VisitCheckBox(State& state, const FieldId& id, Visitor& visitor) {
  int value = static_cast<int>(state);
  visitor.Int(value, id, 0, kCheckBoxMax);
  if constexpr (!std::is_const_v<State>) state = static_cast<CheckState>(value);
}

template <class Config, class Visitor>
void VisitDataLines(Config& config, Visitor& visitor) {
  auto named = [](const char* name) { return FieldId{FieldKind::kNamed, name, 0, 0}; };
  auto& basic = config.basic;
  auto& clock = config.clock;
  // Lines 1 to 22: the Basic tab and the clock.
  visitor.Text(basic.pi, named("PI code"));
  VisitCheckBox(basic.traffic_program, named("Traffic Program"), visitor);
  visitor.TrafficAnnounce(basic.traffic_announce);
  visitor.Int(basic.program_type, named("Program Type"), 0, kProgramTypeMax);
  visitor.Int(basic.music_speech, named("Music / Speech"), 0, kMusicSpeechMax);
  visitor.Text(clock.rds_time, named("RDS time"));
  visitor.Text(clock.rds_date, named("RDS date"));
  visitor.Text(clock.rds_text, named("RDS clock text"));
  VisitCheckBox(clock.send_ct, named("Send CT Information"), visitor);
  visitor.Int(clock.ct_offset_index, named("CT offset"), 0, kCtOffsetMax);
  visitor.Toggle(config.clock_enable, named("Clock Enable"));
  VisitCheckBox(basic.stereo, named("Stereo"), visitor);
  VisitCheckBox(basic.artificial, named("Artificial Head"), visitor);
  VisitCheckBox(basic.compressed, named("Compressed"), visitor);
  VisitCheckBox(basic.dynamic, named("Dynamic PTY"), visitor);
  for (int i = 0; i < kAfFields; ++i) visitor.Text(basic.af[i], FieldId{FieldKind::kAf, "", i, 0});
  // Lines 23 to 582: per page its 55 cells, headings included, then its delay.
  for (int p = 0; p < kPsPages; ++p) {
    auto& grid = config.ps.pages[p];
    for (int cell = 0; cell < PsPageGrid::kCells; ++cell) {
      visitor.Text(grid.cells[cell], FieldId{FieldKind::kPsCell, "", p, cell});
    }
    visitor.LoopDelay(config.ps.loop_delay[p], FieldId{FieldKind::kLoopDelay, "", p, 0});
  }
  // Lines 583 to 1107: per day its 75 cells, headings and times included.
  for (int d = 0; d < kScheduleDays; ++d) {
    auto& grid = config.schedule.days[d];
    for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
      visitor.Text(grid.cells[cell], FieldId{FieldKind::kScheduleCell, "", d, cell});
    }
  }
  // Lines 1108 to 1261: the RadioText grid's 153 cells and the switch.
  auto& rt = config.radiotext.grid;
  for (int cell = 0; cell < RadioTextGrid::kCells; ++cell) {
    visitor.Text(rt.cells[cell], FieldId{FieldKind::kRadioText, "", 0, cell});
  }
  visitor.Toggle(config.radiotext_enable, named("RadioText Enable"));
}

}  // namespace corvex::settings_lines
