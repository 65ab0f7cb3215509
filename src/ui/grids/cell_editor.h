#pragma once
// The cell editor txtGridEdit of the PS page grids and the RadioText grid: a
// line edit laid over the cell that the operator clicked.
//
// - Typing is limited per column (8 for a PS segment, 2 for a RadioText
//   time, 64 for a RadioText message); a longer text already in the cell is
//   shown whole and can be shortened, but not lengthened.
// - The double quote and line breaks are refused (the settings file cannot
//   hold them), and so is any character without a Windows-1252 byte.
// - Enter writes the text back and shades the cell by the Enter rule.
// - Esc closes the editor; the cell keeps its text and shading.
// - Leaving the cell any other way (a click on another cell, Tab, the focus
//   moving elsewhere) writes the typed text back by the grid's leave-cell
//   rule, rather than throwing away what the operator typed.
// - Typing on the current cell opens the editor with that character, Enter
//   and F2 open it on the cell's text, Delete empties the cell (grid_keys.h).
// - Left, Right, Home and End move the cursor in the text; Up, Down, Page Up
//   and Page Down move to another cell, leaving this one by the leave-cell
//   rule (EditorMoveKeys of grid_keys.h).
// - The leave-cell rule also shades a cell that the current cell moves away
//   from without an edit (arrow keys, a click after Esc), so a cell loaded
//   from a file shows its shading once the operator has passed over it.

#include <QPointer>
#include <QStyledItemDelegate>
#include <QValidator>
#include <functional>
#include <vector>

#include "core/session.h"
#include "ui/marks/radio_marks.h"

class QAbstractItemView;
class QLineEdit;

namespace corvex {

inline constexpr char kCellEditorName[] = "txtGridEdit";

class CellTextValidator : public QValidator {
  Q_OBJECT

 public:
  CellTextValidator(int max_length, QObject* parent);
  // The text the editor holds before the next change; set before the
  // editor's text is set, so a long cell text opens whole.
  void SetBaseline(const QString& text) { baseline_ = text; }
  State validate(QString& input, int& pos) const override;

 private:
  int max_length_;
  QString baseline_;
};

struct CellEditRules {
  // Typing limit of each column; 0 for a column the editor never opens on.
  std::vector<int> max_length;
  // Whether the leave-cell rule shades a cell of that column. Enter shades
  // whatever cell it writes.
  std::vector<bool> shade_on_leave;
  // The characters each column broadcasts (0 or missing: not broadcast):
  // while typing there, the editor marks what a radio shows differently
  // under the wire setting `charset` gives.
  std::vector<int> broadcast_width = {};
  std::function<WireCharset()> charset = {};
  // PS: leading and trailing blanks count on a radio's display, so the cells
  // draw them as faint dots (the text itself keeps its blanks) and the
  // editor uses the cells' fixed-pitch font.
  bool show_blanks = false;
  // Why the entry of `cell` would not be broadcast with `typed` in it (empty
  // when it would): the editor marks it while typing.
  std::function<QString(const QModelIndex& cell, const QString& typed)> not_broadcast = {};
};

// The positions of the blanks before the first and after the last other
// character of `text` (every position of a text of blanks only).
std::vector<qsizetype> EdgeBlankPositions(const QString& text);

class GridCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  GridCellDelegate(CellEditRules rules, QObject* parent);

  // Becomes `view`'s item delegate and applies the leave-cell shading to
  // every cell that `view`'s current cell leaves. `view` has its model.
  void AttachTo(QAbstractItemView* view);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  // A cell a radio shows differently gets a mark in its corner.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  // The program rewrote the grid (a read, a Clear, a file): an open edit is
  // closed without writing it back.
  void DiscardOpenEdit();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  void ShadeOnLeave(const QModelIndex& cell) const;
  void PaintBlankMarks(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const;

  CellEditRules rules_;
  mutable QPointer<QLineEdit> open_editor_;
};

}  // namespace corvex
