/*
 * Builds the key shown beside the week map and defines the painters for an hour cell and for the
 * frame that marks the current hour. Each key entry is a small pixmap painted by a callback inside
 * a label that carries a tooltip. The entry's caption copies that tooltip. The page colours come
 * from PageColour, declared in the week view header.
 */
#include "ui/grids/week_legend.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <functional>

#include "core/config.h"
#include "ui/grids/week_view.h"

namespace corvex {

namespace {

// A swatch the size of one of the map's hours at its usual width.
constexpr QSize kSwatch{18, 14};
// The page swatches fill rows of this many: page index 7 goes to row 7/5 = 1 and column 1 + 7%5 =
// 3, because column 0 holds the "pages" caption.
constexpr int kPagesPerRow = 5;

QLabel* Swatch(QWidget* parent, const std::function<void(QPainter&, const QRect&)>& paint,
               const QString& tip) {
  // The pixmap is sized in device pixels but painted in logical ones, so a ratio of 2 gives 36x28
  // pixels drawn as an 18x14 swatch and it stays sharp.
  const qreal ratio = parent->devicePixelRatioF();
  QPixmap pixmap(kSwatch * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // The rectangle ends one pixel short on the right and bottom, so an outline drawn on it stays
  // inside the pixmap.
  paint(painter, QRect(QPoint(0, 0), kSwatch).adjusted(0, 0, -1, -1));
  painter.end();
  auto* label = new QLabel(parent);
  label->setPixmap(pixmap);
  label->setToolTip(tip);
  return label;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

void PaintWeekHour(QPainter& painter, const QRect& cell, int page, bool scheduled) {
  const QColor colour = PageColour(page);
  // Hours that are not enabled get a lighter fill with a darker diagonal hatch, so they stay apart
  // from scheduled hours of the same page colour.
  if (scheduled) {
    painter.fillRect(cell, colour);
  } else {
    painter.fillRect(cell, colour.lighter(140));
    painter.fillRect(cell, QBrush(colour.darker(150), Qt::BDiagPattern));
  }
}

void PaintNowFrame(QPainter& painter, const QRect& cell, const QColor& colour) {
  // Saving and restoring keeps this pen and empty brush from changing what the caller paints
  // afterwards.
  painter.save();
  painter.setPen(QPen(colour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(cell);
  painter.restore();
}

WeekLegend::WeekLegend(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("weekLegend"));
  // Beside the map rather than under it: the day's grid keeps its height.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setVerticalSpacing(2);
  int row = 0;
  const auto add = [layout, &row](QWidget* swatch, QLabel* caption) {
    layout->addWidget(swatch, row, 0);
    layout->addWidget(caption, row, 1, 1, kPagesPerRow);
    // Hovering the caption shows the same tip as its swatch.
    caption->setToolTip(swatch->toolTip());
    ++row;
  };
  add(Swatch(
          this, [](QPainter& p, const QRect& r) { PaintWeekHour(p, r, 0, true); },
          tr("The slot is enabled: the schedule plays its page")),
      Caption(this, "lblLegendScheduled", tr("scheduled")));
  add(Swatch(
          this, [](QPainter& p, const QRect& r) { PaintWeekHour(p, r, 0, false); },
          tr("The slot is not enabled: the page made active plays, else page 1")),
      Caption(this, "lblLegendNotEnabled", tr("not enabled: fallback page")));
  // The frame takes the window's text colour, so it shows against both light and dark palettes.
  const QColor frame = palette().color(QPalette::WindowText);
  add(Swatch(
          this,
          [frame](QPainter& p, const QRect& r) {
            // The extra inset keeps the 2-pixel pen inside the pixmap.
            PaintNowFrame(p, r.adjusted(1, 1, -1, -1), frame);
          },
          tr("The hour of the PC's clock")),
      Caption(this, "lblLegendNow", tr("now")));
  // The pages' colours, five to a row, numbered.
  auto* pages = new QGridLayout;
  pages->setSpacing(2);
  pages->addWidget(Caption(this, "lblLegendPages", tr("pages")), 0, 0);
  for (int page = 0; page < kPsPages; ++page) {
    // Page indices start at 0, but the number drawn and named in the tip starts at 1.
    const QString number = QString::number(page + 1);
    pages->addWidget(Swatch(
                         this,
                         [page, number](QPainter& p, const QRect& r) {
                           PaintWeekHour(p, r, page, true);
                           p.setPen(Qt::black);
                           QFont font = p.font();
                           // The digit's size follows the swatch: a 14-pixel swatch gives a
                           // rectangle 13 high, so the digit is 10 pixels.
                           font.setPixelSize(r.height() - 3);
                           p.setFont(font);
                           p.drawText(r, Qt::AlignCenter, number);
                         },
                         tr("Page %1").arg(number)),
                     page / kPagesPerRow, 1 + page % kPagesPerRow);
  }
  layout->addLayout(pages, row, 0, 1, 1 + kPagesPerRow);
  // The stretch on the row below the page swatches pushes every entry to the top.
  layout->setRowStretch(row + 1, 1);
}

}  // namespace corvex
