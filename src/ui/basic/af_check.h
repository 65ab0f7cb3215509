#pragma once
// The checks of the Basic tab's fields as they are typed: an AF field whose
// text would go out as 0 (no frequency) says so, the locale's decimal comma
// is stored as the point the settings and the send read, and the PI field
// takes hex digits only.

#include <QLocale>
#include <QString>
#include <QValidator>
#include <array>
#include <string>

#include "core/config.h"

class QLineEdit;

namespace corvex {

// The AF text to store for what the operator typed: the locale's decimal
// separator, where it is not the point, becomes the point ("95,5" under a
// German locale is stored "95.5").
QString AfStoredText(const QString& typed, const QLocale& locale = QLocale());

// The text an AF field shows for its stored text: no frequency shows as
// "000.0" whichever form it is stored in, the "000.0" of start-up, Clear and
// a read, or the "0" a send leaves in a field it did not take. What is
// stored, sent and saved stays as it was.
std::string AfShownText(const std::string& stored);

// Why a stored AF text goes out as 0 (no frequency): outside 87.6 to 107.9
// MHz, or not a number. Empty for a frequency and for the texts that mean
// none (blank, 0, 000.0).
QString AfNotSentReason(const QString& stored);

// What goes out for a stored AF text between two 0.1 MHz steps: "Goes out
// as 95.4 MHz, the nearest 0.1 MHz step." for 95.35. Empty for a text that
// is a step (95.4, 95.40, 100) and for one that goes out as 0.
QString AfSentAsNote(const QString& stored);

// Marks `edit` (tint and tooltip) by AfNotSentReason of its stored text, or
// else by AfSentAsNote as a value a radio gets otherwise.
void ShowAfMark(QLineEdit* edit, const QLocale& locale = QLocale());

// The question before a send that would carry AF fields marked as going out
// as 0, naming each: "AF 1 (87.4) is outside 87.6–107.9 MHz and goes out as
// no frequency. Send anyway?". Empty when no field is so marked.
QString AfSendQuestion(const std::array<std::string, kAfFields>& stored);

// Why a PI text cannot be sent (anything but four hexadecimal digits); empty
// when it can.
QString PiNotSentReason(const QString& text);
// Marks the PI field by PiNotSentReason of its text.
void ShowPiMark(QLineEdit* edit);

// The PI field: hex digits only. Other characters already in the field (a
// file can bring them) stay until they are deleted; no new one is taken.
class PiTextValidator : public QValidator {
  Q_OBJECT

 public:
  explicit PiTextValidator(QLineEdit* edit);
  // The text the program is about to show: set before the field's text is
  // set, so that a file's characters are taken whole.
  void SetBaseline(const QString& text) { baseline_ = text; }
  State validate(QString& input, int& pos) const override;

 private:
  QString baseline_;
};

}  // namespace corvex
