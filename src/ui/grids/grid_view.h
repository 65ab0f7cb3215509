#pragma once
// What the three grid tabs share: the look of a grid view, and the pacing of
// program changes so that a read that reports every value as it arrives
// shows them promptly without redrawing once per exchange.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <vector>

class QTableView;
class QWidget;

namespace corvex {

class GridTableModel;

// A table view over `model`: the model's row 0 is the heading row, so Qt's
// own headers are hidden; no selection highlight, so the cell shading stays
// visible; the current cell shows as a focus frame.
QTableView* MakeGridView(const QString& object_name, GridTableModel* model, QWidget* parent);

class GridRefresher : public QObject {
  Q_OBJECT

 public:
  // Changes marked within this interval are shown together.
  static constexpr int kIntervalMs = 40;

  explicit GridRefresher(QObject* parent);
  // `model` changed: show it at the end of the current interval.
  void Mark(GridTableModel* model);
  // Show every marked model now.
  void Flush();

 private:
  QTimer timer_;
  std::vector<QPointer<GridTableModel>> pending_;
};

}  // namespace corvex
