#pragma once
// The keyboard on a grid's current cell, as in a spreadsheet: typing a
// character starts an edit with that character, Enter and F2 start one on
// the cell's text, Delete empties the cell (one edit, one step to undo).
// Keys with Ctrl, Alt or Meta are left to the window (mnemonics, shortcuts),
// and nothing is taken while an edit is open.
//
// While an edit is open, the keys that move the current cell follow one rule
// on every grid (EditorMoveKeys): those the editor moves through its own
// contents with stay in it, and the others move the current cell as they do
// without an editor, which ends the edit by the grid's leave-cell rule.

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;

namespace corvex {

struct GridKeyActions {
  // Whether the keys act on `cell` (an editable cell of the grid).
  std::function<bool(const QModelIndex& cell)> accepts;
  // Starts an edit of `cell`: on its text when `typed` is empty, else with
  // `typed` in place of it.
  std::function<void(const QModelIndex& cell, const QString& typed)> open;
  // Empties `cell` as one edit; missing: Delete does nothing here.
  std::function<void(const QModelIndex& cell)> clear = {};
};

class GridKeys : public QObject {
  Q_OBJECT

 public:
  // Watches the keys of `view`, which owns the watcher.
  GridKeys(QAbstractItemView* view, GridKeyActions actions);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView* view_;
  GridKeyActions actions_;
};

// How the editor open over a cell was opened.
enum class EditOpened : std::uint8_t {
  kByClick,    // one click on the cell: it chose the cell, not an edit
  kOnPurpose,  // Enter, F2, a typed character, a double click, a click on the editor
};

// A key that moves a grid's current cell: an arrow, Page Up, Page Down, Home
// or End, without Ctrl, Alt or Meta (Alt+Down opens a list).
bool IsCellMoveKey(const QKeyEvent& key);

// The cell text (txtGridEdit) moves its cursor with Left, Right, Home and
// End, however it was opened; Up, Down, Page Up and Page Down are the grid's.
bool TextMovesInside(int key);

// The page list (cboSchedulePage) moves through the pages with Up, Down,
// Page Up, Page Down, Home and End once opened on purpose. Laid over the cell
// by one click it moves with none of them: the click chose the cell, and Down
// goes on to the next hour as it does from a PS cell.
bool PageListMovesInside(EditOpened opened, int key);

// Watches the keys of an editor open over a cell: a cell move key that it
// does not move with (`moves_inside`) goes to the grid `view` gives instead,
// which moves its current cell.
class EditorMoveKeys : public QObject {
  Q_OBJECT

 public:
  // `editor` owns the watcher.
  EditorMoveKeys(QWidget* editor, std::function<QAbstractItemView*()> view,
                 std::function<bool(int key)> moves_inside);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<QAbstractItemView*()> view_;
  std::function<bool(int)> moves_inside_;
};

// The keys of a grid edited through the cell editor (PS pages, RadioText): typing
// opens the cell editor with the character typed (refused like any typed
// character), Delete writes an empty text and shades the cell as Enter does.
void AttachEditorKeys(QAbstractItemView* view);

// What the editor opened by a typed key holds: `typed` in place of the
// cell's text, unless the editor refuses it, when it keeps the cell's text.
void StartEditorWith(QLineEdit* editor, const QString& typed);

}  // namespace corvex
