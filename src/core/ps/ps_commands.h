#pragma once
// PS segment command 0x1C (one segment of one page, with the page's loop
// delay) and the active page command 0x1D; layouts in ps_codec.h.

#include "core/link/encoder_link.h"
#include "core/ps/ps_codec.h"
#include "core/session.h"

namespace corvex {

[[nodiscard]] bool ReadPsSegment(Ports& ports, EncoderConfig& config, int segment, int page);
[[nodiscard]] bool SendPsSegment(Ports& ports, EncoderConfig& config, int segment, int page);
[[nodiscard]] bool SendActivePage(Ports& ports, int page);

}  // namespace corvex
