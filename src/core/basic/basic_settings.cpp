/*
 * Defines the Basic tab's two fixed lists and ClearBasicPage, which overwrites the Basic and clock
 * fields of session.config in place.
 */
#include "core/basic/basic_settings.h"

#include "core/clock/clock.h"

namespace corvex {

// Each entry starts with its own position, which is the PTY code.
const std::array<const char*, 32> kProgramTypeNames{
    "0 None",         "1 News",        "2 Affairs",     "3 Information",  "4 Sport",
    "5 Education",    "6 Drama",       "7 Culture",     "8 Science",      "9 Varied",
    "10 Pop Music",   "11 Rock Music", "12 Easy Music", "13 Light Music", "14 Classics",
    "15 Other Music", "16 Weather",    "17 Finance",    "18 Children",    "19 Social",
    "20 Religion",    "21 Phone In",   "22 Travel",     "23 Leisure",     "24 Jazz",
    "25 Country",     "26 National",   "27 Oldies",     "28 Folk",        "29 Documentary",
    "30 Test",        "31 Alarm"};

const std::array<const char*, 2> kMusicSpeechNames{"Music", "Speech"};

void ClearBasicPage(Session& session, const LocalDateTime& now) {
  BasicSettings& basic = session.config.basic;
  ClockSettings& clock = session.config.clock;

  basic.pi = "0000";
  basic.traffic_program = CheckState::kUnchecked;
  basic.traffic_announce = false;
  basic.program_type = 0;
  basic.music_speech = 0;

  // Clear shows the clock of 1980, not the start-up date of 2005.
  clock.rds_time = "00:00";
  clock.rds_date = "01/01/80";
  // The clock text is rebuilt only after the time and date are set, so it reflects the cleared
  // values; the controls are then brought up to date against `now`.
  clock.rds_text = RdsClockText(clock);
  UpdateRDSClockControls(session, now);
  // Assigned after UpdateRDSClockControls, so the index ends at 24 whatever that call does to it.
  clock.ct_offset_index = 24;

  clock.send_ct = CheckState::kUnchecked;
  session.config.clock_enable = false;

  basic.stereo = CheckState::kUnchecked;
  basic.artificial = CheckState::kUnchecked;
  basic.compressed = CheckState::kUnchecked;
  basic.dynamic = CheckState::kUnchecked;
  // "000.0" is the text a read shows for the filler code. AfCode rejects it as zero, so a later
  // SendAF sends no frequencies and rewrites each of these fields to "0".
  basic.af.fill("000.0");
}

}  // namespace corvex
