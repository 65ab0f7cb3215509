#include "ui/window/qt_ui.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>

#include "core/config.h"
#include "core/files/settings_file.h"
#include "core/limits.h"
#include "ui/button_mnemonics.h"
#include "ui/core_texts.h"
#include "ui/marks/radio_marks.h"
#include "ui/marks/text_1252.h"
#include "ui/text_input_dialog.h"

namespace corvex {

QString MessageBoxText(const std::string& text) { return CoreText(text); }

void QtUi::ShowMessage(const std::string& text) {
  if (message_sink && !box_sink) {
    message_sink(text);
    return;
  }
  ShowBox(MessageBoxText(text));
}

void QtUi::ShowText(const QString& text) {
  if (message_sink && !box_sink) {
    message_sink(ToCp1252(text));
    return;
  }
  ShowBox(text);
}

void QtUi::ReportFileFailure(const FileResult& result) {
  const std::string text = MessageText(result);
  if (text.empty()) return;
  if (message_sink && !box_sink) {
    message_sink(text);
    return;
  }
  // The path as the file system names it, the reason as the core gives it.
  const QString path = FromCoreText(result.path);
  const QString reason =
      result.status == FileStatus::kNotSettingsFile ? QString() : CoreText(result.reason);
  ShowBox(result.status == FileStatus::kCannotWrite
              ? tr("Error saving file %1\n%2").arg(path, reason)
              : tr("Error opening file %1\n%2").arg(path, reason));
}

// The fixed message of a failed transaction as the box shows it: the
// service's refusal keeps its reason as the service gave it.
QString FailureText(const TransactionResult& result) {
  if (result.status == TransactionStatus::kNotAllowed) {
    return QtUi::tr("Not allowed: %1").arg(MessageBoxText(result.reason));
  }
  return MessageBoxText(MessageText(result));
}

std::unique_ptr<QMessageBox> MakeFailureBox(const QString& text, const QString& reason,
                                            const QString& details, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QString::fromLatin1(kAppTitle),
                                           text, QMessageBox::Ok, parent);
  box->setObjectName(QStringLiteral("MessageBox"));
  box->setTextFormat(Qt::PlainText);
  if (!reason.isEmpty()) box->setInformativeText(reason);
  if (!details.isEmpty()) box->setDetailedText(details);
  return box;
}

void QtUi::ReportFailure(const TransactionResult& result) {
  const std::string text = MessageText(result);
  if (text.empty()) return;
  const QString details = surface_.FailureDetails(result);
  if (failure_box_sink) {
    const std::unique_ptr<QMessageBox> box = MakeFailureBox(
        FailureText(result), surface_.FailureReason(result), details, surface_.DialogParent());
    failure_box_sink(*box);
  } else if (failure_sink) {
    failure_sink(text, details);
  } else if (message_sink) {
    message_sink(text);
  } else {
    MakeFailureBox(FailureText(result), surface_.FailureReason(result), details,
                   surface_.DialogParent())
        ->exec();
  }
}

void QtUi::ShowStep(const TransactionStep& step) { surface_.ShowStep(step); }

// The program's other messages: the text alone, OK only.
void QtUi::ShowBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kAppTitle), text, QMessageBox::Ok,
                  surface_.DialogParent());
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setTextFormat(Qt::PlainText);
  if (box_sink) {
    box_sink(box);
    return;
  }
  box.exec();
}

// The only input box of the program is the PS generators': it holds the
// text the generators take at most, and refuses a longer one while keeping
// it (TextInputDialog), where the generator would throw it away.
std::string QtUi::InputBox(const std::string& prompt) {
  if (input_provider) return input_provider(prompt);
  TextInputDialog dialog(MessageBoxText(prompt), kPsTextMaxLength, surface_.DialogParent());
  dialog.set_refusal_sink([this](const std::string& text) { ShowMessage(text); });
  // The generators spread the text over the page's segments: what a radio
  // shows of it is marked as it is typed, as in the cells.
  dialog.MarkForRadio(wire_charset);
  if (dialog.exec() != QDialog::Accepted) return {};
  return ToCp1252(dialog.text());
}

std::unique_ptr<QMessageBox> MakeQuestionBox(const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton default_button,
                                             const QString& yes_caption, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QString::fromLatin1(kAppTitle),
                                           text, buttons, parent);
  box->setObjectName(QStringLiteral("QuestionBox"));
  box->setTextFormat(Qt::PlainText);
  box->setDefaultButton(default_button);
  if (!yes_caption.isEmpty()) {
    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->setText(yes_caption);
  }
  MarkStandardButtons(*box);
  return box;
}

QMessageBox::StandardButton QtUi::Ask(const QString& text, QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton default_button,
                                      const QString& yes_caption) {
  if (question_provider) return question_provider(text, buttons);
  const std::unique_ptr<QMessageBox> box =
      MakeQuestionBox(text, buttons, default_button, yes_caption, surface_.DialogParent());
  const int answer = box->exec();
  // Esc or the close box: the box gives its escape button, which is Cancel
  // where there is one; anything unknown keeps everything as it was.
  if (!(buttons & QMessageBox::StandardButton(answer))) return QMessageBox::Cancel;
  return QMessageBox::StandardButton(answer);
}

void QtUi::SetStatusText(const std::string& text) {
  surface_.ShowStatusText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

void QtUi::SetProgressRunning(bool running) { surface_.RunProgress(running); }

void QtUi::SetWindowEnabled(bool enabled) { surface_.EnableInput(enabled); }

std::string QtUi::ChooseOpenFile() {
  if (open_file_provider) return open_file_provider();
  return ChooseFile(false);
}

std::string QtUi::ChooseSaveFile() {
  if (save_file_provider) return save_file_provider();
  return ChooseFile(true);
}

void QtUi::Changed(Section section, int index) { surface_.ShowChange(section, index); }

// A fresh dialog each time, so the name field is always empty. It starts in
// the folder of the last file opened or saved, else in the operator's
// documents folder: the program's own folder is not writable on an
// installed system.
std::string QtUi::ChooseFile(bool save) {
  QFileDialog dialog(surface_.DialogParent(), save ? tr("Save As") : tr("Open"));
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(CoreText(kFileFilter));
  dialog.setDefaultSuffix(QString::fromLatin1(kFileSuffix));
  dialog.setDirectory(start_folder
                          ? start_folder()
                          : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void QtUi::ReportTextNote(const std::string& line) {
  surface_.ShowTextNote(QString::fromStdString(line));
}

}  // namespace corvex
