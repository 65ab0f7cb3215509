#pragma once
// Every encoder transaction the operator can start. Each runs as one
// RunTransaction (open, busy, ENQ, connect, commands, ready, close) and works
// on the page or day selected in session.view. Read All and Send All run the
// 19 tab transactions in turn, selecting each tab, page and day in the view
// (reported through Ui::Changed(Section::kSelection)) and stopping at the
// first failure with the view left on the failed step.

#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

bool ReadBasic(EncoderLink& link, Session& session);
// Refuses before the port is opened, with a message naming the field, when
// the PI is not exactly four hexadecimal digits.
bool SendBasic(EncoderLink& link, Session& session);
bool ReadPSN(EncoderLink& link, Session& session);
bool SendPSN(EncoderLink& link, Session& session);
bool ReadSchedule(EncoderLink& link, Session& session);
// Refuses before the port is opened when a row of the day does not fit the
// frame (see CheckScheduleDay).
bool SendSchedule(EncoderLink& link, Session& session);
bool ReadRadioText(EncoderLink& link, Session& session);
bool SendRadioText(EncoderLink& link, Session& session);
bool ReadAll(EncoderLink& link, Session& session);
bool SendAll(EncoderLink& link, Session& session);

// Live switches: one short transaction with one command each.
bool SendTrafficAnnouncement(EncoderLink& link, Session& session);
bool SendClockEnable(EncoderLink& link, Session& session);
bool SendRadioTextEnable(EncoderLink& link, Session& session);
// "Make Active" for the selected PS page.
bool ActivatePsPage(EncoderLink& link, Session& session);

}  // namespace corvex
