#include "ui/window/status_texts.h"

#include <QStringList>
#include <algorithm>

#include "core/config.h"
#include "core/link/link_settings_text.h"
#include "core/link/network_names.h"
#include "serial/port_names.h"
#include "ui/window/edit_history.h"

namespace corvex {

namespace {

const QChar kSeparator(0x00B7);  // middle dot
const QChar kRangeDash(0x2013);  // en dash: "pages 1–3"

QString TwoDigitsOf(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString ClockText(const LocalDateTime& now) {
  return TwoDigitsOf(now.hour) + QLatin1Char(':') + TwoDigitsOf(now.minute) + QLatin1Char(':') +
         TwoDigitsOf(now.second);
}

// What a failed read left as it was.
QString KeptPart(const TransactionId& transaction) {
  switch (transaction.kind) {
    case TransactionKind::kReadPsn:
      return QStringLiteral("page %1").arg(transaction.index + 1);
    case TransactionKind::kReadSchedule:
      if (transaction.index < 0 || transaction.index >= kScheduleDays) break;
      return QString::fromLatin1(kDayNames[static_cast<std::size_t>(transaction.index)]);
    case TransactionKind::kReadRadioTextEntry:
      return QStringLiteral("entry");
    default:
      break;
  }
  return QStringLiteral("tab");
}

// "PSN page 1", "PSN pages 1–4"; "Schedule Monday", "Schedule Monday–Friday":
// the first `count` of a run of pages or days.
QString RunText(const QString& one, const QString& many, const QString& first, const QString& last,
                int count) {
  if (count == 1) return one + QLatin1Char(' ') + first;
  return many + QLatin1Char(' ') + first + kRangeDash + last;
}

}  // namespace

QString ReadAllKeptText(const std::string& step, bool undo_read) {
  // The steps before `step`, in the order Read All walks them.
  int done = 0;
  for (const SettingsScope& scope : AllSettingsScopes()) {
    if (ScopeName(scope) == step) break;
    ++done;
  }
  const int pages = std::clamp(done - 1, 0, kPsPages);
  const int days = std::clamp(done - 1 - kPsPages, 0, kScheduleDays);
  QStringList parts;
  if (done >= 1) parts << QStringLiteral("Basic");
  if (pages > 0) {
    parts << RunText(QStringLiteral("PSN page"), QStringLiteral("PSN pages"), QStringLiteral("1"),
                     QString::number(pages), pages);
  }
  if (days > 0) {
    parts << RunText(QStringLiteral("Schedule"), QStringLiteral("Schedule"),
                     QString::fromLatin1(kDayNames[0]),
                     QString::fromLatin1(kDayNames[static_cast<std::size_t>(days - 1)]), days);
  }
  if (parts.isEmpty()) return QStringLiteral("nothing read, all kept as it was");
  QString read = parts.takeLast();
  if (!parts.isEmpty()) read = parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + read;
  QString text = read + QStringLiteral(" read, the rest kept as it was");
  if (undo_read) text += QStringLiteral(" (Edit \u2192 Undo Read All goes back)");
  return text;
}

QString PortPanelText(const LinkSettings& link) {
  const QString port = QString::fromLocal8Bit(PortAddressText(link.port));
  // The baud rate of a network port is set on the device server.
  if (link.port.kind == PortKind::kTcp) return port;
  const std::string device = PortDeviceName(link.port.serial);
  QString text = port;
  if (device != link.port.serial)
    text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(device));
  return text + QLatin1Char(' ') + kSeparator + QStringLiteral(" %1 baud").arg(link.baud);
}

QString StationPortPanelText(const PortAddress& port, const std::string& line, int baud,
                             StationClientRole role) {
  QString text = QString::fromLocal8Bit(PortAddressText(port));
  if (role == StationClientRole::kOperator) text += QStringLiteral(" (operator token)");
  if (role == StationClientRole::kMonitor) text += QStringLiteral(" (monitor token)");
  if (line.empty()) return text;
  text += QStringLiteral(" \u2192 ") + QString::fromLocal8Bit(line);
  if (IsNetworkPortName(line)) return text;
  return text + QStringLiteral(", %1 baud").arg(baud);
}

QString WaitingText(const std::string& holder, int ahead) {
  return QStringLiteral("Waiting for the line: %1 is sending (%2 ahead)")
      .arg(QString::fromStdString(holder))
      .arg(ahead);
}

QString StepPanelText(const TransactionStep& step) {
  return QStringLiteral("%1 %2 of %3: %4")
      .arg(QString::fromStdString(step.operation))
      .arg(step.number)
      .arg(step.count)
      .arg(QString::fromStdString(step.name));
}

QString ResultPanelText(const TransactionId& transaction, const TransactionResult& result,
                        const LocalDateTime& now, bool undo_read) {
  const QString what = QString::fromStdString(Caption(transaction));
  if (result.ok()) return what + QStringLiteral(" done ") + ClockText(now);
  QString text = what;
  const bool cancelled = result.status == TransactionStatus::kCancelled;
  if (!result.step.empty()) {
    text += cancelled ? QStringLiteral(" cancelled at ") : QStringLiteral(" stopped at ");
    text += QString::fromStdString(result.step);
    // The steps before it keep what they read.
    if (transaction.kind == TransactionKind::kReadAll) {
      text += QLatin1Char(' ') + kSeparator + QLatin1Char(' ') +
              ReadAllKeptText(result.step, undo_read);
    }
  } else if (result.status == TransactionStatus::kRefused) {
    text += QStringLiteral(" refused");
  } else {
    text += cancelled ? QStringLiteral(" cancelled") : QStringLiteral(" failed");
    // A read that does not end well leaves its part of the model as it was.
    if (IsRead(transaction.kind))
      text += QStringLiteral(", %1 kept as it was").arg(KeptPart(transaction));
  }
  return text + QLatin1Char(' ') + kSeparator + QLatin1Char(' ') + ClockText(now);
}

QString ChangesSentText(std::size_t sent, std::size_t items) {
  return QStringLiteral("%1 of %2 items sent (TA aside)").arg(sent).arg(items);
}

QString SendEverythingQuestion(std::size_t items) {
  return QStringLiteral(
             "Nothing is known about what the encoder holds: Send Changes will send all %1 items "
             "(TA aside). Send them?")
      .arg(items);
}

QString SwitchesNotKnownText(const char* change, const LocalDateTime& now) {
  return QStringLiteral("%1 changed: TA, clock and RadioText not known, %2:%3")
      .arg(QString::fromLatin1(change), TwoDigitsOf(now.hour), TwoDigitsOf(now.minute));
}

QString LiveChangeText(const char* name, bool on, const LocalDateTime& now) {
  return QStringLiteral("%1 %2, %3:%4")
      .arg(QString::fromLatin1(name), on ? QStringLiteral("on") : QStringLiteral("off"),
           TwoDigitsOf(now.hour), TwoDigitsOf(now.minute));
}

}  // namespace corvex
