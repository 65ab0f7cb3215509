#pragma once
// A fully filled EncoderConfig in the form a Read All produces: 8-character
// PS segments, 64-character RadioTexts with two-digit times, AF texts as a
// read writes them, schedule pages 1..10 with Yes/No. Characters cover
// Windows-1252 letters above 0x7F as well as ASCII; no double quote (the file
// cannot hold one), no control character.

#include <string>

#include "core/clock/clock.h"
#include "core/config.h"

namespace corvex::testing {

// Printable characters of Windows-1252 except the double quote, cycled by
// `seed` so that every cell differs.
inline std::string FilledText(int seed, int length) {
  static const std::string kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 !#$%&'()*+,-./:;<=>?@[\\]^_"
      "`{|}~\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xE9\xE8\xEA\xE7\xF1\xC5\xE5\xD8\xF8\x80\xA3\xA9\xB0";
  std::string text;
  for (int i = 0; i < length; ++i) text += kAlphabet[(seed * 7 + i * 13) % kAlphabet.size()];
  return text;
}

// `send_ct` decides whether Send Basic carries the clock to the encoder.
inline EncoderConfig FilledConfig(bool send_ct = true) {
  EncoderConfig config;
  BasicSettings& basic = config.basic;
  basic.pi = "C201";
  basic.program_type = 10;
  basic.music_speech = 1;
  basic.traffic_program = CheckState::kChecked;
  basic.traffic_announce = false;  // the file always stores it released
  basic.stereo = CheckState::kChecked;
  basic.artificial = CheckState::kUnchecked;
  basic.compressed = CheckState::kChecked;
  basic.dynamic = CheckState::kChecked;
  basic.af = {"87.6", "88.1", "95.5", "100", "101.3", "104.8", "107.9"};

  config.clock.rds_time = "13:45";
  config.clock.rds_date = "24/12/25";
  config.clock.rds_text = RdsClockText(config.clock);
  config.clock.ct_offset_index = 30;
  config.clock.send_ct = send_ct ? CheckState::kChecked : CheckState::kUnchecked;
  config.clock_enable = true;
  config.radiotext_enable = true;

  for (int p = 0; p < kPsPages; ++p) {
    config.ps.loop_delay[p] = static_cast<std::int16_t>(7 * p + 3);
    for (int s = 0; s < kPsSegments; ++s) {
      // Segment 0 carries the page's loop delay, so it is always in use; a
      // few later segments are left empty (not in use).
      const bool unused = s > 0 && (s + p) % 9 == 0;
      config.ps.Segment(p, s) = unused ? std::string() : FilledText(p * 50 + s, 8);
      config.ps.pages[p].Shade(PsPageSet::Row(s), PsPageSet::Col(s));
    }
  }
  for (int d = 0; d < kScheduleDays; ++d) {
    ScheduleGrid& day = config.schedule.days[d];
    for (int h = 0; h < kScheduleHours; ++h) {
      day.At(h + 1, 1) = std::to_string((d + h) % 10 + 1);
      day.At(h + 1, 2) = (d * 24 + h) % 3 == 0 ? "Yes" : "No";
    }
  }
  RadioTextGrid& rt = config.radiotext.grid;
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    const bool unused = r % 7 == 0;
    const int seconds = (r * 11) % 99 + 1;
    rt.At(r, 1) = unused ? "00" : (seconds < 10 ? "0" : "") + std::to_string(seconds);
    rt.At(r, 2) = unused ? std::string() : FilledText(1000 + r, 64);
    rt.Shade(r, 2);
  }
  return config;
}

}  // namespace corvex::testing
