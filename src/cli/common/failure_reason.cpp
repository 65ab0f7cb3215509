/*
 * Turns a failed transaction or settings-file operation into text built from the result alone. The
 * status picks the wording, and the step, the reason or the reply fault fill it in. OneLine
 * flattens any multi-line reason so that it stays on the caller's line.
 */
#include "cli/common/failure_reason.h"

#include "cli/common/one_line.h"
#include "serial/port_report.h"

namespace corvex::cli {

std::string FailureReason(const TransactionResult& result) {
  // The step is optional: "PSN page 6" gives " at PSN page 6", and an empty step leaves the phrase
  // out.
  const std::string at = result.step.empty() ? "" : " at " + result.step;
  switch (result.status) {
    case TransactionStatus::kPortNotOpened:
      return "port could not be opened" +
             (result.reason.empty() ? "" : ": " + OneLine(result.reason));
    case TransactionStatus::kNoAnswer:
      // The result's own reason wins, and without one the reply fault's fixed text stands in.
      return "no answer" + at + ": " +
             (result.reason.empty() ? std::string(ReplyFaultText(result.fault))
                                    : OneLine(result.reason));
    case TransactionStatus::kRefused:
      return "refused" + at + ": " + OneLine(result.reason);
    case TransactionStatus::kNotAllowed:
      return "not allowed: " + OneLine(result.reason);
    // Both fall through to the empty string, since success has no reason and a cancelled run is
    // worded by its caller.
    case TransactionStatus::kOk:
    case TransactionStatus::kCancelled:
      break;
  }
  return {};
}

std::string FailureSummary(const TransactionResult& result, const LinkSettings& link) {
  const std::string message = MessageText(result);
  // The first line is kept, and when the message has no LF, find gives npos and substr keeps the
  // whole message.
  std::string summary = message.substr(0, message.find('\n'));
  // The fixed messages break their lines with CR LF; a CR left in the log
  // line would send a terminal back over the start of it.
  if (!summary.empty() && summary.back() == '\r') summary.pop_back();
  for (const std::string& detail : FailureDetails(result, link)) summary += "; " + detail;
  return summary;
}

std::string FileFailureText(const FileResult& result) {
  std::string text = MessageText(result);
  // The reason is added only for a file that is not a settings file, and FileFailureReason then
  // folds the line ends into "; ".
  if (result.status == FileStatus::kNotSettingsFile) text += result.reason;
  return text;
}

std::string FileFailureReason(const FileResult& result) { return OneLine(FileFailureText(result)); }

}  // namespace corvex::cli
