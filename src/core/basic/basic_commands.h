#pragma once
// Commands of the Basic tab: PI 0x01, TP 0x02, DI 0x04, TA 0x0E, M/S 0x0F,
// AF 0x05 and PTY 0x0D. Each exchanges one frame (layouts in basic_codec.h)
// and returns true when the encoder acknowledged and, for a read, the checksum
// passed and the value was stored. A read changes the model only after both
// checks passed, and then reports the change through ports.ui.Changed().

#include "core/basic/basic_codec.h"
#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

[[nodiscard]] bool ReadPI(Ports& ports, Session& session);
[[nodiscard]] bool SendPI(Ports& ports, Session& session);
[[nodiscard]] bool ReadTP(Ports& ports, Session& session);
[[nodiscard]] bool SendTP(Ports& ports, Session& session);
[[nodiscard]] bool ReadTA(Ports& ports, Session& session);
[[nodiscard]] bool SendTA(Ports& ports, Session& session);
[[nodiscard]] bool ReadMS(Ports& ports, Session& session);
[[nodiscard]] bool SendMS(Ports& ports, Session& session);
[[nodiscard]] bool ReadDI(Ports& ports, Session& session);
[[nodiscard]] bool SendDI(Ports& ports, Session& session);
[[nodiscard]] bool ReadPTY(Ports& ports, Session& session);
[[nodiscard]] bool SendPTY(Ports& ports, Session& session);
// SendAF first range-checks the seven fields: a field whose value is below
// 87.6 or above 107.9, or that is not a number, becomes "0" (and stays so).
[[nodiscard]] bool ReadAF(Ports& ports, Session& session);
[[nodiscard]] bool SendAF(Ports& ports, Session& session);

}  // namespace corvex
