#pragma once
// The PSN tab: the ten PS pages (SSTabPSN, "Page 1".."Page 10", grids
// grdPSN0..grdPSN9), the generators, the active page, the loop delay list
// cboLoopDelay that always shows the selected page's delay, and Read, Send,
// Clear of the selected page. The page tab selected is session.view.ps_page,
// which tells every page operation which page to work on.

#include <QWidget>
#include <array>

#include "core/config.h"
#include "ui/app_context.h"

class QComboBox;
class QTabWidget;
class QTableView;

namespace corvex {

class GridCellDelegate;
class GridRefresher;
class GridTableModel;

class PsnTab : public QWidget, public ModelView {
  Q_OBJECT

 public:
  explicit PsnTab(AppContext& context, QWidget* parent = nullptr);

  void ShowModel(Section section, int index) override;

 private:
  // SSTabPSN Click: the new page becomes the selected one and the list shows
  // its loop delay.
  void SelectPage(int page);
  // ShowPageLoopDelay: the list shows the selected page's delay.
  void ShowPageLoopDelay();
  // The page tab of the view state, and its delay.
  void ShowSelection();
  // A page's cells changed (shown at the refresher's pace).
  void ShowPage(int page);

  AppContext& context_;
  QTabWidget* pages_ = nullptr;
  QComboBox* loop_delay_ = nullptr;
  std::array<GridTableModel*, kPsPages> models_{};
  std::array<GridCellDelegate*, kPsPages> delegates_{};
  GridRefresher* refresher_ = nullptr;
};

}  // namespace corvex
