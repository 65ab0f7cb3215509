#include "core/operations/transaction.h"

namespace corvex {

namespace {

void ClosePort(Ports& ports) {
  if (!ports.link.ClosePort()) ports.ui.ShowMessage(kClosePortMessage);
}

}  // namespace

void ShowBusy(Ui& ui) {
  ui.SetStatusText(kWorkingText);
  ui.SetProgressRunning(true);
  ui.SetWindowEnabled(false);
}

void ShowReady(Ui& ui) {
  ui.SetProgressRunning(false);
  ui.SetStatusText(kReadyText);
  ui.SetWindowEnabled(true);
}

std::string ProgressTick(std::string_view text) {
  if (text.size() < 25) return std::string(text) + ">";
  return kWorkingText;
}

TransactionResult RunTransaction(Ports& ports, const LinkSettings& settings,
                                 const std::function<bool()>& commands) {
  TransactionResult result;
  if (ports.link.cancel_requested()) {
    result.status = TransactionStatus::kCancelled;
    result.fault = ReplyFault::kCancelled;
    ports.ui.ReportFailure(result);
    return result;
  }
  if (!ports.link.OpenLink(settings)) {
    // An open that waited (for a station service's line) and was stopped
    // while waiting is a cancel, not a port that failed.
    const bool cancelled = ports.link.cancel_requested();
    result.status = cancelled ? TransactionStatus::kCancelled : TransactionStatus::kPortNotOpened;
    if (cancelled) result.fault = ReplyFault::kCancelled;
    result.reason = ports.link.open_error();
    if (const std::string refusal = ports.link.not_allowed(); !refusal.empty()) {
      result.status = TransactionStatus::kNotAllowed;
      result.reason = refusal;
    }
    ports.ui.ReportFailure(result);
    ClosePort(ports);
    return result;
  }
  Ui& ui = ports.ui;
  ShowBusy(ui);
  ports.link.ClearFault();
  const bool ok =
      ports.link.EnquireEncoder() && ports.link.ConnectEncoder(settings.connect_code) && commands();
  if (!ok) {
    // A cancel is no failure of the link: no link message, the edge says it.
    result.fault = ports.link.last_fault();
    result.status = result.fault == ReplyFault::kCancelled ? TransactionStatus::kCancelled
                                                           : TransactionStatus::kNoAnswer;
    if (result.status == TransactionStatus::kNoAnswer) result.reason = ports.link.line_gone();
    // A station service that refused what this program sent (a monitor's
    // write): no link failure, nothing of it went out.
    if (const std::string refusal = ports.link.not_allowed(); !refusal.empty()) {
      result.status = TransactionStatus::kNotAllowed;
      result.reason = refusal;
    }
    ui.ReportFailure(result);
  }
  ShowReady(ui);
  ClosePort(ports);
  return result;
}

}  // namespace corvex
