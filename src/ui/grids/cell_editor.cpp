#include "ui/grids/cell_editor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPolygon>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "ui/grids/grid_keys.h"
#include "ui/grids/grid_model.h"
#include "ui/marks/broadcast_marks.h"
#include "ui/marks/grid_colours.h"
#include "ui/marks/radio_marks.h"
#include "ui/marks/text_1252.h"

namespace corvex {

namespace {
// Set on the editor when Enter ends the edit, so the write-back applies the
// Enter rule rather than the leave-cell rule.
constexpr char kEnterProperty[] = "corvexEnterPressed";

// Characters of Windows-1252 that the settings file cannot carry in a text.
bool IsRefused(QChar ch) { return IsCp1252(ch) && !IsStorableChar(ch); }

qsizetype CountRefused(const QString& text) {
  qsizetype count = 0;
  for (QChar ch : text) count += IsRefused(ch) ? 1 : 0;
  return count;
}

bool IsCellText(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar ch) { return IsCp1252(ch); });
}
}  // namespace

std::vector<qsizetype> EdgeBlankPositions(const QString& text) {
  std::vector<qsizetype> positions;
  qsizetype first = 0;
  while (first < text.size() && text[first] == QLatin1Char(' ')) positions.push_back(first++);
  if (first == text.size()) return positions;
  qsizetype last = text.size();
  while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
  for (qsizetype at = last; at < text.size(); ++at) positions.push_back(at);
  return positions;
}

CellTextValidator::CellTextValidator(int max_length, QObject* parent)
    : QValidator(parent), max_length_(max_length) {
  if (auto* edit = qobject_cast<QLineEdit*>(parent)) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { baseline_ = text; });
  }
}

QValidator::State CellTextValidator::validate(QString& input, int& pos) const {
  // Characters already in the cell (from the encoder) stay; new ones must be
  // representable and allowed.
  if (CountRefused(input) > CountRefused(baseline_) || !IsCellText(input)) return Invalid;
  const qsizetype allowed = std::max<qsizetype>(max_length_, baseline_.size());
  if (input.size() > allowed) {
    // Drop what was typed or pasted beyond the limit: the new characters end
    // at the cursor, so the excess is just before it.
    const qsizetype excess = input.size() - allowed;
    if (pos < excess) return Invalid;
    input.remove(pos - excess, excess);
    pos -= static_cast<int>(excess);
  }
  return Acceptable;
}

GridCellDelegate::GridCellDelegate(CellEditRules rules, QObject* parent)
    : QStyledItemDelegate(parent), rules_(std::move(rules)) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                        const QModelIndex& index) const {
  const int column = index.column();
  const int limit = column < static_cast<int>(rules_.max_length.size())
                        ? rules_.max_length[static_cast<std::size_t>(column)]
                        : 0;
  if (limit <= 0) return nullptr;
  auto* editor = new QLineEdit(parent);
  editor->setObjectName(kCellEditorName);
  editor->setFrame(false);
  editor->setValidator(new CellTextValidator(limit, editor));
  // Left, Right, Home and End move the text's cursor; Up, Down, Page Up and
  // Page Down move the grid's current cell (grid_keys.h).
  new EditorMoveKeys(
      editor,
      [view = QPointer<QAbstractItemView>(
           qobject_cast<QAbstractItemView*>(parent->parentWidget()))] { return view.data(); },
      TextMovesInside);
  const int width = column < static_cast<int>(rules_.broadcast_width.size())
                        ? rules_.broadcast_width[static_cast<std::size_t>(column)]
                        : 0;
  if (rules_.show_blanks) {
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid()) editor->setFont(font.value<QFont>());
  }
  const bool radio_check = width > 0 && rules_.charset;
  if (radio_check || rules_.not_broadcast) {
    // Checked on every change, so the marks follow each key typed.
    const QPersistentModelIndex cell(index);
    connect(editor, &QLineEdit::textChanged, editor,
            [editor, cell, radio_check, charset = rules_.charset,
             not_broadcast = rules_.not_broadcast, width] {
              const QString text = editor->text();
              const RadioMark radio =
                  radio_check ? MarkForRadio(text, charset(), static_cast<std::size_t>(width))
                              : RadioMark{};
              const QString reason =
                  not_broadcast && cell.isValid() ? not_broadcast(cell, text) : QString();
              ShowEditMarks(editor, radio, reason);
            });
  }
  open_editor_ = editor;
  return editor;
}

