/*
 * Builds the translated texts of the status bar's panels from core values: ports, waiting for the
 * line, the step in progress, transaction results, Send Changes counts and live switch changes.
 * Each function stands alone and returns a QString. ResultPanelText picks its phrase by the
 * result's step, status and whether the transaction is a read. For a Read All that stopped
 * part-way it appends ReadAllKeptText, which counts the scopes before the stopped step in
 * AllSettingsScopes order.
 */
#include "ui/window/status_texts.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "core/config.h"
#include "core/link/link_settings_text.h"
#include "core/link/network_names.h"
#include "serial/port_names.h"
#include "ui/core_texts.h"
#include "ui/window/edit_history.h"

namespace corvex {

namespace {

// The context of these texts for the translations.
struct StatusTexts {
  // Gives tr() the context "corvex::StatusTexts", the same context QCoreApplication::translate
  // uses below for change and switch names, so all of them are translated from one catalogue
  // context.
  Q_DECLARE_TR_FUNCTIONS(corvex::StatusTexts)
};

const QChar kSeparator(0x00B7);  // middle dot
const QChar kRangeDash(0x2013);  // en dash: "pages 1–3"

QString TwoDigitsOf(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString ClockText(const LocalDateTime& now) {
  return TwoDigitsOf(now.hour) + QLatin1Char(':') + TwoDigitsOf(now.minute) + QLatin1Char(':') +
         TwoDigitsOf(now.second);
}

// What a failed read left as it was.
QString KeptPart(const TransactionId& transaction) {
  // transaction.index is zero-based, so a page is shown one higher; a schedule index outside
  // 0..kScheduleDays-1 falls through to the generic "tab".
  switch (transaction.kind) {
    case TransactionKind::kReadPsn:
      return StatusTexts::tr("page %1").arg(transaction.index + 1);
    case TransactionKind::kReadSchedule:
      if (transaction.index < 0 || transaction.index >= kScheduleDays) break;
      return DayText(transaction.index);
    case TransactionKind::kReadRadioTextEntry:
      return StatusTexts::tr("entry");
    default:
      break;
  }
  return StatusTexts::tr("tab");
}

}  // namespace

QString ReadAllKeptText(const std::string& step, bool undo_read) {
  // The steps before `step`, in the order Read All walks them.
  int done = 0;
  // If `step` names no scope, the loop ends with done equal to the number of scopes, so every part
  // counts as read.
  for (const SettingsScope& scope : AllSettingsScopes()) {
    if (ScopeName(scope) == step) break;
    ++done;
  }
  // The counts assume the order Basic, then kPsPages PSN pages, then the days. Example: the step
  // is the fourth scope, so done is 3, pages is clamp(2, 0, kPsPages) = 2 and days is 0, giving
  // "Basic and PSN pages 1–2".
  const int pages = std::clamp(done - 1, 0, kPsPages);
  const int days = std::clamp(done - 1 - kPsPages, 0, kScheduleDays);
  QStringList parts;
  if (done >= 1) parts << StatusTexts::tr("Basic");
  // "PSN page 1", "PSN pages 1–4"; "Schedule Monday", "Schedule
  // Monday–Friday": the first pages or days of the run.
  if (pages == 1) parts << StatusTexts::tr("PSN page 1");
  if (pages > 1) parts << StatusTexts::tr("PSN pages 1%1%2").arg(kRangeDash).arg(pages);
  if (days == 1) parts << StatusTexts::tr("Schedule %1").arg(DayText(0));
  if (days > 1) {
    parts << StatusTexts::tr("Schedule %1%2%3")
                 .arg(DayText(0), QString(kRangeDash), DayText(days - 1));
  }
  if (parts.isEmpty()) return StatusTexts::tr("nothing read, all kept as it was");
  // The last part is joined with "and", the others with commas: three parts give "Basic, PSN pages
  // 1–4 and Schedule Monday".
  QString read = parts.takeLast();
  if (!parts.isEmpty()) {
    read = StatusTexts::tr("%1 and %2").arg(parts.join(QStringLiteral(", ")), read);
  }
  QString text = StatusTexts::tr("%1 read, the rest kept as it was").arg(read);
  if (undo_read) text += StatusTexts::tr(" (Edit \u2192 Undo Read All goes back)");
  return text;
}

QString PortPanelText(const LinkSettings& link) {
  // A TCP port shows its address alone, with no device and no baud rate.
  const QString port = QString::fromLocal8Bit(PortAddressText(link.port));
  // The baud rate of a network port is set on the device server.
  if (link.port.kind == PortKind::kTcp) return port;
  const std::string device = PortDeviceName(link.port.serial);
  QString text = port;
  // The device name is added in parentheses only when it differs from the configured serial name.
  if (device != link.port.serial)
    text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(device));
  return text + QLatin1Char(' ') + kSeparator + StatusTexts::tr(" %1 baud").arg(link.baud);
}

QString StationPortPanelText(const PortAddress& port, const std::string& line, int baud,
                             StationClientRole role) {
  QString text = QString::fromLocal8Bit(PortAddressText(port));
  // Only the operator and monitor roles get a suffix; kLocal adds nothing.
  if (role == StationClientRole::kOperator) text += StatusTexts::tr(" (operator token)");
  if (role == StationClientRole::kMonitor) text += StatusTexts::tr(" (monitor token)");
  // An empty line means the service's line is not known, so only the port and role are shown.
  if (line.empty()) return text;
  text += QStringLiteral(" \u2192 ") + QString::fromLocal8Bit(line);
  if (IsNetworkPortName(line)) return text;
  return text + StatusTexts::tr(", %1 baud").arg(baud);
}

QString WaitingText(const std::string& holder, int ahead) {
  return StatusTexts::tr("Waiting for the line: %1 is sending (%2 ahead)")
      .arg(QString::fromStdString(holder))
      .arg(ahead);
}

QString StepPanelText(const TransactionStep& step) {
  return StatusTexts::tr("%1 %2 of %3: %4")
      .arg(OperationText(step.operation))
      .arg(step.number)
      .arg(step.count)
      .arg(StepNameText(step.name));
}

QString ResultPanelText(const TransactionId& transaction, const TransactionResult& result,
                        const LocalDateTime& now, bool undo_read) {
  const QString what = TransactionCaption(transaction);
  if (result.ok()) return StatusTexts::tr("%1 done %2").arg(what, ClockText(now));
  QString text;
  const bool cancelled = result.status == TransactionStatus::kCancelled;
  // The step is checked before the status, so a refusal that names a step reads "stopped at", not
  // "refused".
  if (!result.step.empty()) {
    const QString step = StepNameText(result.step);
    text = cancelled ? StatusTexts::tr("%1 cancelled at %2").arg(what, step)
                     : StatusTexts::tr("%1 stopped at %2").arg(what, step);
    // The steps before it keep what they read.
    if (transaction.kind == TransactionKind::kReadAll) {
      text += QLatin1Char(' ') + kSeparator + QLatin1Char(' ') +
              ReadAllKeptText(result.step, undo_read);
    }
  } else if (result.status == TransactionStatus::kRefused) {
    text = StatusTexts::tr("%1 refused").arg(what);
  } else if (!IsRead(transaction.kind)) {
    text = cancelled ? StatusTexts::tr("%1 cancelled").arg(what)
                     : StatusTexts::tr("%1 failed").arg(what);
  } else {
    // A read that does not end well leaves its part of the model as it was.
    text = cancelled
               ? StatusTexts::tr("%1 cancelled, %2 kept as it was").arg(what, KeptPart(transaction))
               : StatusTexts::tr("%1 failed, %2 kept as it was").arg(what, KeptPart(transaction));
  }
  // Every failure text ends with the separator and the full clock time; a success puts the time
  // right after "done".
  return text + QLatin1Char(' ') + kSeparator + QLatin1Char(' ') + ClockText(now);
}

QString ChangesSentText(std::size_t sent, std::size_t items) {
  // items picks the plural form through %n and sent fills %1: sent 1 and items 790 give "1 of 790
  // items sent (TA aside)".
  return StatusTexts::tr("%1 of %n items sent (TA aside)", nullptr, static_cast<int>(items))
      .arg(sent);
}

QString SendEverythingQuestion(std::size_t items) {
  return StatusTexts::tr(
      "Nothing is known about what the encoder holds: Send Changes will send all %n items "
      "(TA aside). Send them?",
      nullptr, static_cast<int>(items));
}

QString SwitchesNotKnownText(const char* change, const LocalDateTime& now) {
  // Only hour and minute are shown. The change name is a marker from the header and is translated
  // here at run time under the same context.
  return StatusTexts::tr("%1 changed: TA, clock and RadioText not known, %2:%3")
      .arg(QCoreApplication::translate("corvex::StatusTexts", change), TwoDigitsOf(now.hour),
           TwoDigitsOf(now.minute));
}

QString SwitchesNotKnownTip() {
  return StatusTexts::tr(
      "Another port, baud rate or character set may reach another encoder: a read or send that "
      "carries the switches shows them again");
}

QString LiveChangeText(const char* name, bool on, const LocalDateTime& now) {
  // Picks the on or off phrase first, then fills in the translated switch name and the
  // hour:minute.
  return (on ? StatusTexts::tr("%1 on, %2:%3") : StatusTexts::tr("%1 off, %2:%3"))
      .arg(QCoreApplication::translate("corvex::StatusTexts", name), TwoDigitsOf(now.hour),
           TwoDigitsOf(now.minute));
}

}  // namespace corvex
