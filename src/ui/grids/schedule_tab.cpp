#include "ui/grids/schedule_tab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/operations/transactions.h"
#include "core/schedule/schedule.h"
#include "ui/core_texts.h"
#include "ui/grids/enabled_check.h"
#include "ui/grids/grid_keys.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/grid_view.h"
#include "ui/grids/week_view.h"
#include "ui/marks/text_1252.h"
#include "ui/widgets.h"

namespace corvex {

namespace {
constexpr int kPageColumn = Col(ScheduleColumn::kPage);
constexpr int kEnabledColumn = Col(ScheduleColumn::kEnabled);

// A Page or Enabled cell of an hour, not a heading or a Time cell: fixed
// cells are the grid's only disabled items.
bool IsEntryCell(const QModelIndex& index) {
  return index.isValid() && (index.flags() & Qt::ItemIsEnabled);
}

// The entry of a list of `count` that a page list key moves to from
// `current` (-1: none).
int StepThroughPages(int current, int count, int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
      return std::max(current - 1, 0);
    case Qt::Key_Down:
    case Qt::Key_PageDown:
      return std::min(current + 1, count - 1);
    case Qt::Key_Home:
      return 0;
    case Qt::Key_End:
      return count - 1;
    default:
      return current;
  }
}

}  // namespace

