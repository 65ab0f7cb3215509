/*
 * Opens a station line: only station addresses are accepted, and the baud rate is unused; the
 * client then asks for the line.
 */
#include "serial/station_line_port.h"

#include "core/link/link_settings_text.h"
#include "serial/open_failure.h"

namespace corvex {

bool StationLinePort::Open(const PortAddress& address, int /*baud*/, std::string& error) {
  if (!address.IsStation()) {
    error = FormatOpenFailure(
        {OpenFailureKind::kOther, "not a station service: " + PortAddressText(address), {}, {}});
    return false;
  }
  return client_.Open(StationAddressOf(address), error);
}

}  // namespace corvex
