#include "ui/marks/switch_marks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <map>
#include <utility>

#include "ui/marks/grid_colours.h"

namespace corvex {

namespace {

// The context of these texts for the translations.
struct SwitchMarks {
  Q_DECLARE_TR_FUNCTIONS(corvex::SwitchMarks)
};

}  // namespace

namespace {

// A small square mark beside the caption: a tick in a box for on, an
// empty box for off, a question mark for not known; drawn in `colour`.
QIcon StateMark(std::optional<bool> state, const QColor& colour) {
  constexpr int kSize = 32;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(colour);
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
      const QPointF tick[] = {{8, 16}, {14, 23}, {25, 9}};
      painter.drawPolyline(tick, 3);
    }
  }
  painter.end();
  return QIcon(pixmap);
}

// The marks drawn so far, by state and colour: a theme has a few colours.
const QIcon& CachedMark(std::optional<bool> state, const QColor& colour) {
  static std::map<std::pair<int, QRgb>, QIcon> marks;
  const int key = state ? (*state ? 1 : 0) : 2;
  auto [at, added] = marks.try_emplace({key, colour.rgba()});
  if (added) at->second = StateMark(state, colour);
  return at->second;
}

std::optional<bool> StateOfName(const QString& name) {
  if (name == QLatin1String("on")) return true;
  if (name == QLatin1String("off")) return false;
  return std::nullopt;
}

// A new theme (a palette change) draws the mark again in its colours.
class MarkFollower : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PaletteChange) {
      if (auto* button = qobject_cast<QPushButton*>(watched)) {
        ShowLiveSwitch(button, StateOfName(button->property("encoderState").toString()));
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

std::vector<QColor> SwitchMarkBackgrounds(const QPalette& palette, bool pressed) {
  // A pressed switch is drawn in the highlight colour; a released one on
  // the button colour, and a not-known one (its dashed frame drawn by the
  // style sheet) on the window behind it.
  if (pressed) return {palette.color(QPalette::Highlight)};
  return {palette.color(QPalette::Button), palette.color(QPalette::Window)};
}

QColor SwitchMarkColour(const QPalette& palette, bool pressed) {
  const std::vector<QColor> backgrounds = SwitchMarkBackgrounds(palette, pressed);
  const QColor candidates[] = {
      palette.color(pressed ? QPalette::HighlightedText : QPalette::ButtonText),
      palette.color(QPalette::WindowText), QColor(Qt::black), QColor(Qt::white)};
  // The theme's own text colour wherever it reads well; else the one that
  // reads best on every background the mark may stand on.
  QColor best;
  double best_contrast = 0;
  for (const QColor& colour : candidates) {
    double contrast = 1e9;
    for (const QColor& background : backgrounds) {
      contrast = std::min(contrast, ContrastRatio(colour, background));
    }
    if (contrast >= kMinTextContrast) return colour;
    if (contrast > best_contrast) {
      best = colour;
      best_contrast = contrast;
    }
  }
  return best;
}

QString SwitchNotKnownTip() { return SwitchMarks::tr(kSwitchNotKnownTip); }

QString SwitchStateName(std::optional<bool> state) {
  if (!state) return QStringLiteral("unknown");
  return *state ? QStringLiteral("on") : QStringLiteral("off");
}

void ShowLiveSwitch(QPushButton* button, std::optional<bool> state) {
  const bool pressed = state.value_or(false);
  if (button->isChecked() != pressed) button->setChecked(pressed);
  const QString name = SwitchStateName(state);
  const QColor colour = SwitchMarkColour(button->palette(), pressed);
  if (button->property("encoderState").toString() == name &&
      button->property("markColour").value<QColor>() == colour) {
    return;
  }
  if (!button->property("markFollowsPalette").toBool()) {
    button->installEventFilter(new MarkFollower(button));
    button->setProperty("markFollowsPalette", true);
  }
  button->setProperty("encoderState", name);
  button->setProperty("markColour", colour);
  button->setIcon(CachedMark(state, colour));
  const QString tip = !state   ? SwitchNotKnownTip()
                      : *state ? SwitchMarks::tr("The encoder confirmed: on")
                               : SwitchMarks::tr("The encoder confirmed: off");
  button->setToolTip(tip);
  button->setAccessibleDescription(tip);
  // The style sheet picks the not-known look from the property.
  button->style()->unpolish(button);
  button->style()->polish(button);
}

}  // namespace corvex
