// The lines a failed transaction's message gets after its fixed text, and the
// port as a status bar names it.

#include "serial/port_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "port_named.h"

namespace corvex {
namespace {

using Lines = std::vector<std::string>;

LinkSettings Link(std::string port, int baud = 9600) {
  LinkSettings link;
  link.port = testing::PortNamed(port);
  link.baud = baud;
  return link;
}

// A port that could not be opened, with the given reason; an empty step stands for a single
// transaction, so no "Step:" line is expected for it.
TransactionResult NotOpened(std::string reason, std::string step = {}) {
  TransactionResult result;
  result.status = TransactionStatus::kPortNotOpened;
  result.reason = std::move(reason);
  result.step = std::move(step);
  return result;
}

TEST(PortDescription, NamesThePortItsDeviceAndBaud) {
#ifndef _WIN32
  // Outside Windows a Com name also shows its device, one number lower and whatever the case of
  // its letters: Com1 is /dev/ttyS0 and com3 is /dev/ttyS2.
  EXPECT_EQ(PortDescription(Link("Com1")), "Com1 (/dev/ttyS0) at 9600 baud");
  EXPECT_EQ(PortDescription(Link("com3", 2400)), "com3 (/dev/ttyS2) at 2400 baud");
#endif
  // A device path is its own device, so nothing is added in brackets.
  EXPECT_EQ(PortDescription(Link("/dev/ttyUSB0", 19200)), "/dev/ttyUSB0 at 19200 baud");
  // The baud rate of a device server's serial side is set on the device server.
  EXPECT_EQ(PortDescription(Link("tcp://10.20.0.5:4001", 19200)), "tcp://10.20.0.5:4001");
}

// A network port: its reasons with their remedies, and no baud rate.
TEST(FailureDetails, NetworkPortsSayWhyAndWhatHelps) {
  struct Case {
    const char* reason;
    Lines lines;
  };
  // Each link here is set to 2400 baud, yet no "Port:" line shows a rate; the lines go Port, then
  // Reason, then a remedy only for reasons that have one.
  const Case cases[] = {
      {"Connection refused",
       {"Port: tcp://[fd00::5]:4001", "Reason: Connection refused",
        "Is the device server on, and its port set to raw TCP mode?"}},
      {"Host not found",
       {"Port: tcp://[fd00::5]:4001", "Reason: Host not found",
        "Check the host name, or give the device server's address."}},
      {"No connection within 2 s",
       {"Port: tcp://[fd00::5]:4001", "Reason: No connection within 2 s",
        "Is the device server on and reachable from this computer?"}},
      {"Network unreachable", {"Port: tcp://[fd00::5]:4001", "Reason: Network unreachable"}},
  };
  for (const Case& c : cases) {
    // The same link serves every case, so only the Reason line and the remedy after it vary with
    // the reason.
    EXPECT_EQ(FailureDetails(NotOpened(c.reason), Link("tcp://[fd00::5]:4001", 2400)), c.lines)
        << c.reason;
  }
  // No reason is set, so the Fault line comes from the fault code: kNoReply reads "no complete
  // answer within 2.5 s".
  TransactionResult dropped;
  dropped.status = TransactionStatus::kNoAnswer;
  dropped.fault = ReplyFault::kNoReply;
  EXPECT_EQ(FailureDetails(dropped, Link("tcp://encoder.lan:4001")),
            (Lines{"Port: tcp://encoder.lan:4001", "Fault: no complete answer within 2.5 s"}));
  // A line that said why it went away: that is the fault named.
  TransactionResult gone = dropped;
  // Once the result carries a reason, that text replaces the fault code's own words in the Fault
  // line.
  gone.reason = "the station service went away";
  gone.step = "PSN page 2";
  EXPECT_EQ(FailureDetails(gone, Link("unix:/run/corvex/studio.sock")),
            (Lines{"Port: unix:/run/corvex/studio.sock", "Step: PSN page 2",
                   "Fault: the station service went away"}));
  // FailureReason gives only the Fault line, without the Port and Step lines that FailureDetails
  // puts before it.
  EXPECT_EQ(FailureReason(gone, Link("unix:/run/corvex/studio.sock")),
            Lines{"Fault: the station service went away"});
}

#ifndef _WIN32
TEST(FailureDetails, OpenFailuresSayWhyAndWhatHelps) {
  struct Case {
    TransactionResult result;
    LinkSettings link;
    Lines lines;
  };
  // When a busy or lock reason names a process, the remedy names it as well: 1234 (minicom) from
  // the busy text, and 99 with /dev/ttyS0 from the lock file text.
  const Case cases[] = {
      {NotOpened("No such file or directory"),
       Link("Com1"),
       {"Port: Com1 (/dev/ttyS0), 9600 baud", "Reason: No such file or directory",
        "Is the adapter plugged in?"}},
      {NotOpened("Permission denied"),
       Link("/dev/ttyUSB0", 19200),
       {"Port: /dev/ttyUSB0, 19200 baud", "Reason: Permission denied",
        "Add the user to the dialout group, then log in again."}},
      {NotOpened("Device or resource busy"),
       Link("Com2"),
       {"Port: Com2 (/dev/ttyS1), 9600 baud", "Reason: Device or resource busy",
        "/dev/ttyS1 is held by another program; close it or choose another port."}},
      {NotOpened("Device or resource busy, held by process 1234 (minicom)"),
       Link("Com2"),
       {"Port: Com2 (/dev/ttyS1), 9600 baud",
        "Reason: Device or resource busy, held by process 1234 (minicom)",
        "/dev/ttyS1 is held by process 1234 (minicom); close that program or choose another "
        "port."}},
      {NotOpened("Locked by process 99, lock file /run/lock/LCK..ttyS0", "PSN page 6"),
       Link("Com1", 4800),
       {"Port: Com1 (/dev/ttyS0), 4800 baud", "Step: PSN page 6",
        "Reason: Locked by process 99, lock file /run/lock/LCK..ttyS0",
        "/dev/ttyS0 is held by process 99; close that program or choose another port."}},
      // The system's own words, with no remedy to offer; and no reason at all.
      {NotOpened("Inappropriate ioctl for device"),
       Link("Com4"),
       {"Port: Com4 (/dev/ttyS3), 9600 baud", "Reason: Inappropriate ioctl for device"}},
      {NotOpened(""), Link("Com4"), {"Port: Com4 (/dev/ttyS3), 9600 baud"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureDetails(c.result, c.link), c.lines) << c.result.reason;
  }
}
#endif

// A path under /tmp is not a network address, so its Port line keeps the baud rate.
TEST(FailureDetails, LinkFailuresNameTheStepAndTheFault) {
  TransactionResult result;
  result.status = TransactionStatus::kNoAnswer;
  result.fault = ReplyFault::kNoReply;
  result.step = "Schedule Monday";
  EXPECT_EQ(FailureDetails(result, Link("/tmp/encoder", 2400)),
            (Lines{"Port: /tmp/encoder, 2400 baud", "Step: Schedule Monday",
                   "Fault: no complete answer within 2.5 s"}));
  // With no step left, no "Step:" line is expected, and the Fault line follows the Port line
  // directly.
  result.step.clear();  // a single transaction
  // A changed fault code changes only the Fault text; the Port line is the same as before.
  result.fault = ReplyFault::kBadChecksum;
  EXPECT_EQ(FailureDetails(result, Link("/tmp/encoder")),
            (Lines{"Port: /tmp/encoder, 9600 baud", "Fault: the answer's checksum did not match"}));
}

// Success, a refusal (its message names the field) and a cancel (the front
// end says so itself) have nothing to add.
TEST(FailureDetails, NothingToAddForSuccessRefusalAndCancel) {
  TransactionResult cancelled;
  cancelled.status = TransactionStatus::kCancelled;
  cancelled.step = "PSN page 6";
  for (const TransactionResult& result :
       {TransactionResult::Ok(), TransactionResult::Refused("PI must be 4 hex digits"),
        cancelled}) {
    // The status is printed as a number so that a failure shows which of the three results had
    // lines to add.
    EXPECT_TRUE(FailureDetails(result, Link("Com1")).empty()) << int(result.status);
  }
}

}  // namespace
}  // namespace corvex
