#pragma once
// PS segment command 0x1C (one segment of one page, with the page's loop
// delay) and the active page command 0x1D; layouts in ps_codec.h.

#include "core/charset/charset.h"
#include "core/link/encoder_link.h"
#include "core/ps/ps_codec.h"
#include "core/session.h"

namespace corvex {

// The segment's characters travel as `wire` says; under kRds a read names
// each segment that held codes Windows-1252 lacks in wire.notes.
[[nodiscard]] bool ReadPsSegment(Ports& ports, EncoderConfig& config, int segment, int page,
                                 const TextWire& wire = {});
[[nodiscard]] bool SendPsSegment(Ports& ports, EncoderConfig& config, int segment, int page,
                                 const TextWire& wire = {});
[[nodiscard]] bool SendActivePage(Ports& ports, int page);

}  // namespace corvex
