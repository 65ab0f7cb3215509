/*
 * Shows the busy and ready states and the link error, and runs one encoder transaction: open,
 * busy, enquiry, connect, the caller's commands, then ready and close.
 */
#include "core/link/transaction.h"

namespace corvex {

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
  // "Working " (8 characters) gains one ">" per tick up to 25 characters; the next tick resets it.
  if (text.size() < 25) return std::string(text) + ">";
  return kWorkingText;
}

void ShowLinkError(Ui& ui) { ui.ShowMessage(kLinkErrorMessage); }

bool RunTransaction(EncoderLink& link, const LinkSettings& settings,
                    const std::function<bool()>& commands) {
  if (!link.OpenLink(settings)) {
    link.CloseLink();
    return false;
  }
  Ui& ui = link.ui();
  ShowBusy(ui);
  // && short-circuits, so the commands run only after enquiry and connect succeed.
  const bool ok =
      link.EnquireEncoder() && link.ConnectEncoder(settings.connect_code) && commands();
  if (!ok) ShowLinkError(ui);
  ShowReady(ui);
  link.CloseLink();
  return ok;
}

}  // namespace corvex
