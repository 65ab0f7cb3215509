#pragma once
// What the three grid tabs share: the look of a grid view, and the pacing of
// program changes so that a read that reports every value as it arrives
// shows them promptly without redrawing once per exchange.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QTableView;
class QWidget;

namespace corvex {

class GridTableModel;

// A table view over `model`: the model's row 0 is the heading row, so Qt's
// own headers are hidden; no selection highlight, so the cell shading stays
// visible; the current cell shows as a focus frame.
QTableView* MakeGridView(const QString& object_name, GridTableModel* model, QWidget* parent);

// Paces what the program changes while a transaction runs: changed grids and
// the tab, page or day to select are shown together at most once per interval,
// and at once on Flush. A Read All at full line speed selects twenty tabs and
// writes a thousand cells in a fraction of a second; painting each of them
// would cost more than the exchanges, while at the encoder's real pace every
// page and value still appears as it is read.
class GridRefresher : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 40;

  // `show_selection` selects the tab, page or day that the view state names.
  GridRefresher(std::function<void()> show_selection, QObject* parent);
  // `model` changed: show it at the end of the current interval.
  void Mark(GridTableModel* model);
  // The selection changed: show it at the end of the current interval.
  void MarkSelection();
  // Show everything marked now.
  void Flush();

 private:
  void Start();

  std::function<void()> show_selection_;
  QTimer timer_;
  std::vector<QPointer<GridTableModel>> pending_;
  bool selection_pending_ = false;
};

}  // namespace corvex