ScheduleTab::ScheduleTab(AppContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      refresher_(new GridRefresher([this] { ShowSelection(); }, this)) {
  days_ = new QTabWidget(this);
  days_->setObjectName(QStringLiteral("SSTabSchedule"));

  chooser_ = new QComboBox(this);
  chooser_->setObjectName(QStringLiteral("cboSchedulePage"));
  for (int page = 1; page <= kPsPages; ++page) chooser_->addItem(QString::number(page));
  chooser_->setCurrentIndex(0);
  chooser_->hide();
  chooser_->installEventFilter(this);
  // The keys that move the current cell are the grid's, unless the chooser
  // was opened on purpose: Up, Down and the like then step through the
  // pages (eventFilter).
  new EditorMoveKeys(
      chooser_, [this] { return chooser_day_ >= 0 ? views_[chooser_day_] : nullptr; },
      [this](int key) { return PageListMovesInside(chooser_opened_, key); });
  // A row is at least as high as the chooser, so that it covers one cell
  // exactly; the rows share the grid's height beyond that, so that a tall
  // window shows the whole day without an empty band under it.
  const int row_height = chooser_->sizeHint().height();

  for (int d = 0; d < kScheduleDays; ++d) {
    models_[d] = new GridTableModel(
        [this, d] { return CellsOf(context_.session().config.schedule.days[d]); },
        GridLayout{.fixed_rows = 1, .fixed_cols = 1, .shaded = false, .editable = false}, this);
    // "Yes" and "No" in the window's language; the cells keep the words a
    // settings file stores.
    models_[d]->SetShownText([](const QModelIndex& index, const QString& text) {
      return index.column() == kEnabledColumn ? GridText(text) : text;
    });
    QTableView* view = MakeGridView(QStringLiteral("grdSchedule%1").arg(d), models_[d], days_);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setMinimumSectionSize(row_height);
    view->verticalHeader()->setDefaultSectionSize(row_height);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view reports clicks on the heading row and the Time column too;
    // those cells are no schedule entries and keep their text.
    connect(view, &QAbstractItemView::clicked, this, [this, d](const QModelIndex& index) {
      if (index.column() == kPageColumn && IsEntryCell(index)) {
        OpenChooser(d, index, EditOpened::kByClick);
      }
    });
    // The Enabled cells show a check box; a click on it switches the entry,
    // as a double click anywhere in the cell does (once: the first click of
    // a double click on the box has switched it already).
    auto* enabled_check = new EnabledCheckDelegate(
        [this, d](const QModelIndex& index) {
          CloseChooser(false);
          ToggleEnabled(d, index);
        },
        view);
    view->setItemDelegateForColumn(kEnabledColumn, enabled_check);
    // On a Page cell it opens the chooser on purpose (its first click has
    // laid it there already) and changes nothing yet.
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this, d, enabled_check](const QModelIndex& index) {
              if (!IsEntryCell(index)) return;
              if (index.column() == kPageColumn) {
                if (chooser_->isVisible() && chooser_cell_ == index) {
                  chooser_opened_ = EditOpened::kOnPurpose;
                } else {
                  OpenChooser(d, index, EditOpened::kOnPurpose);
                }
                return;
              }
              if (index.column() != kEnabledColumn) return;
              if (!enabled_check->TakeClickSwitch(index)) ToggleEnabled(d, index);
            });
    // Leaving the cell ends the edit (LeaveCell → EndEdit).
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { EndEdit(); });
    // The chooser stays where it was put; it must not float over another row.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { CloseChooser(false); });
    connect(models_[d], &GridTableModel::CellEdited, this, [this] {
      context_.EditCommitted(QT_TRANSLATE_NOOP("corvex::EditSteps", "schedule choice"));
    });
    views_[d] = view;
    // From the keyboard a Page cell opens the chooser on Enter or F2; a
    // typed character goes to the chooser, which picks the page it starts.
    new GridKeys(view, GridKeyActions{
                           .accepts =
                               [](const QModelIndex& cell) {
                                 return cell.column() == kPageColumn && IsEntryCell(cell);
                               },
                           .open =
                               [this, d](const QModelIndex& cell, const QString& typed) {
                                 OpenChooser(d, cell, EditOpened::kOnPurpose);
                                 if (typed.isEmpty()) return;
                                 QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                                               typed);
                                 QApplication::sendEvent(chooser_, &key);
                               },
                       });
    days_->addTab(view, DayText(d));
  }

  // activated: an entry chosen by the operator (mouse or keys), not the
  // program's own selection of the cell's page.
  connect(chooser_, &QComboBox::activated, this, [this] { EndEdit(); });

  auto* read = MakeButton("cmdReadSchedule", tr("&Read"), this);
  auto* send = MakeButton("cmdSendSchedule", tr("&Send"), this);
  auto* clear = MakeButton("cmdClearSchedule", tr("C&lear"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(read);
  buttons->addWidget(send);
  buttons->addWidget(clear);

  week_ = new WeekView(context_, this);
  connect(week_, &WeekView::slotClicked, this, &ScheduleTab::SelectSlot);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(week_);
  layout->addWidget(days_, 1);
  layout->addLayout(buttons);
  // Keyboard order as the tab reads: the day tabs and grid, the buttons.
  QList<QWidget*> order{days_};
  for (QTableView* view : views_) order.append(view);
  order.append({read, send, clear});
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  connect(days_, &QTabWidget::currentChanged, this, &ScheduleTab::SelectDay);
  connect(read, &QPushButton::clicked, this, [this] {
    const int day = context_.session().view.schedule_day;
    if (!context_.BeginExchange(AppContext::Exchange::kRead, {MainTab::kSchedule, day})) return;
    (void)context_.RunTransaction(
        {TransactionKind::kReadSchedule, day},
        [day](Ports& p, Session& s) { return ReadSchedule(p, s, day); },
        /*updating=*/true);
  });
  connect(send, &QPushButton::clicked, this, [this] {
    const int day = context_.session().view.schedule_day;
    if (!context_.BeginExchange(AppContext::Exchange::kSend, {MainTab::kSchedule, day})) return;
    (void)context_.RunTransaction(
        {TransactionKind::kSendSchedule, day},
        [day](Ports& p, Session& s) { return SendSchedule(p, s, day); },
        /*updating=*/false);
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    context_.RunEdit(
        QT_TRANSLATE_NOOP("corvex::EditSteps", "Clear"),
        [](Session& s, Ui&) { ClearSchedule(s.config.schedule, s.view.schedule_day); },
        /*updating=*/true);
  });

  ShowSelection();
}

void ScheduleTab::OpenChooser(int day, const QModelIndex& index, EditOpened opened) {
  QTableView* view = views_[day];
  // Selecting the cell's page while the chooser is hidden writes nothing. A
  // text that is not a page (only a settings file can bring one) selects no
  // entry; choosing one then replaces it.
  chooser_->setCurrentIndex(chooser_->findText(index.data(Qt::EditRole).toString()));
  view->scrollTo(index);
  const QRect cell = view->visualRect(index);
  const QPoint top_left = view->viewport()->mapTo(this, cell.topLeft());
  chooser_->setGeometry(top_left.x(), top_left.y(), cell.width(),
                        std::max(view->rowHeight(index.row()), chooser_->sizeHint().height()));
  chooser_cell_ = index;
  chooser_day_ = day;
  chooser_opened_ = opened;
  chooser_->raise();
  chooser_->show();
  chooser_->setFocus(Qt::MouseFocusReason);
}

void ScheduleTab::EndEdit() {
  if (chooser_->isHidden()) return;
  const QPersistentModelIndex cell = chooser_cell_;
  const int day = chooser_day_;
  const QString text = chooser_->currentText();
  CloseChooser(true);
  // The page the cell holds already is no edit (the chooser was left
  // without a choice).
  if (cell.isValid() && day >= 0 && chooser_->findText(text) >= 0 &&
      cell.data(Qt::EditRole).toString() != text) {
    models_[day]->setData(cell, text, Qt::EditRole);
  }
}

void ScheduleTab::CloseChooser(bool refocus_grid) {
  if (chooser_->isHidden()) return;
  const int day = chooser_day_;
  chooser_cell_ = QPersistentModelIndex();
  chooser_day_ = -1;
  if (refocus_grid && day >= 0 && chooser_->hasFocus()) views_[day]->setFocus();
  chooser_->hide();
}

void ScheduleTab::ToggleEnabled(int day, const QModelIndex& index) {
  const std::string text = ToCp1252(index.data(Qt::EditRole).toString());
  models_[day]->setData(index, FromCp1252(ToggleEnabledText(text)));
}

bool ScheduleTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == chooser_) {
    if (event->type() == QEvent::FocusOut) {
      // The chooser's own list takes the focus while it is open; that is not
      // the focus leaving the chooser.
      QWidget* list = chooser_->view()->window();
      QWidget* focus = QApplication::focusWidget();
      const bool to_own_list = focus != nullptr && (focus == list || list->isAncestorOf(focus));
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !to_own_list) {
        CloseChooser(false);
      }
    } else if (event->type() == QEvent::MouseButtonPress) {
      // A click on the chooser itself (which opens its list) is meant.
      chooser_opened_ = EditOpened::kOnPurpose;
    } else if (event->type() == QEvent::KeyPress) {
      const auto* key_event = static_cast<QKeyEvent*>(event);
      const int key = key_event->key();
      if (IsCellMoveKey(*key_event) && PageListMovesInside(chooser_opened_, key)) {
        // The page shown steps without being chosen: Enter writes it, Esc
        // keeps the cell's, as in a PS cell's text.
        chooser_->setCurrentIndex(
            StepThroughPages(chooser_->currentIndex(), chooser_->count(), key));
        return true;
      }
      if (key == Qt::Key_Escape) {
        CloseChooser(true);
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EndEdit();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ScheduleTab::resizeEvent(QResizeEvent* event) {
  CloseChooser(false);
  QWidget::resizeEvent(event);
}

void ScheduleTab::SelectDay(int day) {
  if (day < 0 || day >= kScheduleDays) return;
  CloseChooser(false);
  context_.session().view.schedule_day = day;
}

void ScheduleTab::SelectSlot(int day, int hour) {
  if (day < 0 || day >= kScheduleDays || hour < 0 || hour >= kScheduleHours) return;
  CloseChooser(false);
  context_.session().view.schedule_day = day;
  days_->setCurrentIndex(day);
  QTableView* view = views_[day];
  const QModelIndex cell = models_[day]->index(hour + 1, kPageColumn);
  view->setCurrentIndex(cell);
  view->scrollTo(cell);
  view->setFocus(Qt::MouseFocusReason);
}

void ScheduleTab::ShowSelection() {
  const int day = context_.session().view.schedule_day;
  if (day >= 0 && day < kScheduleDays && days_->currentIndex() != day) days_->setCurrentIndex(day);
}

void ScheduleTab::ShowDay(int day) {
  if (day < 0 || day >= kScheduleDays) return;
  if (context_.updating() && chooser_day_ == day) CloseChooser(false);
  refresher_->Mark(models_[day]);
}

void ScheduleTab::ShowModel(Section section, int index) {
  switch (section) {
    case Section::kSchedule:
      ShowDay(index);
      break;
    case Section::kSelection:
      refresher_->MarkSelection();
      break;
    case Section::kAll:
      for (int d = 0; d < kScheduleDays; ++d) ShowDay(d);
      refresher_->MarkSelection();
      refresher_->Flush();
      break;
    default:
      break;
  }
}

}  // namespace corvex
