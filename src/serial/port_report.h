#pragma once
// What a window's message or the command line says about a failed
// transaction besides its fixed message: the port and the device it stands
// for, the step, the system's reason and the usual remedy. No Qt here, so that
// any front end can show the same lines.

#include <string>
#include <vector>

#include "core/results.h"
#include "core/session.h"

namespace corvex {

// "Com1 (/dev/ttyS0) at 9600 baud"; a device path shows as itself
// ("/dev/ttyUSB0 at 19200 baud"), a network port as its name alone
// ("tcp://10.0.0.5:4001"). For status bars.
std::string PortDescription(const LinkSettings& link);

// The lines that follow the fixed message, without line ends:
// kPortNotOpened: "Port: Com1 (/dev/ttyS0), 9600 baud" ("Port: tcp://HOST:PORT"
//   for a network port), the step where known,
//   "Reason: ..." and the remedy for that reason (a missing device, no
//   permission, a port that another process holds);
// kNoAnswer: the port, the step where known ("Step: PSN page 6") and
//   "Fault: " with what went wrong with the exchange (why the line went
//   away, when it told: "Fault: the station service went away");
// kCancelled (whose front end says so in its own words), kOk and kRefused
// (whose message says it all): none.
std::vector<std::string> FailureDetails(const TransactionResult& result, const LinkSettings& link);

// Of those lines, the ones that say why and what helps, for a message's own
// text beside the technical lines: kPortNotOpened: the "Reason: ..." line and
// its remedy, where there are; kNoAnswer: the "Fault: ..." line; others none.
std::vector<std::string> FailureReason(const TransactionResult& result, const LinkSettings& link);

}  // namespace corvex
