#include "ui/marks/radio_marks.h"

#include <QColor>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>
#include <string_view>

#include "core/charset/charset.h"
#include "ui/marks/grid_colours.h"
#include "ui/marks/text_1252.h"

namespace corvex {

namespace {

// On the classic white Base the tint is the light orange of old; on a dark
// Base the same share of the hue gives a dark orange under light text.
constexpr double kTintShare = 0.25;
constexpr double kColourStep = 0.05;
constexpr int kColourSteps = 20;  // of kColourStep, all the way

}  // namespace

RadioMarkColours RadioMarkColoursOf(const QPalette& palette) {
  const QColor hue(kRadioMarkColour);
  const GridColours cells = GridColoursOf(palette);
  RadioMarkColours colours;
  // Less of the hue while the text would not read on it; none at all in a
  // theme whose own Base and Text are that close already.
  double share = kTintShare;
  colours.tint = MixColours(cells.empty, hue, share);
  while (share > 0 && ContrastRatio(colours.tint, cells.text) < kMinTextContrast) {
    share = std::max(0.0, share - kColourStep);
    colours.tint = MixColours(cells.empty, hue, share);
  }
  // The hue itself where it stands apart from both cell shadings, else
  // moved towards the text colour, which does (on a mid-grey theme nearly
  // all the way: a dark brown under black text).
  const auto apart = [&cells](const QColor& colour) {
    return std::min(ContrastRatio(colour, cells.empty), ContrastRatio(colour, cells.filled));
  };
  colours.corner = hue;
  for (int step = 1; apart(colours.corner) < kMinMarkContrast && step <= kColourSteps; ++step) {
    colours.corner = MixColours(hue, cells.text, static_cast<double>(step) / kColourSteps);
  }
  return colours;
}

RadioMark MarkForRadio(const QString& text, WireCharset charset, std::size_t width) {
  RadioMark mark;
  if (text.isEmpty()) return mark;
  // One Windows-1252 byte per character, so byte positions are positions in
  // the text as typed.
  const RadioView view = ViewOnRadio(ToCp1252(text), charset, width);
  if (view.Same()) return mark;
  for (const ShownDifferently& difference : view.differences) {
    mark.positions.push_back(static_cast<qsizetype>(difference.position));
  }
  static_assert(std::string_view(kRadioShowsPrefix) == "A radio shows: ");
  mark.tooltip = QCoreApplication::translate("corvex::RadioMarks", "A radio shows: %1")
                     .arg(QString::fromStdString(view.shown));
  return mark;
}

void ShowRadioMark(QLineEdit* edit, WireCharset charset, std::size_t width) {
  const RadioMark mark = MarkForRadio(edit->text(), charset, width);
  if (edit->property(kRadioMarkProperty).toBool() == mark.differs() &&
      edit->toolTip() == mark.tooltip) {
    return;
  }
  edit->setProperty(kRadioMarkProperty, mark.differs());
  edit->setToolTip(mark.tooltip);
  QPalette palette = edit->parentWidget() ? edit->parentWidget()->palette() : QPalette();
  if (mark.differs()) {
    palette.setColor(QPalette::Base, RadioMarkColoursOf(palette).tint);
  }
  edit->setPalette(palette);
}

}  // namespace corvex
