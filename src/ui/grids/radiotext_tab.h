#pragma once
// The Radiotext tab: the 50 RadioText entries in grdRadioText (heading row,
// fixed "Num" column, Time and Text edited through the cell editor), the live
// switch togRadiotextEnable, and Read, Send and Clear of the list.

#include <QWidget>

#include "ui/app_context.h"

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

  AppContext& context_;
  GridTableModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  GridCellDelegate* delegate_ = nullptr;
  QPushButton* enable_ = nullptr;
  GridRefresher* refresher_ = nullptr;
};

}  // namespace corvex
