#pragma once
// The RadioText list: Clear and the entry command 0x07.

#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

// Back to entries 1..50 with Time "00" and empty Text, all white, headings
// written back, RadioText switch off.
void ClearRadioText(Session& session);

bool ReadRadioTextEntry(EncoderLink& link, Session& session, int index);
bool SendRadioTextEntry(EncoderLink& link, Session& session, int index);

}  // namespace corvex
