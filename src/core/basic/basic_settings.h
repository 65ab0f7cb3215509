#pragma once
// The Basic tab's settings: the fixed lists and the Clear operation.

#include <array>

#include "core/ports.h"
#include "core/session.h"

namespace corvex {

// cboProgramType, position = PTY code.
extern const std::array<const char*, 32> kProgramTypeNames;
// cboMusicSpeech, position 0 "Music", 1 "Speech".
extern const std::array<const char*, 2> kMusicSpeechNames;

// Resets the Basic tab to its After-Clear values: PI "0000", TP and TA off,
// PTY 0, Music, clock "00:00" / "01/01/80" with the dialog brought up to date
// (date picker on `now`) and offset index 24, Send CT and clock enable off,
// DI boxes off, AF fields "000.0". Leaves the PC clock, the RadioText switch
// and the other tabs alone.
void ClearBasicPage(Session& session, const LocalDateTime& now);

}  // namespace corvex
