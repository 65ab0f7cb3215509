#pragma once
// The checks of the Basic tab's fields as they are typed: an AF field whose
// text would go out as 0 (no frequency) says so, the locale's decimal comma
// is stored as the point the settings and the send read, and the PI field
// takes hex digits only.

#include <QLocale>
#include <QString>
#include <QValidator>

class QLineEdit;

namespace corvex {

// The AF text to store for what the operator typed: the locale's decimal
// separator, where it is not the point, becomes the point ("95,5" under a
// German locale is stored "95.5").
QString AfStoredText(const QString& typed, const QLocale& locale = QLocale());

// Why a stored AF text goes out as 0 (no frequency): outside 87.6 to 107.9
// MHz, or not a number. Empty for a frequency and for the texts that mean
// none (blank, 0, 000.0).
QString AfNotSentReason(const QString& stored);

// Marks `edit` (tint and tooltip) by AfNotSentReason of its stored text.
void ShowAfMark(QLineEdit* edit, const QLocale& locale = QLocale());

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
