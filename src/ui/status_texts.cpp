/*
 * Builds the status bar's texts: the port panel, the current transaction step, a transaction's
 * result, and notes on changes made while connected. Times come from the LocalDateTime passed in,
 * written as two-digit fields.
 */
#include "ui/status_texts.h"

#include "core/config.h"
#include "core/link/port_address.h"
#include "serial/port_names.h"

namespace corvex {

namespace {

const QChar kSeparator(0x00B7);  // middle dot

// Pads to two digits with zeros: 7 gives "07"; a larger number keeps all its digits.
QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString ClockText(const LocalDateTime& now) {
  return TwoDigits(now.hour) + QLatin1Char(':') + TwoDigits(now.minute) + QLatin1Char(':') +
         TwoDigits(now.second);
}

// What a failed read left as it was, by the transaction's name.
QString KeptPart(const std::string& name, const ViewState& view) {
  // The page is shown from 1: ps_page 2 gives "page 3".
  if (name == "Read PSN") return QStringLiteral("page %1").arg(view.ps_page + 1);
  // The range test keeps the kDayNames index valid; an out-of-range day falls through to "tab".
  if (name == "Read Schedule" && view.schedule_day >= 0 && view.schedule_day < kScheduleDays) {
    return QString::fromLatin1(kDayNames[static_cast<std::size_t>(view.schedule_day)]);
  }
  if (name.starts_with("Read Radiotext entry ")) return QStringLiteral("entry");
  return QStringLiteral("tab");
}

}  // namespace

QString PortPanelText(const LinkSettings& link) {
  const QString port = QString::fromLocal8Bit(link.port);
  // The baud rate of a network port is set on the device server.
  if (IsNetworkPortName(link.port)) return port;
  // When PortDeviceName gives another name than the port's, it follows in brackets, before the
  // baud rate.
  const std::string device = PortDeviceName(link.port);
  QString text = port;
  if (device != link.port) text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(device));
  return text + QLatin1Char(' ') + kSeparator + QStringLiteral(" %1 baud").arg(link.baud);
}

QString StepPanelText(const TransactionStep& step) {
  // Operation "Read", number 2, count 19, name "PSN page 1" give "Read 2 of 19: PSN page 1".
  return QStringLiteral("%1 %2 of %3: %4")
      .arg(QString::fromStdString(step.operation))
      .arg(step.number)
      .arg(step.count)
      .arg(QString::fromStdString(step.name));
}

QString ResultPanelText(const std::string& name, const TransactionResult& result,
                        const ViewState& view, const LocalDateTime& now) {
  const QString what = QString::fromStdString(name);
  // Success ends with the plain time; the other outcomes end with a middle dot and the time.
  if (result.ok()) return what + QStringLiteral(" done ") + ClockText(now);
  QString text = what;
  const bool cancelled = result.status == TransactionStatus::kCancelled;
  // A named step says where it stopped. Otherwise "Read PSN" failing with ps_page 2 gives "Read
  // PSN failed, page 3 kept as it was · 14:05:09".
  if (!result.step.empty()) {
    text += cancelled ? QStringLiteral(" cancelled at ") : QStringLiteral(" stopped at ");
    text += QString::fromStdString(result.step);
  } else if (result.status == TransactionStatus::kRefused) {
    text += QStringLiteral(" refused");
  } else {
    text += cancelled ? QStringLiteral(" cancelled") : QStringLiteral(" failed");
    // A read that does not end well leaves its part of the model as it was.
    if (name.starts_with("Read "))
      text += QStringLiteral(", %1 kept as it was").arg(KeptPart(name, view));
  }
  return text + QLatin1Char(' ') + kSeparator + QLatin1Char(' ') + ClockText(now);
}

QString SwitchesNotKnownText(const char* change, const LocalDateTime& now) {
  // These notes give hours and minutes only, no seconds.
  return QStringLiteral("%1 changed: TA, clock and RadioText not known, %2:%3")
      .arg(QString::fromLatin1(change), TwoDigits(now.hour), TwoDigits(now.minute));
}

QString LiveChangeText(const char* name, bool on, const LocalDateTime& now) {
  return QStringLiteral("%1 %2, %3:%4")
      .arg(QString::fromLatin1(name), on ? QStringLiteral("on") : QStringLiteral("off"),
           TwoDigits(now.hour), TwoDigits(now.minute));
}

}  // namespace corvex
