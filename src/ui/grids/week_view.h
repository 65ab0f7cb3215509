#pragma once
// The week at a glance, above the Schedule tab's day grids: 7 rows (Monday
// .. Sunday) of 24 hours, each hour in the colour of the page that plays
// then. An hour whose slot is not enabled is hatched, in the colour of the
// page the encoder falls back to (the page made active, else page 1). The
// hour of the PC's clock is framed, and the line under the map says what is
// on air now and what comes next. A click on an hour selects that day and
// hour in the grids. A key beside the map says what its colours, hatching
// and frame mean (week_legend.h).

#include <QWidget>
#include <optional>

#include "core/onair/on_air.h"
#include "ui/app_context.h"

class QLabel;
class QTimer;

namespace corvex {

// The colour a page is drawn in (0-based page), the same wherever it is used.
QColor PageColour(int page);

class WeekMap : public QWidget {
  Q_OBJECT

 public:
  explicit WeekMap(AppContext& context, QWidget* parent = nullptr);

  // Where an hour is drawn, and the hour at a point (nothing outside the map).
  QRect SlotRect(WeekSlot slot) const;
  std::optional<WeekSlot> SlotAt(const QPoint& point) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void slotClicked(int day, int hour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int LabelWidth() const;
  int HeadingHeight() const;

  AppContext& context_;
};

class WeekView : public QWidget {
  Q_OBJECT

 public:
  explicit WeekView(AppContext& context, QWidget* parent = nullptr);

  // The settings changed (the window's settingsChanged: the schedule, the
  // page made active) or the hour did: draws the map and the now/next line
  // again, and waits for the next hour.
  void Refresh();
  WeekMap* map() const { return map_; }

 signals:
  void slotClicked(int day, int hour);

 private:
  AppContext& context_;
  WeekMap* map_ = nullptr;
  QLabel* now_next_ = nullptr;
  QTimer* hour_timer_ = nullptr;
};

}  // namespace corvex
