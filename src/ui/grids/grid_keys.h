#pragma once
// The keyboard on a grid's current cell, as in a spreadsheet: typing a
// character starts an edit with that character, Enter and F2 start one on
// the cell's text, Delete empties the cell (one edit, one step to undo).
// Keys with Ctrl, Alt or Meta are left to the window (mnemonics, shortcuts),
// and nothing is taken while an edit is open.

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractItemView;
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

// The keys of a grid edited through the cell editor (PS pages, RadioText): typing
// opens the cell editor with the character typed (refused like any typed
// character), Delete writes an empty text and shades the cell as Enter does.
void AttachEditorKeys(QAbstractItemView* view);

// What the editor opened by a typed key holds: `typed` in place of the
// cell's text, unless the editor refuses it, when it keeps the cell's text.
void StartEditorWith(QLineEdit* editor, const QString& typed);

}  // namespace corvex
