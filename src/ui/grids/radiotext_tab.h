#pragma once
// The Radiotext tab: the 50 RadioText entries in grdRadioText (heading row,
// fixed "Num" column, Time and Text edited through the cell editor), the live
// switch togRadiotextEnable, and Read, Send and Clear of the list; the
// grid's context menu reads or sends the entry under the pointer alone.

#include <QWidget>

#include "ui/app_context.h"

class QAction;
class QPushButton;
class QTableView;

namespace corvex {

class GridCellDelegate;
class GridRefresher;
class GridTableModel;

class RadioTextTab : public QWidget, public ModelView {
  Q_OBJECT

 public:
  explicit RadioTextTab(AppContext& context, QWidget* parent = nullptr);

  void ShowModel(Section section, int index) override;

 private:
  // The operator pressed or released the switch: it goes to the encoder at
  // once, unless the program itself is writing the controls.
  void SwitchChanged(bool on);
  void ShowList();
  void ShowSwitch();
  // The entry (0..49) of the grid's current row, or -1 on the heading.
  int CurrentEntry() const;
  // One entry alone: link check, connect and that entry's frame.
  void SendEntry();
  void ReadEntry();

  AppContext& context_;
  GridTableModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  GridCellDelegate* delegate_ = nullptr;
  QPushButton* enable_ = nullptr;
  QAction* send_entry_ = nullptr;  // mnuSendThisEntry
  QAction* read_entry_ = nullptr;  // mnuReadThisEntry
  GridRefresher* refresher_ = nullptr;
};

}  // namespace corvex
