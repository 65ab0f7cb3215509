/*
 * Builds the common grid table view and batches the program's redraws. GridRefresher queues models
 * through Mark and a selection request through MarkSelection, and starts a single-shot timer on
 * the first request. Flush runs on timeout or when called directly: it shows the selection first,
 * then calls ShowAll on each queued model that still exists.
 */
#include "ui/grids/grid_view.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "ui/grids/grid_model.h"

namespace corvex {

QTableView* MakeGridView(const QString& object_name, GridTableModel* model, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setObjectName(object_name);
  view->setModel(model);
  // The cell colours follow the view's palette, the desktop theme's.
  model->SetPaletteSource(view);
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setEditTriggers(QAbstractItemView::EditKeyPressed);
  view->setTabKeyNavigation(true);
  view->setWordWrap(false);
  view->setCornerButtonEnabled(false);
  return view;
}

GridRefresher::GridRefresher(std::function<void()> show_selection, QObject* parent)
    : QObject(parent), show_selection_(std::move(show_selection)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &GridRefresher::Flush);
}

void GridRefresher::Mark(GridTableModel* model) {
  if (std::find(pending_.begin(), pending_.end(), model) == pending_.end()) {
    pending_.emplace_back(model);
  }
  Start();
}

void GridRefresher::MarkSelection() {
  selection_pending_ = true;
  Start();
}

void GridRefresher::Start() {
  // A running timer is not restarted, so a steady stream of marks still flushes once every
  // interval.
  if (!timer_.isActive()) timer_.start();
}

void GridRefresher::Flush() {
  timer_.stop();
  // The tab first, so that its grid is drawn once, with its new cells.
  if (std::exchange(selection_pending_, false) && show_selection_) show_selection_();
  // Moved out first, so marks made while the models redraw wait for the next round.
  const auto pending = std::move(pending_);
  pending_.clear();
  for (const auto& model : pending) {
    if (model) model->ShowAll();
  }
}

}  // namespace corvex
