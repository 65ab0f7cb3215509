/*
 * Turns result values into the text the window and command line show. ReplyFaultText names why one
 * exchange failed. The two MessageText overloads pick, by status, a fixed message, the result's
 * own reason, or both, and give empty text for kOk and kCancelled.
 */
#include "core/results.h"

namespace corvex {

const char* ReplyFaultText(ReplyFault fault) {
  switch (fault) {
    case ReplyFault::kNone:
      return "no fault";
    case ReplyFault::kNoReply:
      return "no complete answer within 2.5 s";
    case ReplyFault::kNotAcknowledged:
      return "the answer did not start with ACK";
    case ReplyFault::kBadChecksum:
      return "the answer's checksum did not match";
    case ReplyFault::kBadValue:
      return "the answer held characters a working encoder does not send";
    case ReplyFault::kCancelled:
      return "cancelled before the next exchange";
  }
  // Reached only by a value outside the enumerators; it yields empty text.
  return "";
}

std::string MessageText(const TransactionResult& result) {
  switch (result.status) {
    case TransactionStatus::kOk:
    case TransactionStatus::kCancelled:
      return {};
    case TransactionStatus::kPortNotOpened:
      return kOpenPortMessage;
    case TransactionStatus::kNoAnswer:
      return kLinkErrorMessage;
    case TransactionStatus::kRefused:
      return result.reason;
    case TransactionStatus::kNotAllowed:
      // A reason of "token expired" gives "Not allowed: token expired".
      return "Not allowed: " + result.reason;
  }
  return {};
}

std::string MessageText(const FileResult& result) {
  switch (result.status) {
    case FileStatus::kOk:
    case FileStatus::kCancelled:
      return {};
    case FileStatus::kCannotWrite:
      // The path ends the first line and the reason follows after CR LF, so a path "a.cfg" gives
      // "Error saving file a.cfg\r\n" and then the reason.
      return kSaveFileError + result.path + "\r\n" + result.reason;
    // A file that is no settings file shows nothing after the line end.
    case FileStatus::kNotSettingsFile:
      return kOpenFileError + result.path + "\r\n";
    case FileStatus::kCannotRead:
    case FileStatus::kBadValue:
      return kOpenFileError + result.path + "\r\n" + result.reason;
  }
  return {};
}

}  // namespace corvex
