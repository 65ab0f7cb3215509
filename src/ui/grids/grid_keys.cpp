#include "ui/grids/grid_keys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

#include "ui/grids/grid_model.h"

namespace corvex {

namespace {
constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
}  // namespace

GridKeys::GridKeys(QAbstractItemView* view, GridKeyActions actions)
    : QObject(view), view_(view), actions_(std::move(actions)) {
  view->installEventFilter(this);
}

bool GridKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_ || event->type() != QEvent::KeyPress) {
    return QObject::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->modifiers() & kCommandModifiers) != 0) return false;
  const QModelIndex cell = view_->currentIndex();
  // An editor open on the cell has the keys itself.
  if (!cell.isValid() || view_->indexWidget(cell) != nullptr || !actions_.accepts ||
      !actions_.accepts(cell)) {
    return false;
  }
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      actions_.open(cell, QString());
      return true;
    case Qt::Key_Delete:
      if (!actions_.clear) return false;
      actions_.clear(cell);
      return true;
    default:
      break;
  }
  const QString text = key->text();
  if (text.isEmpty() || !text.front().isPrint()) return false;
  actions_.open(cell, text);
  return true;
}

void StartEditorWith(QLineEdit* editor, const QString& typed) {
  const QString before = editor->text();
  editor->clear();
  // Inserted as typed, so that the editor's validator takes or refuses it.
  editor->insert(typed);
  if (editor->text().isEmpty()) editor->setText(before);
}

void AttachEditorKeys(QAbstractItemView* view) {
  GridKeyActions actions;
  actions.accepts = [](const QModelIndex& cell) {
    return (cell.flags() & Qt::ItemIsEditable) != 0;
  };
  actions.open = [view](const QModelIndex& cell, const QString& typed) {
    view->edit(cell);
    if (typed.isEmpty()) return;
    if (auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell))) {
      StartEditorWith(editor, typed);
    }
  };
  actions.clear = [view](const QModelIndex& cell) {
    auto* grid = qobject_cast<GridTableModel*>(view->model());
    if (grid == nullptr) return;
    if (!cell.data(Qt::EditRole).toString().isEmpty()) grid->setData(cell, QString());
    // As Enter writing an empty text: the cell is white again.
    grid->ShadeCell(cell);
  };
  new GridKeys(view, std::move(actions));
}

}  // namespace corvex
