/*
 * Gives a line edit its not-broadcast and radio marks in one pass: a joined tooltip, one property
 * per mark, and a Base tint on a palette copied from the parent. When neither mark nor tooltip has
 * changed it returns before touching the palette.
 */
#include "ui/marks/broadcast_marks.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>

#include "ui/marks/grid_colours.h"

namespace corvex {

void ShowEditMarks(QLineEdit* edit, const RadioMark& radio, const QString& not_broadcast) {
  QStringList lines;
  if (!not_broadcast.isEmpty()) lines << not_broadcast;
  if (radio.differs()) lines << radio.tooltip;
  const QString tooltip = lines.join(QLatin1Char('\n'));
  const bool unused = !not_broadcast.isEmpty();
  if (edit->property(kRadioMarkProperty).toBool() == radio.differs() &&
      edit->property(kNotBroadcastProperty).toBool() == unused && edit->toolTip() == tooltip) {
    return;
  }
  edit->setProperty(kRadioMarkProperty, radio.differs());
  edit->setProperty(kNotBroadcastProperty, unused);
  edit->setToolTip(tooltip);
  // Starting from the parent's palette means a cleared mark falls back to the theme's own Base
  // instead of keeping an old tint.
  QPalette palette = edit->parentWidget() ? edit->parentWidget()->palette() : QPalette();
  // The not-broadcast tint takes precedence, so a field with both marks shows only that one.
  if (unused) {
    // Mixed into the theme's own Base, so that the text stays readable on a
    // dark theme as on a light one.
    palette.setColor(QPalette::Base,
                     MixColours(palette.color(QPalette::Base), QColor(kNotBroadcastColour), 0.3));
  } else if (radio.differs()) {
    palette.setColor(QPalette::Base, RadioMarkColoursOf(palette).tint);
  }
  edit->setPalette(palette);
}

}  // namespace corvex
