/*
 * Turns a menu port name Com1..Com4, in any letter case, into the system's device name; any other
 * name is returned unchanged.
 */
#include "serial/port_names.h"

#include <cctype>

namespace corvex {

std::string PortDeviceName(const std::string& name) {
  if (name.size() == 4 && std::tolower(static_cast<unsigned char>(name[0])) == 'c' &&
      std::tolower(static_cast<unsigned char>(name[1])) == 'o' &&
      std::tolower(static_cast<unsigned char>(name[2])) == 'm' && name[3] >= '1' &&
      name[3] <= '4') {
    const int number = name[3] - '0';
#ifdef _WIN32
    return "COM" + std::to_string(number);
#else
    // Numbering starts at zero here, so Com3 gives /dev/ttyS2.
    return "/dev/ttyS" + std::to_string(number - 1);
#endif
  }
  return name;
}

}  // namespace corvex
