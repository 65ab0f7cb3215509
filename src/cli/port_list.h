#pragma once
// `corvex-cli ports`: the serial ports the system reports, one a line in
// aligned columns, then what the menu's Com1..Com4 stand for here.

#include <optional>
#include <string>
#include <vector>

namespace corvex::cli {

struct SerialPortEntry {
  std::string device;            // "/dev/ttyUSB0"
  std::string description;       // empty when the system gives none
  std::string manufacturer;      // empty when the system gives none
  std::optional<int> vendor_id;  // USB ids, where known
  std::optional<int> product_id;
};

// What a Com name stands for, and whether that device exists.
struct ComMapping {
  std::string name;    // "Com1"
  std::string device;  // "/dev/ttyS0"
  bool present = false;
};

// The listing: a "Serial ports:" block (or a line saying there are none)
// with device, description, manufacturer and "vvvv:pppp" (lower-case hex),
// "-" for what is unknown; then "Port names:" with Com1..Com4.
std::string FormatPortList(const std::vector<SerialPortEntry>& ports,
                           const std::vector<ComMapping>& names);

// What the system reports now (QSerialPortInfo), sorted by device.
std::vector<SerialPortEntry> SystemSerialPorts();
std::vector<ComMapping> SystemComMappings();

}  // namespace corvex::cli
