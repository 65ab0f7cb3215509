#include "ui/basic/af_check.h"

#include <QLineEdit>
#include <algorithm>

#include "core/basic/basic_codec.h"
#include "ui/broadcast_marks.h"
#include "ui/text_1252.h"

namespace corvex {

namespace {

// "0", "000.0", "0.0": a number of value zero, the field's "no frequency".
bool IsZeroText(const QString& text) {
  bool digit = false;
  int points = 0;
  for (const QChar ch : text) {
    if (ch == QLatin1Char('0')) {
      digit = true;
    } else if (ch == QLatin1Char('.')) {
      ++points;
    } else {
      return false;
    }
  }
  return digit && points <= 1;
}

bool IsHexDigit(QChar ch) {
  return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
         (ch >= QLatin1Char('A') && ch <= QLatin1Char('F')) ||
         (ch >= QLatin1Char('a') && ch <= QLatin1Char('f'));
}

qsizetype CountNonHex(const QString& text) {
  return std::count_if(text.begin(), text.end(), [](QChar ch) { return !IsHexDigit(ch); });
}

}  // namespace

QString AfStoredText(const QString& typed, const QLocale& locale) {
  const QString decimal = locale.decimalPoint();
  if (decimal == QLatin1String(".")) return typed;
  QString stored = typed;
  stored.replace(decimal, QStringLiteral("."));
  return stored;
}

QString AfNotSentReason(const QString& stored) {
  const QString trimmed = stored.trimmed();
  if (trimmed.isEmpty() || IsZeroText(trimmed)) return {};
  if (AfCode(ToCp1252(stored))) return {};
  bool number = false;
  (void)trimmed.toDouble(&number);  // the C locale: the stored point form
  if (number) {
    QString shown = trimmed;
    shown.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return QStringLiteral(
               "Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 "
               "(no frequency).")
        .arg(shown, QLocale().toString(87.6, 'f', 1), QLocale().toString(107.9, 'f', 1));
  }
  return QStringLiteral(
             "Not broadcast: \"%1\" is not a frequency; it goes out as 0 "
             "(no frequency).")
      .arg(stored);
}

void ShowAfMark(QLineEdit* edit, const QLocale& locale) {
  ShowEditMarks(edit, RadioMark{}, AfNotSentReason(AfStoredText(edit->text(), locale)));
}

PiTextValidator::PiTextValidator(QLineEdit* edit) : QValidator(edit) {
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { baseline_ = text; });
}

QValidator::State PiTextValidator::validate(QString& input, int& /*pos*/) const {
  return CountNonHex(input) > CountNonHex(baseline_) ? Invalid : Acceptable;
}

}  // namespace corvex
