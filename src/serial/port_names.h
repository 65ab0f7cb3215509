#pragma once
// The Options menu names its ports Com1..Com4; the operating system knows them
// by other names. Anything else is taken as a device path and used as is, so
// that a USB adapter or the simulator's pseudo-terminal can be given.

#include <string>

namespace corvex {

// "Com1".."Com4" (any letter case) -> /dev/ttyS0../dev/ttyS3 on Linux and
// macOS, COM1..COM4 on Windows; any other name unchanged.
std::string PortDeviceName(const std::string& name);

}  // namespace corvex
