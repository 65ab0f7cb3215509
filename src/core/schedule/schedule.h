#pragma once
// The weekly schedule: its defaults, editing rules, Clear, and the schedule
// entry command 0x1F.

#include <optional>
#include <string>

#include "core/config.h"
#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

// Minutes since midnight as hh:mm; pads only to five characters (6000 gives
// "100:00").
std::string MinToTime(int minutes);

// The double-click rule of an Enabled cell: "No" becomes "Yes", anything
// else "No".
std::string ToggleEnabledText(const std::string& text);

// Resets Page to "1" and Enabled to "No" in all 24 rows of the selected day.
void ClearSchedule(Session& session);

// Why a day cannot be sent (a Page that is not 1..10 or a Time that is not
// hh:mm, which only a settings file can bring), naming day and hour; nothing
// when every row fits the frame.
std::optional<std::string> CheckScheduleDay(const Session& session, int day);

bool ReadScheduleEntry(EncoderLink& link, Session& session, int entry, int day);
bool SendScheduleEntry(EncoderLink& link, Session& session, int entry, int day);
bool SendBlankScheduleSlot(EncoderLink& link, int slot);

}  // namespace corvex
