// The window's transactions with the encoder: one at a time, the window
// disabled while it runs, the record of the encoder, the live switches and
// the status bar brought up to date after it.

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <utility>

#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "ui/core_texts.h"
#include "ui/window/encoder_switches.h"
#include "ui/window/main_window.h"
#include "ui/window/status_texts.h"

namespace corvex {

namespace {

// The transaction of a live switch.
AppContext::Transaction LiveSend(LiveSwitch which) {
  switch (which) {
    case LiveSwitch::kTrafficAnnounce:
      return SendTrafficAnnouncement;
    case LiveSwitch::kClock:
      return SendClockEnable;
    case LiveSwitch::kRadioText:
      break;
  }
  return SendRadioTextEnable;
}

}  // namespace

TransactionResult MainWindow::RunTransaction(const TransactionId& what,
                                             const Transaction& transaction, bool updating) {
  // The read or send that a tab announced is this transaction; any other
  // (a live switch, Make Active) confirms nothing.
  const std::optional<PendingExchange> exchange = std::exchange(pending_exchange_, std::nullopt);
  // The window takes no input while busy, but a shortcut or a queued click
  // must not start a second transaction either.
  if (busy_) return TransactionResult::Refused("busy");
  PrepareStation(what);
  // Text still being typed is its own step, not part of what a read brings.
  Checkpoint(kFieldEditStep);
  busy_ = true;
  transaction_running_ = true;
  // A cancel belongs to the transaction it was asked for in.
  cancel_requested_.store(false);
  step_.reset();
  text_notes_.clear();
  result_detail_.clear();
  cancel_button_->setEnabled(true);
  cancel_button_->show();
  cancel_shortcut_->setEnabled(true);
  const bool was_updating = updating_;
  if (updating) updating_ = true;
  TransactionResult result = transaction(ports_, session_);
  NoteTransaction(ledger_, session_, result, what);
  updating_ = was_updating;
  cancel_shortcut_->setEnabled(false);
  cancel_button_->hide();
  step_panel_->hide();
  step_panel_->Show({});
  // The switches the encoder took: those of a transaction that ended well
  // (of Read All / Send All, the last step; the steps before it were
  // confirmed as the next one started).
  if (result) {
    confirmed_.Confirm(SwitchesCarried(what), session_.config);
    if (step_) confirmed_.Confirm(SwitchesCarried(step_tab_), session_.config);
  }
  step_.reset();
  // A read that changed the settings is one step to undo (the Checkpoint
  // below).
  const bool undo_read = history_.Pending(session_.config);
  QString result_text = ResultPanelText(what, result, Now(), undo_read);
  if (!result_detail_.isEmpty()) {
    result_text += QStringLiteral(" \u00B7 ") + std::exchange(result_detail_, QString());
  }
  // A read under the RDS character set names each place where a code had no
  // Windows-1252 character: the first beside the result, all in its tooltip.
  // The station service's notices ("Radiotext entry 1 is kept by the live
  // feed") come first.
  const QStringList notes = station_notes_ + text_notes_;
  if (!notes.isEmpty()) {
    result_text += QStringLiteral(" \u2014 ") + notes.front();
    if (notes.size() > 1) result_text += tr(" (and %1 more)").arg(notes.size() - 1);
  }
  ShowResult(result_text, notes.join(QLatin1Char('\n')));
  text_notes_.clear();
  station_notes_.clear();
  // A wait in the queue that never got the line (cancelled, given up)
  // leaves no waiting text behind.
  if (!waiting_text_.isEmpty() && status_->text() == waiting_text_) {
    ShowStatusText(CoreText(kReadyText));
  }
  waiting_text_.clear();
  result_panel_->setVisible(!result_panel_->text().isEmpty());
  transaction_running_ = false;
  busy_ = false;
  // Read All and Send All are 19 transactions: the window stays disabled
  // from the first to the last instead of flickering (and repainting) 19 times.
  EnableInput(true);
  ShowModel(Section::kAll);
  const bool read = exchange && exchange->exchange == Exchange::kRead;
  if (exchange) ConfirmExchanged(*exchange, result);
  // A read that failed left the settings as they were; one that went well
  // (all of it, or Read All's steps before a failure) is one step.
  Checkpoint(!read           ? QT_TRANSLATE_NOOP("corvex::EditSteps", "change")
             : exchange->all ? QT_TRANSLATE_NOOP("corvex::EditSteps", "Read All")
                             : QT_TRANSLATE_NOOP("corvex::EditSteps", "Read"));
  AfterBusy();
  return result;
}

void MainWindow::SendLiveSwitch(LiveSwitch which, bool on) {
  bool& value = SwitchValue(session_.config, which);
  const bool before = value;
  value = on;
  if (updating_) return;
  const char* name = LiveSwitchName(which);
  const std::uint64_t exchanges_before = link_.exchanges();
  const TransactionResult result =
      RunTransaction(LiveTransaction(which, on), LiveSend(which), false);
  if (result) {
    confirmed_.Confirm(which, on);
    ShowLiveChange(LiveChangeText(name, on, Now()), {}, false);
  } else {
    // The model claims nothing the encoder did not confirm, and the switch
    // shows what it showed before ...
    value = before;
    // ... unless the switch's own frame went out and no clean answer came:
    // the encoder may have taken it, so what it has is no longer known.
    constexpr std::uint64_t kLiveSendExchanges = 3;  // link check, connect, the switch
    if (result.status == TransactionStatus::kNoAnswer &&
        link_.exchanges() - exchanges_before == kLiveSendExchanges) {
      confirmed_.Forget(SwitchSet{.ta = which == LiveSwitch::kTrafficAnnounce,
                                  .clock = which == LiveSwitch::kClock,
                                  .radiotext = which == LiveSwitch::kRadioText});
    }
  }
  ShowModel(Section::kToggles);
}

void MainWindow::CancelTransaction() {
  if (!transaction_running_) return;
  cancel_requested_.store(true);
  cancel_button_->setEnabled(false);
}

void MainWindow::EncoderRead(const EncoderConfig& encoder, const TransactionResult& result) {
  Session read = session_;
  read.config = encoder;
  NoteTransaction(ledger_, read, result, {TransactionKind::kReadAll});
}

// A step starts only once the one before it went well: the switches that one
// carried are what the encoder now has.
void MainWindow::ShowStep(const TransactionStep& step) {
  if (step_) {
    confirmed_.Confirm(SwitchesCarried(step_tab_), session_.config);
    ShowModel(Section::kToggles);
  }
  step_ = step;
  step_tab_ = session_.view.main_tab;
  step_panel_->Show(StepPanelText(step));
  step_panel_->show();
  emit stepShown(QString::fromStdString(step.operation), step.number, step.count,
                 QString::fromStdString(step.name));
}

// Collected while the read runs; shown with its result (RunTransaction).
void MainWindow::ShowTextNote(const QString& line) { text_notes_ << line; }

}  // namespace corvex
