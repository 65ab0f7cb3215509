#pragma once
// The Schedule tab: one grid per day (SSTabSchedule, "Monday".."Sunday",
// grdSchedule0..grdSchedule6) with the heading row and the fixed Time column;
// the page chooser cboSchedulePage laid over a Page cell on a click; a double
// click on an Enabled cell switches it; Read, Send and Clear of the selected
// day, which is session.view.schedule_day.
//
// The chooser is the Page cells' editor and takes the keys as the PS cells'
// text does (grid_keys.h): laid over the cell by one click, it leaves the
// arrows to the grid, so Down goes on to the next hour and changes nothing;
// opened on purpose (Enter, F2, a typed character, a double click, a click
// on the chooser), Up and Down step through the pages, and Enter, or Right
// on to the Enabled cell, writes the page shown, as Enter writes a PS cell;
// Esc keeps the cell's. Choosing in its open list, or typing a page's digit,
// writes at once.

#include <QPersistentModelIndex>
#include <QWidget>
#include <array>

#include "core/config.h"
#include "ui/app_context.h"
#include "ui/grids/grid_keys.h"

class QComboBox;
class QTabWidget;
class QTableView;

namespace corvex {

class GridRefresher;
class GridTableModel;
class WeekView;

class ScheduleTab : public QWidget, public ModelView {
  Q_OBJECT

 public:
  explicit ScheduleTab(AppContext& context, QWidget* parent = nullptr);

  void ShowModel(Section section, int index) override;
  // The week at a glance (weekView).
  WeekView* week_view() const { return week_; }
  // Shows `day`'s grid with the Page cell of `hour` current (a click on the
  // week view).
  void SelectSlot(int day, int hour);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The chooser shows the cell's page, over the cell; `opened` says whether
  // it takes the keys that move through the pages.
  void OpenChooser(int day, const QModelIndex& index, EditOpened opened);
  // EndEdit: when the chooser is open, its text goes into the cell it was
  // opened on (when it differs) and it closes.
  void EndEdit();
  // Hides the chooser without writing; `refocus_grid` gives the focus back to
  // the grid when the chooser had it.
  void CloseChooser(bool refocus_grid);
  void ToggleEnabled(int day, const QModelIndex& index);
  void SelectDay(int day);
  void ShowSelection();
  void ShowDay(int day);

  AppContext& context_;
  QTabWidget* days_ = nullptr;
  QComboBox* chooser_ = nullptr;
  std::array<GridTableModel*, kScheduleDays> models_{};
  std::array<QTableView*, kScheduleDays> views_{};
  GridRefresher* refresher_ = nullptr;
  WeekView* week_ = nullptr;
  QPersistentModelIndex chooser_cell_;
  int chooser_day_ = -1;
  EditOpened chooser_opened_ = EditOpened::kByClick;
};

}  // namespace corvex
