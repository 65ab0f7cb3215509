/*
 * Gathers the serial ports that QSerialPortInfo reports and the devices that Com1..Com4 map to,
 * and formats both as indented, column-aligned text. SystemSerialPorts and SystemComMappings query
 * the system; FormatPortList takes their results, puts "-" in unknown cells and hands the rows to
 * Aligned.
 */
#include "cli/port_list.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <array>
#include <cstdio>

#include "serial/port_names.h"

namespace corvex::cli {

namespace {

// Masks to 16 bits and writes four lower-case hex digits, e.g. 1027 gives "0403"; eight bytes hold
// the digits and the terminator.
std::string Hex4(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
  return text;
}

std::string OrDash(const std::string& text) { return text.empty() ? "-" : text; }

// Rows of cells, each column as wide as its widest cell, two blanks between
// columns, no blanks after the last; each line indented by two.
std::string Aligned(const std::vector<std::vector<std::string>>& rows) {
  // A first pass over all rows sets each column's width to its longest cell ("ab" and "abcd" give
  // 4), so rows of different lengths are allowed.
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line = "  ";
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // Pads to the column width plus two blanks: "ab" in a column of width 4 is followed by 4
      // blanks.
      if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Trailing blanks were trimmed just above, so an empty last cell, such as the "" of a present
    // Com device, leaves no padding behind.
    text += line + "\n";
  }
  return text;
}

}  // namespace

std::string FormatPortList(const std::vector<SerialPortEntry>& ports,
                           const std::vector<ComMapping>& names) {
  std::string text;
  if (ports.empty()) {
    text += "No serial ports found\n";
  } else {
    text += "Serial ports:\n";
    std::vector<std::vector<std::string>> rows;
    for (const SerialPortEntry& port : ports) {
      // Both ids must be known for "vvvv:pppp"; with only one of them the cell is "-".
      const std::string ids = port.vendor_id && port.product_id
                                  ? Hex4(*port.vendor_id) + ":" + Hex4(*port.product_id)
                                  : "-";
      rows.push_back({port.device, OrDash(port.description), OrDash(port.manufacturer), ids});
    }
    text += Aligned(rows);
  }
  text += "Port names:\n";
  std::vector<std::vector<std::string>> rows;
  for (const ComMapping& name : names) {
    rows.push_back({name.name, name.device, name.present ? "" : "(no such device)"});
  }
  text += Aligned(rows);
  return text;
}

std::vector<SerialPortEntry> SystemSerialPorts() {
  std::vector<SerialPortEntry> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    SerialPortEntry entry;
    entry.device = info.systemLocation().toStdString();
    entry.description = info.description().toStdString();
    entry.manufacturer = info.manufacturer().toStdString();
    if (info.hasVendorIdentifier()) entry.vendor_id = info.vendorIdentifier();
    if (info.hasProductIdentifier()) entry.product_id = info.productIdentifier();
    ports.push_back(std::move(entry));
  }
  // Sorted by the device string in byte order, so "/dev/ttyS10" comes before "/dev/ttyS2".
  std::sort(ports.begin(), ports.end(),
            [](const SerialPortEntry& a, const SerialPortEntry& b) { return a.device < b.device; });
  return ports;
}

std::vector<ComMapping> SystemComMappings() {
  std::vector<ComMapping> names;
  for (const char* name : {"Com1", "Com2", "Com3", "Com4"}) {
    const std::string device = PortDeviceName(name);
#ifdef _WIN32
    // Windows port names are no paths; present when the system lists them.
    bool present = false;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
      present = present || info.portName().toStdString() == device;
    }
#else
    // Here the device is a path, and present means that the path exists at the time of the call.
    const bool present = QFileInfo::exists(QString::fromStdString(device));
#endif
    names.push_back({name, device, present});
  }
  return names;
}

}  // namespace corvex::cli
