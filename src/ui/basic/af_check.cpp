/*
 * Checks and messages for the Basic tab's AF and PI fields. AfProblemOf sorts a stored AF text
 * into no problem, out of band or not a number. AfNotSentReason and AfSendQuestion turn that kind
 * into a tooltip or into a question before a send, and AfSentAsNote reports rounding to a 0.1 MHz
 * step. ShowAfMark applies both results to a field, after AfStoredText has converted the locale's
 * decimal separator to a point. PiTextValidator compares each edit against a baseline of the
 * field's last text.
 */
#include "ui/basic/af_check.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/basic/basic_codec.h"
#include "ui/marks/broadcast_marks.h"
#include "ui/marks/text_1252.h"

namespace corvex {

namespace {

// The context of these texts for the translations.
struct AfCheck {
  // Gives tr() the context "corvex::AfCheck" for the texts of these free functions.
  Q_DECLARE_TR_FUNCTIONS(corvex::AfCheck)
};

// "0", "000.0", "0.0": a number of value zero, the field's "no frequency".
bool IsZeroText(const QString& text) {
  // Only '0' and '.' may appear, with at least one zero and at most one point. "000.0" and "0"
  // pass, while "." and "0.0.0" do not.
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
  // ASCII hex only, in either case.
  return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
         (ch >= QLatin1Char('A') && ch <= QLatin1Char('F')) ||
         (ch >= QLatin1Char('a') && ch <= QLatin1Char('f'));
}

qsizetype CountNonHex(const QString& text) {
  return std::count_if(text.begin(), text.end(), [](QChar ch) { return !IsHexDigit(ch); });
}

// Why a stored AF text goes out as 0, as a kind.
enum class AfProblem : std::uint8_t { kNone, kOutOfBand, kNotANumber };

AfProblem AfProblemOf(const QString& stored) {
  const QString trimmed = stored.trimmed();
  // Blank and zero texts mean no frequency and are no problem.
  if (trimmed.isEmpty() || IsZeroText(trimmed)) return AfProblem::kNone;
  if (AfCode(ToCp1252(stored))) return AfProblem::kNone;
  bool number = false;
  (void)trimmed.toDouble(&number);  // the C locale: the stored point form
  // Once AfCode has refused the text, parsing decides the kind: "9x" fails to parse and is
  // kNotANumber, while any text that parses is kOutOfBand.
  return number ? AfProblem::kOutOfBand : AfProblem::kNotANumber;
}

// The stored text as the operator reads it: the locale's decimal separator.
QString ShownAf(const QString& stored) {
  QString shown = stored.trimmed();
  // Every point becomes the locale's separator, so "95.5" shows as "95,5" under a comma locale.
  shown.replace(QLatin1Char('.'), QLocale().decimalPoint());
  return shown;
}

// The band limits appear only in messages and are formatted in the locale. The check itself is
// AfCode's.
QString BandLow() { return QLocale().toString(87.6, 'f', 1); }
QString BandHigh() { return QLocale().toString(107.9, 'f', 1); }

// "A", "A and B", "A, B and C".
QString Enumeration(QStringList items) {
  // No items gives an empty string, and one item gives that item.
  if (items.size() < 2) return items.value(0);
  const QString last = items.takeLast();
  // ["A", "B", "C"] becomes "A, B and C".
  return AfCheck::tr("%1 and %2").arg(items.join(QStringLiteral(", ")), last);
}

}  // namespace

// Only the exact text "0" is mapped; any other stored text is shown as stored.
std::string AfShownText(const std::string& stored) { return stored == "0" ? "000.0" : stored; }

QString AfStoredText(const QString& typed, const QLocale& locale) {
  const QString decimal = locale.decimalPoint();
  // Under a point locale the typed text is stored as typed.
  if (decimal == QLatin1String(".")) return typed;
  QString stored = typed;
  // All occurrences are replaced, so "95,5" is stored as "95.5".
  stored.replace(decimal, QStringLiteral("."));
  return stored;
}

QString AfNotSentReason(const QString& stored) {
  switch (AfProblemOf(stored)) {
    case AfProblem::kNone:
      return {};
    case AfProblem::kOutOfBand:
      return AfCheck::tr(
                 "Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 "
                 "(no frequency).")
          .arg(ShownAf(stored), BandLow(), BandHigh());
    case AfProblem::kNotANumber:
      break;
  }
  // Reached only for kNotANumber. The raw stored text is quoted.
  return AfCheck::tr(
             "Not broadcast: \"%1\" is not a frequency; it goes out as 0 "
             "(no frequency).")
      .arg(stored);
}

QString AfSentAsNote(const QString& stored) {
  const std::optional<int> code = AfCode(ToCp1252(stored));
  // A text without a code goes out as 0, which AfNotSentReason reports. So for any text at most
  // one of the two messages is non-empty.
  if (!code) return {};
  const QString step = QString::fromStdString(AfText(*code));
  // Both in the C locale's point form; a step is within a rounding error
  // of itself only.
  constexpr double kSameValue = 1e-6;
  // 95.35 against its step 95.4 differs by 0.05, which gives the note. "95.40" equals 95.4 within
  // 1e-6, which gives no note.
  if (std::abs(stored.trimmed().toDouble() - step.toDouble()) < kSameValue) return {};
  return AfCheck::tr("Goes out as %1 MHz, the nearest 0.1 MHz step.").arg(ShownAf(step));
}

void ShowAfMark(QLineEdit* edit, const QLocale& locale) {
  const QString stored = AfStoredText(edit->text(), locale);
  RadioMark sent_as;
  sent_as.tooltip = AfSentAsNote(stored);
  // The whole value is what goes out otherwise.
  if (!sent_as.tooltip.isEmpty()) {
    // Every character position of the field's displayed text is marked.
    for (qsizetype i = 0; i < edit->text().size(); ++i) sent_as.positions.push_back(i);
  }
  ShowEditMarks(edit, sent_as, AfNotSentReason(stored));
}

QString AfSendQuestion(const std::array<std::string, kAfFields>& stored) {
  QStringList out_of_band;
  QStringList not_numbers;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const QString text = FromCp1252(stored[i]);
    // Fields are named from 1, so index 0 is "AF 1".
    const QString name = AfCheck::tr("AF %1").arg(i + 1);
    switch (AfProblemOf(text)) {
      case AfProblem::kNone:
        break;
      case AfProblem::kOutOfBand:
        out_of_band << QStringLiteral("%1 (%2)").arg(name, ShownAf(text));
        break;
      case AfProblem::kNotANumber:
        not_numbers << QStringLiteral("%1 (\"%2\")").arg(name, text);
        break;
    }
  }
  QStringList sentences;
  if (!out_of_band.isEmpty()) {
    const bool one = out_of_band.size() == 1;
    // With two out-of-band fields the sentence reads "AF 1 (…) and AF 3 (…) are outside … MHz and
    // go out as no frequency."
    sentences << (one ? AfCheck::tr("%1 is outside %2–%3 MHz and goes out as no frequency.")
                      : AfCheck::tr("%1 are outside %2–%3 MHz and go out as no frequency."))
                     .arg(Enumeration(out_of_band), BandLow(), BandHigh());
  }
  if (!not_numbers.isEmpty()) {
    const bool one = not_numbers.size() == 1;
    sentences << (one ? AfCheck::tr("%1 is not a frequency and goes out as no frequency.")
                      : AfCheck::tr("%1 are not frequencies and go out as no frequency."))
                     .arg(Enumeration(not_numbers));
  }
  // No marked field means no question at all.
  if (sentences.isEmpty()) return {};
  // Out-of-band fields come before non-numbers, joined by a space, and the question follows.
  return AfCheck::tr("%1 Send anyway?").arg(sentences.join(QLatin1Char(' ')));
}

QString PiNotSentReason(const QString& text) {
  if (IsValidPi(ToCp1252(text))) return {};
  return AfCheck::tr("Cannot be sent: the PI code must be four hexadecimal digits (0-9, A-F).");
}

void ShowPiMark(QLineEdit* edit) {
  // PI has no sent-as mark, only the not-sent reason.
  ShowEditMarks(edit, RadioMark{}, PiNotSentReason(edit->text()));
}

PiTextValidator::PiTextValidator(QLineEdit* edit) : QValidator(edit) {
  // The baseline follows every text change, whether typed or set by the program, so each edit is
  // judged against the text just before it.
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { baseline_ = text; });
}

QValidator::State PiTextValidator::validate(QString& input, int& /*pos*/) const {
  // An edit is refused only if it raises the count of non-hex characters. With baseline "12G4"
  // (one non-hex character), "12GX4" (two) is Invalid and "124" (none) is Acceptable.
  return CountNonHex(input) > CountNonHex(baseline_) ? Invalid : Acceptable;
}

}  // namespace corvex
