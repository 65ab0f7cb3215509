// The main window's side of the operator's edits: the modified mark, the
// questions before settings not saved are dropped or edits are read over,
// and Undo and Redo (the history itself is in edit_history.h).

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <utility>

#include "core/files/settings_file.h"
#include "ui/basic/af_check.h"
#include "ui/core_texts.h"
#include "ui/marks/text_1252.h"
#include "ui/recent_files.h"
#include "ui/window/main_window.h"
#include "ui/window/status_texts.h"

namespace corvex {

namespace {

// The placeholder where Qt puts the modified mark; a "[*]" of the file's
// own path is doubled so that Qt shows it as it is.
constexpr char kModifiedPlaceholder[] = "[*]";

// The first scope in which `a` and `b` differ, if any.
std::optional<SettingsScope> FirstChangedScope(const EncoderConfig& a, const EncoderConfig& b) {
  for (const SettingsScope& scope : AllSettingsScopes()) {
    if (!SameScope(a, b, scope)) return scope;
  }
  return std::nullopt;
}

// An edit step's name (the steps' names are marked for lupdate where they
// are given, in the context "corvex::EditSteps").
QString EditStepText(const std::string& name) {
  return QCoreApplication::translate("corvex::EditSteps", name.c_str());
}

}  // namespace

void MainWindow::ShowCaption() {
  QString caption = FromCoreText(CaptionText(session_));
  caption.replace(QLatin1String(kModifiedPlaceholder), QStringLiteral("[*][*]"));
  setWindowTitle(caption + QLatin1String(kModifiedPlaceholder));
}

// What changed since the last step becomes one step named `step`.
void MainWindow::Checkpoint(const std::string& step) {
  history_.Record(session_.config, step);
  ShowEditState();
}

void MainWindow::ShowEditState() {
  setWindowModified(!SameFileContent(session_.config, saved_));
  if (!undo_ || !redo_) return;
  // Text typed and not yet committed is undone as a step of its own.
  std::string undo_name = history_.UndoName();
  if (history_.Pending(session_.config)) undo_name = kFieldEditStep;
  undo_->setEnabled(!undo_name.empty());
  undo_->setText(undo_name.empty() ? tr("&Undo") : tr("&Undo %1").arg(EditStepText(undo_name)));
  const std::string redo_name =
      history_.Pending(session_.config) ? std::string() : history_.RedoName();
  redo_->setEnabled(!redo_name.empty());
  redo_->setText(redo_name.empty() ? tr("&Redo") : tr("&Redo %1").arg(EditStepText(redo_name)));
}

void MainWindow::EditCommitted(const char* step) {
  // A field that loses the focus because a transaction disables the window
  // reports here while the transaction runs: its edit is swept into a step
  // when the transaction ends.
  if (busy_) return;
  Checkpoint(step);
  NotifySettingsChanged();
}

// Each key typed: what is derived from the settings follows at once.
void MainWindow::EditTyped() {
  if (busy_) return;
  ShowEditState();
  NotifySettingsChanged();
}

void MainWindow::OpenFile(const std::string& path) {
  const LocalDateTime now = Now();
  FileResult result = FileResult::Cancelled();
  RunOperation(
      [now, &path, &result](Session& s, Ui& ui) { result = OpenSettingsFile(s, ui, now, path); },
      true);
  if (result) StartFromFile();
}

void MainWindow::OpenOtherFile(const QString& file) {
  //: Completes "Save them before %2?"
  if (busy_ || !MayDropSettings(tr("opening another file"))) return;
  const LocalDateTime now = Now();
  const std::string path = QFile::encodeName(file).toStdString();
  FileResult result = FileResult::Cancelled();
  RunOperation(
      [this, now, &path, &result](Session& s, Ui& ui) {
        result = OpenSettingsFile(s, ui, now, path);
        // As with File > Open: the file says nothing about the encoder.
        if (result) confirmed_.Forget(kAllSwitches);
      },
      true);
  if (result) StartFromFile();
}

// The settings are now those of their file (opened or saved): the file
// goes to the top of File > Open Recent.
void MainWindow::MarkSaved() {
  saved_ = session_.config;
  ShowEditState();
  if (recent_ && !session_.current_file_name.empty()) {
    recent_->Add(QFile::decodeName(QByteArray::fromStdString(session_.current_file_name)));
  }
}

// New and Open: the settings are what the file holds, and nothing before
// them can be undone.
void MainWindow::StartFromFile() {
  history_.Reset(session_.config);
  ledger_.Clear();  // Send Changes after New or Open sends every item
  MarkSaved();
}

// Before New, Open or the end of the program: settings not saved are saved,
// dropped or kept as the operator answers. True: go on.
bool MainWindow::MayDropSettings(const QString& before) {
  if (SameFileContent(session_.config, saved_)) return true;
  const QString name =
      session_.current_file_name.empty()
          ? tr("Untitled")
          : QFile::decodeName(QByteArray::fromStdString(session_.current_file_name));
  const QMessageBox::StandardButton answer =
      ui_.Ask(tr("The settings in \"%1\" have changed.\n\nSave them before %2?").arg(name, before),
              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  switch (answer) {
    case QMessageBox::Discard:
      return true;
    case QMessageBox::Save:
      return SaveFromGuard();
    default:
      return false;
  }
}

// Save, or Save As for settings without a file yet; a cancelled or failed
// save (its message shown) stops what was asked for.
bool MainWindow::SaveFromGuard() {
  FileResult result = FileResult::Cancelled();
  RunOperation([&result](Session& s, Ui& ui) { result = SaveSettings(s, ui); }, false);
  if (!result) return false;
  MarkSaved();
  return true;
}

// Before a read of `scopes`: asks when any of them holds edits neither sent
// nor saved (HoldsUnkeptEdits). True: read.
bool MainWindow::MayReadOver(const std::vector<SettingsScope>& scopes) {
  QStringList names;
  for (const SettingsScope& scope : scopes) {
    if (HoldsUnkeptEdits(session_.config, saved_, encoder_record_, scope)) {
      names << ScopeText(scope);
    }
  }
  if (names.isEmpty()) return true;
  const QString text =
      tr("Reading from the encoder replaces edits that were neither sent nor saved:\n"
         "%1\n\nRead anyway?")
          .arg(names.join(QStringLiteral(", ")));
  return ui_.Ask(text, QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
                 tr("&Read Anyway")) == QMessageBox::Yes;
}

// Before a send of the Basic tab (Send, Send All): the AF fields that go out
// as no frequency are named, and nothing is sent or changed unless the
// operator says so. True: send.
bool MainWindow::MaySendAfs() {
  const QString question = AfSendQuestion(session_.config.basic.af);
  if (question.isEmpty()) return true;
  return ui_.Ask(question, QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
                 tr("&Send Anyway")) == QMessageBox::Yes;
}

bool MainWindow::BeginExchange(Exchange exchange, SettingsScope scope) {
  if (busy_) return false;
  if (exchange == Exchange::kRead && !MayReadOver({scope})) return false;
  if (exchange == Exchange::kSend && scope.tab == MainTab::kBasic && !MaySendAfs()) return false;
  pending_exchange_ = PendingExchange{exchange, false, scope};
  return true;
}

// After a read or send that a tab or menu announced: the scopes that went
// through now hold in the encoder what the window shows. Read All and Send
// All stop at the first failure, which the result names; the steps before it
// went through. A Send All refused before it started names no step and sent
// nothing.
void MainWindow::ConfirmExchanged(const PendingExchange& exchange,
                                  const TransactionResult& result) {
  if (!exchange.all) {
    if (result) encoder_record_.Confirm(session_.config, exchange.scope);
    return;
  }
  if (!result && result.step.empty()) return;
  for (const SettingsScope& scope : AllSettingsScopes()) {
    if (!result && ScopeName(scope) == result.step) break;
    encoder_record_.Confirm(session_.config, scope);
  }
}

void MainWindow::UndoStep() {
  if (busy_) return;
  Checkpoint(kFieldEditStep);
  ShowRestored(history_.Undo(session_.config));
}

void MainWindow::RedoStep() {
  if (busy_) return;
  Checkpoint(kFieldEditStep);
  ShowRestored(history_.Redo(session_.config));
}

// Shows restored settings the way a Clear shows its own (Updating set, so an
// edit left open in a grid is dropped rather than written over them), on the
// tab, page or day where they changed. Nothing goes to the encoder.
void MainWindow::ShowRestored(std::optional<EncoderConfig> config) {
  if (!config) return;
  if (const std::optional<SettingsScope> scope = FirstChangedScope(session_.config, *config)) {
    session_.view.main_tab = scope->tab;
    if (scope->tab == MainTab::kPsn) session_.view.ps_page = scope->index;
    if (scope->tab == MainTab::kSchedule) session_.view.schedule_day = scope->index;
  }
  const bool was_updating = updating_;
  updating_ = true;
  session_.config = std::move(*config);
  ShowModel(Section::kAll);
  updating_ = was_updating;
  ShowEditState();
}

}  // namespace corvex
