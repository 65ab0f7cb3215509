#pragma once
// A Qt table model over one grid of the settings (a PS page, a schedule day,
// the RadioText list). The model keeps no copy: every call reads the cells of
// the session's EncoderConfig, and every edit writes them there.
//
// The fixed heading row (and the fixed first column of the schedule and
// RadioText grids) are ordinary rows and columns of the model, because a
// settings file can change their texts; they are drawn like headings and can
// never become the current cell.

#include <QAbstractTableModel>
#include <QPalette>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/session.h"
#include "ui/marks/grid_colours.h"

namespace corvex {

// A view into the cells of one TextGrid.
struct GridCells {
  std::string* cells = nullptr;
  bool* filled = nullptr;
  int rows = 0;
  int cols = 0;
};

template <int Rows, int Cols>
GridCells CellsOf(TextGrid<Rows, Cols>& grid) {
  return {grid.cells.data(), grid.filled.data(), Rows, Cols};
}

struct GridLayout {
  int fixed_rows = 1;        // the heading row
  int fixed_cols = 0;        // 1: Time (schedule) or Num (RadioText)
  bool shaded = false;       // PS and RadioText: FilledCellColour / EmptyCellColour
  bool editable = false;     // opened by the cell editor (PS and RadioText)
  bool fixed_pitch = false;  // PS: every character as wide, blanks as wide as letters
  // PS: the vertical header numbers the rows below the heading row 1..10,
  // each row's place in its column of ten segments.
  bool row_numbers = false;
};

class GridTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Whether the cell is shaded FilledCellColour (bool).
  static constexpr int kFilledRole = Qt::UserRole + 1;
  // Whether a radio shows the cell's text differently (bool); the tooltip
  // (Qt::ToolTipRole) says what it shows.
  static constexpr int kShownDifferentlyRole = Qt::UserRole + 2;
  // Why the cell's entry is not broadcast although it holds text (QString,
  // empty when it goes out as it stands).
  static constexpr int kNotBroadcastRole = Qt::UserRole + 3;

  // `cells` is asked on every access, so the model always shows the grid that
  // the session holds now.
  GridTableModel(std::function<GridCells()> cells, const GridLayout& layout,
                 QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // EditRole: the text, as the operator gave it; nothing else changes (the
  // shading follows its own rules, ShadeCell). Refused for a text that has no
  // Windows-1252 bytes.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // With GridLayout::row_numbers, the vertical header's numbers.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Cells that are broadcast: `widths` the characters each column sends (0:
  // not broadcast), under the wire setting `charset` gives at each access.
  void SetRadioCheck(std::function<WireCharset()> charset, std::vector<int> widths);
  // Rows whose entry is not broadcast: `reason` gives why for a row (empty:
  // it is), and the editable cells of such a row are drawn faded and struck
  // through. An edit redraws the whole row, since one cell decides for all.
  void SetUnusedCheck(std::function<QString(int row)> reason);
  // The text the grid shows of a cell that holds `text` (DisplayRole;
  // EditRole stays the cell's own): the window's language for words the
  // program itself writes there ("Yes", "No" of the schedule). The heading
  // row is shown in the window's language without it (GridText).
  void SetShownText(std::function<QString(const QModelIndex& index, const QString& text)> shown);
  // The colours follow `widget`'s palette (the application's without one).
  void SetPaletteSource(QWidget* widget);

  bool IsFixed(const QModelIndex& index) const;
  // The shading rule for one cell: FilledCellColour when it holds text, white
  // when it is empty.
  void ShadeCell(const QModelIndex& index);
  // The model was changed by the program: show every cell again.
  void ShowAll();

 signals:
  // The operator's text went into a cell through setData (the cell editor,
  // a schedule choice): one edit, complete.
  void CellEdited(const QModelIndex& index);

 private:
  std::function<QString(const QModelIndex&, const QString&)> shown_;
  std::string* Cell(const QModelIndex& index) const;
  QString UnusedReason(const QModelIndex& index) const;
  const GridColours& Colours() const;

  std::function<GridCells()> cells_;
  GridLayout layout_;
  std::function<WireCharset()> charset_;
  std::vector<int> broadcast_widths_;
  std::function<QString(int)> unused_reason_;
  QPointer<QWidget> palette_source_;
  mutable qint64 colours_key_ = -1;
  mutable GridColours colours_;
  int rows_ = 0;
  int cols_ = 0;
};

}  // namespace corvex
