/*
 * Maps key presses on a grid's current cell to spreadsheet-style edits, and hands cell-move keys
 * from an open editor back to the grid. GridKeys filters the view's key presses into the
 * GridKeyActions callbacks. AttachEditorKeys fills those callbacks for a GridTableModel and seeds
 * a QLineEdit editor through StartEditorWith. EditorMoveKeys sends to the grid each IsCellMoveKey
 * key that its moves_inside predicate rejects.
 */
#include "ui/grids/grid_keys.h"

#include <QAbstractItemView>
#include <QCoreApplication>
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
  // Returning false lets the view and the window take the key, so Ctrl shortcuts and Alt mnemonics
  // still work over the grid.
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
      // Empty text asks for an edit on the cell's own text.
      actions_.open(cell, QString());
      return true;
    case Qt::Key_Delete:
      // Without a clear callback, Delete goes on to the view.
      if (!actions_.clear) return false;
      actions_.clear(cell);
      return true;
    default:
      break;
  }
  const QString text = key->text();
  // Keys with no text, such as Shift or the arrows, and control characters such as Tab or Escape
  // are left to the view, so its navigation keeps working.
  if (text.isEmpty() || !text.front().isPrint()) return false;
  actions_.open(cell, text);
  return true;
}

bool IsCellMoveKey(const QKeyEvent& key) {
  if ((key.modifiers() & kCommandModifiers) != 0) return false;
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

bool TextMovesInside(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
}

bool PageListMovesInside(EditOpened opened, int key) {
  // When the editor was opened by a click, every key belongs to the grid. When it was opened on
  // purpose, only Left and Right do, so Down stays with the editor.
  return opened == EditOpened::kOnPurpose && key != Qt::Key_Left && key != Qt::Key_Right;
}

EditorMoveKeys::EditorMoveKeys(QWidget* editor, std::function<QAbstractItemView*()> view,
                               std::function<bool(int key)> moves_inside)
    : QObject(editor), view_(std::move(view)), moves_inside_(std::move(moves_inside)) {
  editor->installEventFilter(this);
}

bool EditorMoveKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (!IsCellMoveKey(*key) || moves_inside_(key->key())) return false;
  QAbstractItemView* view = view_();
  if (view == nullptr) return false;
  // The grid moves its current cell as if the editor were not there.
  QCoreApplication::sendEvent(view, event);
  return true;
}

void StartEditorWith(QLineEdit* editor, const QString& typed) {
  const QString before = editor->text();
  // Cleared first, so that insert replaces the whole text rather than adding at the cursor.
  editor->clear();
  // Inserted as typed, so that the editor's validator takes or refuses it.
  editor->insert(typed);
  // An editor holding "ABC" whose validator refuses "x" is left empty by insert, and gets "ABC"
  // back here.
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
    // An already empty cell skips setData, so it emits no CellEdited and makes no edit step, yet
    // it is still reshaded.
    if (!cell.data(Qt::EditRole).toString().isEmpty()) grid->setData(cell, QString());
    // As Enter writing an empty text: the cell is white again.
    grid->ShadeCell(cell);
  };
  new GridKeys(view, std::move(actions));
}

}  // namespace corvex
