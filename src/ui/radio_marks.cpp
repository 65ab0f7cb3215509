/*
 * Turns the core's ViewOnRadio finding for a typed text into positions and a tooltip, and puts
 * that mark on a line edit as a tint and a tooltip.
 */
#include "ui/radio_marks.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>

#include "core/charset/charset.h"
#include "ui/text_1252.h"

namespace corvex {

RadioMark MarkForRadio(const QString& text, WireCharset charset, std::size_t width) {
  RadioMark mark;
  // Empty text gives an empty mark without asking the core.
  if (text.isEmpty()) return mark;
  // One Windows-1252 byte per character, so byte positions are positions in
  // the text as typed.
  const RadioView view = ViewOnRadio(ToCp1252(text), charset, width);
  if (view.Same()) return mark;
  for (const ShownDifferently& difference : view.differences) {
    mark.positions.push_back(static_cast<qsizetype>(difference.position));
  }
  mark.tooltip = QString::fromUtf8(kRadioShowsPrefix) + QString::fromStdString(view.shown);
  return mark;
}

void ShowRadioMark(QLineEdit* edit, WireCharset charset, std::size_t width) {
  const RadioMark mark = MarkForRadio(edit->text(), charset, width);
  // An unchanged mark returns early, so typing does not reset the palette and tooltip on every
  // key.
  if (edit->property(kRadioMarkProperty).toBool() == mark.differs() &&
      edit->toolTip() == mark.tooltip) {
    return;
  }
  edit->setProperty(kRadioMarkProperty, mark.differs());
  edit->setToolTip(mark.tooltip);
  // Starting from the parent's palette means clearing the mark restores the inherited colours.
  QPalette palette = edit->parentWidget() ? edit->parentWidget()->palette() : QPalette();
  if (mark.differs()) {
    // lighter(185) turns the orange-red into a pale background.
    palette.setColor(QPalette::Base, QColor(kRadioMarkColour).lighter(185));
  }
  edit->setPalette(palette);
}

}  // namespace corvex
