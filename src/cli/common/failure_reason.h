#pragma once
// Why a transaction or a settings-file operation failed, as one line, built
// from the result alone: the fleet's site lines and the feed's log use these,
// and the terminal shows the same file message in full. No Qt.

#include <string>

#include "core/results.h"
#include "core/session.h"

namespace corvex::cli {

// Short, for a line that already names its site: "port could not be opened:
// REASON", "no answer at PSN page 6: FAULT", "refused: WHY". Empty for kOk
// and kCancelled (a cancelled run says so in its own words).
std::string FailureReason(const TransactionResult& result);

// The fixed message's first line, then each line that FailureDetails adds
// (port, step, reason or fault, remedy), joined by "; ": what a log line says
// in place of the message and the lines after it.
std::string FailureSummary(const TransactionResult& result, const LinkSettings& link);

// The message of a failed settings-file operation; for a file that is no
// settings file, what is wrong with it follows the message's line end.
std::string FileFailureText(const FileResult& result);
// FileFailureText as one line.
std::string FileFailureReason(const FileResult& result);

}  // namespace corvex::cli
