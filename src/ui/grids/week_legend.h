#pragma once
// The key to the week at a glance (week_view.h), beside the map:
// what a filled hour, a hatched hour and the framed hour mean, and the
// colour of each of the ten pages. The swatches are drawn by the same
// painting as the map's hours, so the key cannot drift from the map.

#include <QColor>
#include <QRect>
#include <QWidget>

class QPainter;

namespace corvex {

// An hour of the map: filled in the page's colour when its slot is enabled
// (the schedule plays it), else hatched in the colour of the page the
// encoder falls back to.
void PaintWeekHour(QPainter& painter, const QRect& cell, int page, bool scheduled);
// The frame around the hour of the PC's clock.
void PaintNowFrame(QPainter& painter, const QRect& cell, const QColor& colour);

class WeekLegend : public QWidget {
  Q_OBJECT

 public:
  explicit WeekLegend(QWidget* parent = nullptr);
};

}  // namespace corvex
