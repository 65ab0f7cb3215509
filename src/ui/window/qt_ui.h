#pragma once
// The core's Ui port in the window: modal message and input boxes captioned
// "Velmora Corvex", the file dialogs for .cvx files, and the busy state and
// model notices, which it hands to the window (a Surface).
//
// Tests answer the dialogs through the hooks below instead of through real
// modal boxes, so that no timer has to click them away.

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "core/ports.h"
#include "core/session.h"

class QWidget;

namespace corvex {

class QtUi : public Ui {
  Q_DECLARE_TR_FUNCTIONS(corvex::QtUi)

 public:
  // The parts of the main window that the core drives.
  class Surface {
   public:
    virtual ~Surface() = default;
    virtual void ShowStatusText(const QString& text) = 0;
    virtual void RunProgress(bool running) = 0;
    virtual void EnableInput(bool enabled) = 0;
    virtual void ShowChange(Section section, int index) = 0;
    // A step of Read All or Send All starts.
    virtual void ShowStep(const TransactionStep& step) = 0;
    // The lines a failed transaction's message box shows under its fixed
    // message (empty: none).
    virtual QString FailureDetails(const TransactionResult& result) = 0;
    // Of those, why it failed and what helps: the box's own text under the
    // fixed message (empty: none).
    virtual QString FailureReason(const TransactionResult& result) {
      (void)result;
      return {};
    }
    // The owner of the modal boxes.
    virtual QWidget* DialogParent() = 0;
    // A place a read met a code Windows-1252 lacks (Ui::ReportTextNote).
    virtual void ShowTextNote(const QString& line) { ShowStatusText(line); }
  };

  explicit QtUi(Surface& surface) : surface_(surface) {}

  void ShowMessage(const std::string& text) override;
  // A message of the window's own, in the window's language: the same box
  // as ShowMessage's (message_sink gets it in Windows-1252).
  void ShowText(const QString& text);
  std::string InputBox(const std::string& prompt) override;
  void SetStatusText(const std::string& text) override;
  void SetProgressRunning(bool running) override;
  void SetWindowEnabled(bool enabled) override;
  std::string ChooseOpenFile() override;
  std::string ChooseSaveFile() override;
  void Changed(Section section, int index = -1) override;
  // The fixed message with the warning icon, why it failed and what helps
  // under it, and the technical lines under "Show Details".
  void ReportFailure(const TransactionResult& result) override;
  // The file's message as MessageText makes it, in the window's language.
  void ReportFileFailure(const FileResult& result) override;
  void ShowStep(const TransactionStep& step) override;
  void ReportTextNote(const std::string& line) override;

  // Hooks that replace the modal boxes (tests). Texts are as the core has
  // them: Windows-1252 for model texts, file paths in the file system's
  // encoding.
  std::function<void(const std::string& text)> message_sink;
  // The message box ShowMessage and ShowText would show, built and handed
  // over instead of shown (tests of the window's languages); before
  // message_sink.
  std::function<void(QMessageBox& box)> box_sink;
  // A failed transaction's message with its details; when not set, the
  // message alone goes to message_sink.
  std::function<void(const std::string& text, const QString& details)> failure_sink;
  // The box a failed transaction would show, built and handed over instead
  // of shown (tests); before failure_sink and message_sink.
  std::function<void(QMessageBox& box)> failure_box_sink;
  std::function<std::string(const std::string& prompt)> input_provider;
  std::function<std::string()> open_file_provider;
  std::function<std::string()> save_file_provider;
  // The wire setting, for the marks in the input box of the PS generators
  // (their text is broadcast); unset: no marks.
  std::function<WireCharset()> wire_charset;
  // The folder the file dialogs start in; unset: the documents folder.
  std::function<QString()> start_folder;

  // A question of the window's own (unsaved settings, a read over edits),
  // captioned "Velmora Corvex", with `buttons`; closing the box answers
  // Cancel. `yes_caption`, when given, is the Yes button's caption. Tests
  // answer it through question_provider, which sees the text and buttons.
  QMessageBox::StandardButton Ask(const QString& text, QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton default_button,
                                  const QString& yes_caption = {});
  std::function<QMessageBox::StandardButton(const QString& text,
                                            QMessageBox::StandardButtons buttons)>
      question_provider;

 private:
  std::string ChooseFile(bool save);
  void ShowBox(const QString& text);
  Surface& surface_;
};

// A message text as the box shows it: CR LF (or a lone CR) become line
// breaks, and one of the core's fixed texts is in the window's language
// (CoreText).
QString MessageBoxText(const std::string& text);

// A failed transaction's fixed message as its box shows it, in the
// window's language (MessageText; "Not allowed: " and the service's reason).
QString FailureText(const TransactionResult& result);

// The box of a failed transaction, not yet shown: captioned "Velmora
// Corvex", the warning icon, `text` (the fixed message, FailureText) as its text,
// `reason` (why and what helps) as its informative text and `details` (the
// technical lines) under "Show Details", OK only.
std::unique_ptr<QMessageBox> MakeFailureBox(const QString& text, const QString& reason,
                                            const QString& details, QWidget* parent);

// The box of a question of the window's own (QtUi::Ask), not yet shown:
// captioned "Velmora Corvex", `text` as plain text, `buttons` each with a
// mnemonic (the Yes button's caption `yes_caption` when given), the default
// button `default_button`.
std::unique_ptr<QMessageBox> MakeQuestionBox(const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton default_button,
                                             const QString& yes_caption, QWidget* parent);

}  // namespace corvex
