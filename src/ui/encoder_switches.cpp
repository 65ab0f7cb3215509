/*
 * Keeps, for each live switch, the value the encoder last confirmed, and shows that state on the
 * switch's button. ConfirmedSwitches stores one optional per switch: Confirm fills it from the
 * model's values of the switches a transaction carried, and Forget clears it. Shown reports the
 * confirmed value only while the model still holds it, so an operator edit made after the
 * confirmation shows as not known. ShowLiveSwitch applies the state to the button's check, mark
 * icon, tooltip and style property.
 */
#include "ui/encoder_switches.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace corvex {

namespace {

// A small square mark beside the caption: a tick in a box for on, an
// empty box for off, a question mark for not known.
QIcon StateMark(std::optional<bool> state) {
  // A 32-pixel square; the box is inset 3 pixels on each side, which leaves 26 by 26 for a pen 3
  // pixels wide.
  constexpr int kSize = 32;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::black);
  pen.setWidth(3);
  painter.setPen(pen);
  const QRectF box(3, 3, kSize - 6, kSize - 6);
  if (!state) {
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(kSize - 6);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
  } else {
    painter.drawRect(box);
    if (*state) {
      // The tick's three points lie inside the box, in the pixmap's own coordinates.
      const QPointF tick[] = {{8, 16}, {14, 23}, {25, 9}};
      painter.drawPolyline(tick, 3);
    }
  }
  // The painter must finish before the pixmap is copied into the icon.
  painter.end();
  return QIcon(pixmap);
}

// Each icon is drawn once, on the first call, and kept in a function-local static. The first call
// must come after the application object exists, since QPixmap needs it.
const QIcon& CachedMark(std::optional<bool> state) {
  static const QIcon on = StateMark(true);
  static const QIcon off = StateMark(false);
  static const QIcon unknown = StateMark(std::nullopt);
  if (!state) return unknown;
  return *state ? on : off;
}

}  // namespace

// Matches exact names, both transaction names and step names; any other name, including a
// differently cased one, carries no switch.
SwitchSet SwitchesCarried(std::string_view name) {
  if (name == "Read Basic" || name == "Send Basic" || name == "Basic") return kAllSwitches;
  if (name == "Read Radiotext" || name == "Send Radiotext" || name == "Radiotext") {
    return kFlagBank;
  }
  return {};
}

// kRadioText, and any value the switch does not list, select radiotext_enable.
bool& SwitchValue(EncoderConfig& config, LiveSwitch which) {
  switch (which) {
    case LiveSwitch::kTrafficAnnounce:
      return config.basic.traffic_announce;
    case LiveSwitch::kClock:
      return config.clock_enable;
    case LiveSwitch::kRadioText:
      break;
  }
  return config.radiotext_enable;
}

bool SwitchValue(const EncoderConfig& config, LiveSwitch which) {
  // Reuses the mutable overload and only reads through the reference it returns.
  return SwitchValue(const_cast<EncoderConfig&>(config), which);
}

const char* LiveSwitchName(LiveSwitch which) {
  switch (which) {
    case LiveSwitch::kTrafficAnnounce:
      return "Traffic announcement";
    case LiveSwitch::kClock:
      return "Clock";
    case LiveSwitch::kRadioText:
      break;
  }
  return "Radiotext";
}

void ConfirmedSwitches::Confirm(SwitchSet carried, const EncoderConfig& config) {
  for (LiveSwitch which : kLiveSwitches) {
    // Switches that `carried` leaves out keep whatever state they had, confirmed or not.
    if (carried.Has(which)) state_[Index(which)] = SwitchValue(config, which);
  }
}

void ConfirmedSwitches::Forget(SwitchSet which) {
  for (LiveSwitch one : kLiveSwitches) {
    if (which.Has(one)) state_[Index(one)].reset();
  }
}

std::optional<bool> ConfirmedSwitches::Shown(LiveSwitch which, const EncoderConfig& config) const {
  const std::optional<bool>& confirmed = state_[Index(which)];
  // Example: confirmed on while the model now says off gives nothing (not known); confirmed on
  // while the model says on gives on.
  if (!confirmed || *confirmed != SwitchValue(config, which)) return std::nullopt;
  return confirmed;
}

QString SwitchStateName(std::optional<bool> state) {
  if (!state) return QStringLiteral("unknown");
  return *state ? QStringLiteral("on") : QStringLiteral("off");
}

void ShowLiveSwitch(QPushButton* button, std::optional<bool> state) {
  const bool pressed = state.value_or(false);
  // Set only when it differs from the current check state, so an unchanged state causes no toggled
  // signal.
  if (button->isChecked() != pressed) button->setChecked(pressed);
  const QString name = SwitchStateName(state);
  // When the property already names this state, the icon, tooltip and repolish are skipped; the
  // check state above has been applied either way.
  if (button->property("encoderState").toString() == name) return;
  button->setProperty("encoderState", name);
  button->setIcon(CachedMark(state));
  const QString tip = state ? QStringLiteral("The encoder confirmed: %1").arg(name)
                            : QString::fromLatin1(kSwitchNotKnownTip);
  button->setToolTip(tip);
  button->setAccessibleDescription(tip);
  // The style sheet picks the not-known look from the property.
  button->style()->unpolish(button);
  button->style()->polish(button);
}

}  // namespace corvex
