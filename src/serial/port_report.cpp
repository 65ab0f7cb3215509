#include "serial/port_report.h"

#include <utility>

#include "core/link/link_settings_text.h"
#include "serial/open_failure.h"
#include "serial/port_names.h"

namespace corvex {

namespace {

// The system's name of the port's device: /dev/ttyS0 for Com1; a port of
// another kind by its name.
std::string DeviceOf(const PortAddress& port) {
  return port.kind == PortKind::kSerial ? PortDeviceName(port.serial) : PortAddressText(port);
}

// "Com1 (/dev/ttyS0)" or the device path alone.
std::string PortAndDevice(const LinkSettings& link) {
  const std::string device = DeviceOf(link.port);
  return device == link.port.serial ? device : link.port.serial + " (" + device + ")";
}

// Only a serial device has a baud rate of its own to name: a device
// server's serial side is set up on the device server, a station service's
// line by the service.
std::string PortLine(const LinkSettings& link) {
  if (link.port.kind != PortKind::kSerial) return "Port: " + PortAddressText(link.port);
  return "Port: " + PortAndDevice(link) + ", " + std::to_string(link.baud) + " baud";
}

// What usually mends an open failure of this kind; empty where nothing
// general can be said.
std::string Remedy(const OpenFailure& failure, const std::string& device) {
  switch (failure.kind) {
    case OpenFailureKind::kNoDevice:
      return "Is the adapter plugged in?";
    case OpenFailureKind::kPermission:
      return "Add the user to the dialout group, then log in again.";
    case OpenFailureKind::kBusy:
    case OpenFailureKind::kLocked:
      if (failure.holder) {
        return device + " is held by " + HolderText(*failure.holder) +
               "; close that program or choose another port.";
      }
      return device + " is held by another program; close it or choose another port.";
    case OpenFailureKind::kRefused:
      return "Is the device server on, and its port set to raw TCP mode?";
    case OpenFailureKind::kHostNotFound:
      return "Check the host name, or give the device server's address.";
    case OpenFailureKind::kConnectTimeout:
      return "Is the device server on and reachable from this computer?";
    case OpenFailureKind::kOther:
      return {};
  }
  return {};
}

}  // namespace

std::string PortDescription(const LinkSettings& link) {
  if (link.port.kind != PortKind::kSerial) return PortAddressText(link.port);
  return PortAndDevice(link) + " at " + std::to_string(link.baud) + " baud";
}

std::vector<std::string> FailureReason(const TransactionResult& result, const LinkSettings& link) {
  std::vector<std::string> lines;
  switch (result.status) {
    case TransactionStatus::kOk:
    case TransactionStatus::kRefused:
    case TransactionStatus::kCancelled:
    case TransactionStatus::kNotAllowed:
      break;
    case TransactionStatus::kPortNotOpened: {
      if (!result.reason.empty()) lines.push_back("Reason: " + result.reason);
      const std::string remedy = Remedy(ParseOpenFailure(result.reason), DeviceOf(link.port));
      if (!remedy.empty()) lines.push_back(remedy);
      break;
    }
    case TransactionStatus::kNoAnswer:
      lines.push_back("Fault: " + (result.reason.empty() ? std::string(ReplyFaultText(result.fault))
                                                         : result.reason));
      break;
  }
  return lines;
}

std::vector<std::string> FailureDetails(const TransactionResult& result, const LinkSettings& link) {
  std::vector<std::string> lines;
  switch (result.status) {
    case TransactionStatus::kOk:
    case TransactionStatus::kRefused:
    case TransactionStatus::kCancelled:
    case TransactionStatus::kNotAllowed:
      return lines;
    case TransactionStatus::kPortNotOpened:
    case TransactionStatus::kNoAnswer:
      break;
  }
  lines.push_back(PortLine(link));
  if (!result.step.empty()) lines.push_back("Step: " + result.step);
  for (std::string& line : FailureReason(result, link)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace corvex
