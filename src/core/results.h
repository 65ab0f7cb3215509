#pragma once
// What an encoder transaction or a settings-file operation ended with, as
// values. The window and the command line build their messages from these
// (MessageText) and the command line its exit code; nothing compares texts.

#include <cstdint>
#include <string>

namespace corvex {

// The fixed messages.
inline constexpr char kOpenPortMessage[] =
    "Unable to open Communications Port\r\n"
    "\r\n"
    "Possible causes :\r\n"
    "Incorrect comm port selection\r\n"
    "Port already opened by another application";
inline constexpr char kClosePortMessage[] = "Unable to close Communications Port";
inline constexpr char kLinkErrorMessage[] =
    "Unable to communicate with Tesselink\r\n"
    "\r\n"
    "Possible causes :\r\n"
    "Power supply is off\r\n"
    "Serial cable not connected\r\n"
    "Incorrect baud rate selection";
inline constexpr char kOpenFileError[] = "Error opening file ";
inline constexpr char kSaveFileError[] = "Error saving file ";

// Why an exchange with the encoder failed; kNone while it has not.
enum class ReplyFault : std::uint8_t {
  kNone,
  kNoReply,          // the 2.5 s wait ran out before the whole reply came
  kNotAcknowledged,  // the first byte was not ACK
  kBadChecksum,      // a read reply whose checksum does not match
  kBadValue,         // a read reply whose characters are no answer of a working encoder
  kCancelled,        // the operator stopped the transaction before this exchange
};
const char* ReplyFaultText(ReplyFault fault);

enum class TransactionStatus : std::uint8_t {
  kOk,
  kPortNotOpened,  // the five-line open message
  kNoAnswer,       // the encoder did not answer properly: the six-line link message
  kRefused,        // refused before the port was opened; `reason` says why
  kCancelled,      // stopped by the operator between two exchanges
  kNotAllowed,     // a station service refused this client (its token or role); `reason` says why
};

struct [[nodiscard]] TransactionResult {
  TransactionStatus status = TransactionStatus::kOk;
  // kRefused: the message naming the field; kPortNotOpened: the system's
  // reason, where it gave one; kNoAnswer: why the line went away under the
  // transaction, where the line told (SerialPort::LineGone), else empty.
  std::string reason;
  // kNoAnswer: what went wrong with the exchange that failed.
  ReplyFault fault = ReplyFault::kNone;
  // Read All and Send All: the step it stopped at ("PSN page 6"); empty for
  // a single transaction and when all went well.
  std::string step;

  bool ok() const { return status == TransactionStatus::kOk; }
  explicit operator bool() const { return ok(); }

  static TransactionResult Ok() { return {}; }
  static TransactionResult Refused(std::string why) {
    TransactionResult result;
    result.status = TransactionStatus::kRefused;
    result.reason = std::move(why);
    return result;
  }
};

enum class FileStatus : std::uint8_t {
  kOk,
  kCancelled,        // no file was chosen: nothing changes, nothing is shown
  kCannotRead,       // the file could not be opened or read; `reason` says why
  kNotSettingsFile,  // wrong shape or checksum: the open message ends after its line end
  kBadValue,         // line `line` holds a value its control cannot take; `reason` says so
  kCannotWrite,      // the file could not be written; `reason` says why
};

struct [[nodiscard]] FileResult {
  FileStatus status = FileStatus::kOk;
  std::string path;
  int line = 0;        // kBadValue: the line, from 1
  std::string reason;  // the description that follows the path in the message
  // kNotSettingsFile: the sum found over the data and the sum the file gives
  // (both -1 when the file does not even have the shape of a settings file).
  long long checksum_found = -1;
  long long checksum_expected = -1;

  bool ok() const { return status == FileStatus::kOk; }
  explicit operator bool() const { return ok(); }

  static FileResult Cancelled() {
    FileResult result;
    result.status = FileStatus::kCancelled;
    return result;
  }
};

// The fixed message of a failed result, exactly as the window shows it (CR LF
// line ends); empty for kOk and kCancelled.
std::string MessageText(const TransactionResult& result);
std::string MessageText(const FileResult& result);

}  // namespace corvex
