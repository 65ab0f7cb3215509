#pragma once
// PS segment command 0x1C (one segment of one page, with the page's loop
// delay) and the active page command 0x1D.

#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

bool ReadPsSegment(EncoderLink& link, Session& session, int segment, int page);
bool SendPsSegment(EncoderLink& link, Session& session, int segment, int page);
bool SendActivePage(EncoderLink& link, int page);

}  // namespace corvex