void GridCellDelegate::AttachTo(QAbstractItemView* view) {
  view->setItemDelegate(this);
  // Connected after the view's own handler, which has already written an
  // open edit back by the time the cell left is shaded.
  connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex&, const QModelIndex& previous) { ShadeOnLeave(previous); });
}

void GridCellDelegate::ShadeOnLeave(const QModelIndex& cell) const {
  if (!cell.isValid()) return;
  const auto column = static_cast<std::size_t>(cell.column());
  if (column >= rules_.shade_on_leave.size() || !rules_.shade_on_leave[column]) return;
  // The model is the grid's own; shading is display state, not cell text.
  if (auto* grid = qobject_cast<GridTableModel*>(const_cast<QAbstractItemModel*>(cell.model()))) {
    grid->ShadeCell(cell);
  }
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (edit == nullptr) return;
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* validator = edit->findChild<CellTextValidator*>()) {
    validator->SetBaseline(text);
  }
  edit->setText(text);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (edit == nullptr) return;
  if (!model->setData(index, edit->text(), Qt::EditRole)) return;
  const bool by_enter = edit->property(kEnterProperty).toBool();
  const auto column = static_cast<std::size_t>(index.column());
  const bool shade =
      by_enter || (column < rules_.shade_on_leave.size() && rules_.shade_on_leave[column]);
  if (!shade) return;
  if (auto* grid = qobject_cast<GridTableModel*>(model)) grid->ShadeCell(index);
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (rules_.show_blanks) PaintBlankMarks(painter, option, index);
  if (!index.data(GridTableModel::kShownDifferentlyRole).toBool()) return;
  // A triangle in the top right corner, as spreadsheets mark a note.
  const int size = std::min(8, option.rect.height() / 2);
  const QPoint corner = option.rect.topRight();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(RadioMarkColoursOf(option.palette).corner);
  painter->drawPolygon(QPolygon({corner - QPoint(size, 0), corner, corner + QPoint(0, size)}));
  painter->restore();
}

void GridCellDelegate::PaintBlankMarks(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  const std::vector<qsizetype> blanks = EdgeBlankPositions(text);
  if (blanks.empty()) return;
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QWidget* widget = item.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // Where the style draws the text: its text rectangle less the margin it
  // keeps on each side.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                              .adjusted(margin, 0, -margin, 0);
  const QFontMetrics metrics(item.font);
  const int blank_width = metrics.horizontalAdvance(QLatin1Char(' '));
  painter->save();
  painter->setFont(item.font);
  painter->setPen(GridColoursOf(item.palette).blank_mark);
  painter->setClipRect(text_rect);
  for (const qsizetype at : blanks) {
    const int x = text_rect.left() + metrics.horizontalAdvance(text.left(at));
    painter->drawText(QRect(x, text_rect.top(), blank_width, text_rect.height()), Qt::AlignCenter,
                      QString(QChar(0x00B7)));  // a middle dot
  }
  painter->restore();
}

void GridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // The editor is deleted later; it must not be found by its name meanwhile.
  editor->setObjectName(QString());
  if (open_editor_ == editor) open_editor_.clear();
  QStyledItemDelegate::destroyEditor(editor, index);
}

void GridCellDelegate::DiscardOpenEdit() {
  if (open_editor_) emit closeEditor(open_editor_, RevertModelCache);
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) object->setProperty(kEnterProperty, true);
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace corvex
