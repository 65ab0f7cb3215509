#include "ui/grids/grid_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <utility>

#include "ui/core_texts.h"
#include "ui/fixed_font.h"
#include "ui/marks/radio_marks.h"
#include "ui/marks/text_1252.h"

namespace corvex {

GridTableModel::GridTableModel(std::function<GridCells()> cells, const GridLayout& layout,
                               QObject* parent)
    : QAbstractTableModel(parent), cells_(std::move(cells)), layout_(layout) {
  const GridCells grid = cells_();
  rows_ = grid.rows;
  cols_ = grid.cols;
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

void GridTableModel::SetRadioCheck(std::function<WireCharset()> charset, std::vector<int> widths) {
  charset_ = std::move(charset);
  broadcast_widths_ = std::move(widths);
}

void GridTableModel::SetUnusedCheck(std::function<QString(int row)> reason) {
  unused_reason_ = std::move(reason);
}

void GridTableModel::SetPaletteSource(QWidget* widget) { palette_source_ = widget; }

const GridColours& GridTableModel::Colours() const {
  const QPalette palette =
      palette_source_ ? palette_source_->palette() : QGuiApplication::palette();
  if (palette.cacheKey() != colours_key_) {
    colours_ = GridColoursOf(palette);
    colours_key_ = palette.cacheKey();
  }
  return colours_;
}

QString GridTableModel::UnusedReason(const QModelIndex& index) const {
  if (!unused_reason_ || IsFixed(index)) return {};
  return unused_reason_(index.row());
}

bool GridTableModel::IsFixed(const QModelIndex& index) const {
  return index.row() < layout_.fixed_rows || index.column() < layout_.fixed_cols;
}

std::string* GridTableModel::Cell(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return nullptr;
  }
  const GridCells grid = cells_();
  return &grid.cells[index.row() * grid.cols + index.column()];
}

void GridTableModel::SetShownText(
    std::function<QString(const QModelIndex& index, const QString& text)> shown) {
  shown_ = std::move(shown);
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Vertical || !layout_.row_numbers || section < layout_.fixed_rows) {
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) return QString::number(section - layout_.fixed_rows + 1);
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
  return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  const std::string* cell = Cell(index);
  if (cell == nullptr) return {};
  const bool fixed = IsFixed(index);
  switch (role) {
    case Qt::DisplayRole:
      if (index.row() < layout_.fixed_rows) return GridText(FromCp1252(*cell));
      if (shown_) return shown_(index, FromCp1252(*cell));
      return FromCp1252(*cell);
    case Qt::EditRole:
      return FromCp1252(*cell);
    case Qt::BackgroundRole: {
      const GridColours& colours = Colours();
      if (fixed) return QBrush(colours.heading);
      if (layout_.shaded) {
        const GridCells grid = cells_();
        const bool filled = grid.filled[index.row() * grid.cols + index.column()];
        return QBrush(filled ? colours.filled : colours.empty);
      }
      return QBrush(colours.empty);
    }
    case Qt::ForegroundRole: {
      // Fixed cells are not enabled items; their text must not look disabled.
      const GridColours& colours = Colours();
      if (fixed) return QBrush(colours.heading_text);
      return QBrush(UnusedReason(index).isEmpty() ? colours.text : colours.unused_text);
    }
    case Qt::FontRole: {
      if (fixed) {
        QFont font;
        font.setBold(true);
        return font;
      }
      const bool unused = !UnusedReason(index).isEmpty();
      if (!layout_.fixed_pitch && !unused) return {};
      // A PS segment is eight characters on a radio's display of equal
      // cells: a font of equal widths shows its length and its blanks as the
      // radio does. Given per cell, it holds under any style sheet or
      // application font a desktop theme sets.
      QFont font = layout_.fixed_pitch ? FixedPitchFont() : QFont();
      font.setStrikeOut(unused);
      return font;
    }
    case kNotBroadcastRole:
      return UnusedReason(index);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ToolTipRole:
    case kShownDifferentlyRole: {
      // An entry that is not broadcast says so first; what a radio would
      // show of it comes after.
      const QString unused = role == Qt::ToolTipRole ? UnusedReason(index) : QString();
      const auto column = static_cast<std::size_t>(index.column());
      if (fixed || !charset_ || column >= broadcast_widths_.size() ||
          broadcast_widths_[column] <= 0) {
        if (role == Qt::ToolTipRole) return unused.isEmpty() ? QVariant() : QVariant(unused);
        return false;
      }
      const RadioMark mark = MarkForRadio(FromCp1252(*cell), charset_(),
                                          static_cast<std::size_t>(broadcast_widths_[column]));
      if (role == kShownDifferentlyRole) return mark.differs();
      QStringList lines;
      if (!unused.isEmpty()) lines << unused;
      if (mark.differs()) lines << mark.tooltip;
      return lines.isEmpty() ? QVariant() : QVariant(lines.join(QLatin1Char('\n')));
    }
    case kFilledRole: {
      const GridCells grid = cells_();
      return grid.filled[index.row() * grid.cols + index.column()];
    }
    default:
      return {};
  }
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Headings and row numbers are the program's, never an edit's.
  if (role != Qt::EditRole || IsFixed(index)) return false;
  std::string* cell = Cell(index);
  if (cell == nullptr) return false;
  const QString text = value.toString();
  // A character without a Windows-1252 byte would reach the encoder as
  // something else; the cell keeps its text instead.
  for (const QChar ch : text) {
    if (!IsCp1252(ch)) return false;
  }
  *cell = ToCp1252(text);
  if (unused_reason_) {
    // The Time decides whether the row's Text goes out, and the Text whether
    // a Time matters: the row's marks follow either.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), cols_ - 1));
  } else {
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  }
  emit CellEdited(index);
  return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // A fixed cell is not enabled, so neither a click nor a key ever makes it
  // the current cell.
  if (IsFixed(index)) return Qt::ItemNeverHasChildren;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (layout_.editable) flags |= Qt::ItemIsEditable;
  return flags;
}

void GridTableModel::ShadeCell(const QModelIndex& index) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return;
  }
  const GridCells grid = cells_();
  const int at = index.row() * grid.cols + index.column();
  grid.filled[at] = !grid.cells[at].empty();
  emit dataChanged(index, index, {Qt::BackgroundRole, kFilledRole});
}

void GridTableModel::ShowAll() {
  if (rows_ == 0 || cols_ == 0) return;
  emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

}  // namespace corvex
