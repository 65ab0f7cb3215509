#include "ui/grids/grid_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <utility>

#include "ui/radio_marks.h"
#include "ui/text_1252.h"

namespace corvex {

namespace {
QColor ToColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// Fixed cells look like the headings of a classic grid: grey and bold.
const QColor kHeadingColour(212, 208, 200);
}  // namespace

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

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  const std::string* cell = Cell(index);
  if (cell == nullptr) return {};
  const bool fixed = IsFixed(index);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return FromCp1252(*cell);
    case Qt::BackgroundRole:
      if (fixed) return QBrush(kHeadingColour);
      if (layout_.shaded) {
        const GridCells grid = cells_();
        const bool filled = grid.filled[index.row() * grid.cols + index.column()];
        return QBrush(ToColor(filled ? kFilledCellColour : kEmptyCellColour));
      }
      return QBrush(ToColor(kEmptyCellColour));
    case Qt::ForegroundRole:
      // Fixed cells are not enabled items; their text must not look disabled.
      return QBrush(Qt::black);
    case Qt::FontRole:
      if (fixed) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ToolTipRole:
    case kShownDifferentlyRole: {
      const auto column = static_cast<std::size_t>(index.column());
      if (fixed || !charset_ || column >= broadcast_widths_.size() ||
          broadcast_widths_[column] <= 0) {
        return role == Qt::ToolTipRole ? QVariant() : QVariant(false);
      }
      const RadioMark mark = MarkForRadio(FromCp1252(*cell), charset_(),
                                          static_cast<std::size_t>(broadcast_widths_[column]));
      if (role == kShownDifferentlyRole) return mark.differs();
      return mark.differs() ? QVariant(mark.tooltip) : QVariant();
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
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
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
