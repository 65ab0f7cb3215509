#pragma once
// The Enabled cells of the schedule grids drawn as a check box beside
// their text ("Yes" checked, "No" not): a click on the box switches the
// entry, as a double click anywhere in the cell does, and so does Space on
// the current cell. A text that is neither (only a settings file brings
// one) is drawn as text alone; Space and the double click still switch it.

#include <QStyledItemDelegate>
#include <functional>

namespace corvex {

class EnabledCheckDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // `toggle` switches the entry of the cell (as the double click does).
  EnabledCheckDelegate(std::function<void(const QModelIndex&)> toggle, QObject* parent);

  // Where the box of `index` is drawn in `view` (empty for a cell without one).
  QRect CheckRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  // The view reports a double click before its delegate sees it: true when
  // the first click of it already switched `index` on its box, so that the
  // double click must not switch it back.
  bool TakeClickSwitch(const QModelIndex& index);

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  std::function<void(const QModelIndex&)> toggle_;
  // A double click on the box switched the entry with its first click: the
  // release that ends it must not switch it back.
  bool skip_release_ = false;
  QPersistentModelIndex switched_by_click_;
};

}  // namespace corvex
