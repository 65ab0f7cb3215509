#include "ui/grids/enabled_check.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <utility>

namespace corvex {

namespace {

// The cell's entry as a check state, or nothing for another text.
std::optional<Qt::CheckState> EntryState(const QModelIndex& index) {
  if (!(index.flags() & Qt::ItemIsEnabled)) return std::nullopt;  // headings, times
  // The cell's own text: the grid shows it in the window's language.
  const QString text = index.data(Qt::EditRole).toString();
  if (text == QLatin1String("Yes")) return Qt::Checked;
  if (text == QLatin1String("No")) return Qt::Unchecked;
  return std::nullopt;
}

}  // namespace

EnabledCheckDelegate::EnabledCheckDelegate(std::function<void(const QModelIndex&)> toggle,
                                           QObject* parent)
    : QStyledItemDelegate(parent), toggle_(std::move(toggle)) {}

void EnabledCheckDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (const std::optional<Qt::CheckState> state = EntryState(index)) {
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    option->checkState = *state;
  }
}

QRect EnabledCheckDelegate::CheckRect(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  if (!EntryState(index)) return {};
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QWidget* widget = option.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
}

bool EnabledCheckDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress) {
    // Space switches the current entry as a double click does, whatever its
    // text (one edit, one step to undo). With Ctrl, Alt or Meta it is the
    // window's.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain_space =
        (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) &&
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (!plain_space || !(index.flags() & Qt::ItemIsEnabled)) return false;
    switched_by_click_ = QPersistentModelIndex();
    toggle_(index);
    return true;
  }
  if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) {
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  const bool on_box = mouse->button() == Qt::LeftButton &&
                      CheckRect(option, index).contains(mouse->position().toPoint());
  if (type == QEvent::MouseButtonDblClick) {
    // The first click of it switched the entry already.
    if (on_box) skip_release_ = true;
    return on_box;
  }
  if (std::exchange(skip_release_, false)) return on_box;
  if (!on_box) {
    switched_by_click_ = QPersistentModelIndex();
    return false;
  }
  switched_by_click_ = index;
  toggle_(index);
  return true;
}

bool EnabledCheckDelegate::TakeClickSwitch(const QModelIndex& index) {
  const bool switched = switched_by_click_.isValid() && switched_by_click_ == index;
  switched_by_click_ = QPersistentModelIndex();
  return switched;
}

}  // namespace corvex
