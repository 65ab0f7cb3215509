#include "ui/grids/radiotext_tab.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "core/operations/transactions.h"
#include "core/radiotext/radiotext.h"
#include "ui/core_texts.h"
#include "ui/grids/cell_editor.h"
#include "ui/grids/grid_keys.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/grid_view.h"
#include "ui/grids/radiotext_use.h"
#include "ui/marks/switch_marks.h"
#include "ui/marks/text_1252.h"
#include "ui/widgets.h"

namespace corvex {

namespace {
// The Num and Time columns are 500 twips wide at least (a twip is 1/1440
// inch).
constexpr int kNarrowColumnTwips = 500;

}  // namespace

RadioTextTab::RadioTextTab(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), refresher_(new GridRefresher(nullptr, this)) {
  model_ = new GridTableModel(
      [this] { return CellsOf(context_.session().config.radiotext.grid); },
      GridLayout{.fixed_rows = 1, .fixed_cols = 1, .shaded = true, .editable = true}, this);
  view_ = MakeGridView(QStringLiteral("grdRadioText"), model_, this);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows as high as the text needs, so that many entries are in view.
  view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  // Num and Time: room for their bold headings and at least 500 twips; Text
  // takes the rest.
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const int narrow = std::max(kNarrowColumnTwips * logicalDpiX() / 1440,
                              metrics.horizontalAdvance(GridText(QStringLiteral("Time"))) + 12);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->setColumnWidth(0, narrow);
  view_->setColumnWidth(1, narrow);

  // Enter shades whatever cell it writes; leaving a cell shades only Text.
  // Only the Text goes out as characters; the Time is the encoder's.
  const auto charset = [this] { return context_.session().link.charset; };
  const std::vector<int> broadcast{0, 0, kRadioTextWidth};
  model_->SetRadioCheck(charset, broadcast);
  // An entry with a Text goes out only with a Time from 1 to 99: the row
  // says so as it is drawn, and the editor while either cell is typed.
  const auto cell_text = [this](int row, int column) {
    return FromCp1252(context_.session().config.radiotext.grid.At(row, column));
  };
  model_->SetUnusedCheck([cell_text](int row) {
    return row < 1 ? QString() : RadioTextUnusedReason(cell_text(row, 1), cell_text(row, 2));
  });
  const auto not_broadcast = [cell_text](const QModelIndex& cell, const QString& typed) {
    const int row = cell.row();
    return RadioTextUnusedReason(cell.column() == 1 ? typed : cell_text(row, 1),
                                 cell.column() == 2 ? typed : cell_text(row, 2));
  };
  delegate_ = new GridCellDelegate(CellEditRules{{0, kRadioTextTimeWidth, kRadioTextWidth},
                                                 {false, false, true},
                                                 broadcast,
                                                 charset,
                                                 /*show_blanks=*/false,
                                                 not_broadcast},
                                   view_);
  delegate_->AttachTo(view_);
  AttachEditorKeys(view_);
  connect(view_, &QAbstractItemView::clicked, view_, [this](const QModelIndex& index) {
    if (index.flags() & Qt::ItemIsEditable) view_->edit(index);
  });
  connect(model_, &GridTableModel::CellEdited, this,
          [this] { context_.EditCommitted(QT_TRANSLATE_NOOP("corvex::EditSteps", "cell edit")); });

  enable_ = MakeToggle("togRadiotextEnable", tr("Enable"), this);
  auto* read = MakeButton("cmdReadRadioText", tr("&Read"), this);
  auto* send = MakeButton("cmdSendRadioText", tr("&Send"), this);
  auto* clear = MakeButton("cmdClearRadioText", tr("C&lear"), this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(enable_);
  buttons->addStretch(1);
  buttons->addWidget(read);
  buttons->addWidget(send);
  buttons->addWidget(clear);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
  // Keyboard order: the list, then the switch and the buttons left to right.
  setTabOrder(view_, enable_);
  setTabOrder(enable_, read);
  setTabOrder(read, send);
  setTabOrder(send, clear);

  // clicked: only the operator's press; the program sets the switch with
  // setChecked, which sends nothing.
  connect(enable_, &QPushButton::clicked, this, &RadioTextTab::SwitchChanged);
  connect(read, &QPushButton::clicked, this, [this] {
    if (!context_.BeginExchange(AppContext::Exchange::kRead, {MainTab::kRadioText, 0})) return;
    (void)context_.RunTransaction({TransactionKind::kReadRadioText}, ReadRadioText,
                                  /*updating=*/true);
  });
  connect(send, &QPushButton::clicked, this, [this] {
    if (!context_.BeginExchange(AppContext::Exchange::kSend, {MainTab::kRadioText, 0})) return;
    (void)context_.RunTransaction({TransactionKind::kSendRadioText}, SendRadioText,
                                  /*updating=*/false);
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    // The encoder keeps its switch: it says "not known" until a read or send.
    context_.RunEdit(
        QT_TRANSLATE_NOOP("corvex::EditSteps", "Clear"),
        [this](Session& s, Ui&) {
          ClearRadioText(s.config);
          context_.confirmed_switches().Forget({.radiotext = true});
        },
        /*updating=*/true);
  });

  // "Now playing" changes one entry at a time: it goes alone in one short
  // transaction instead of the whole list. The entry is the one under the
  // pointer (made the current row), or the current row from the keyboard.
  send_entry_ = new QAction(tr("Send This Entry"), this);
  send_entry_->setObjectName(QStringLiteral("mnuSendThisEntry"));
  read_entry_ = new QAction(tr("Read This Entry"), this);
  read_entry_->setObjectName(QStringLiteral("mnuReadThisEntry"));
  connect(send_entry_, &QAction::triggered, this, &RadioTextTab::SendEntry);
  connect(read_entry_, &QAction::triggered, this, &RadioTextTab::ReadEntry);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = view_->indexAt(at);
    if (!index.isValid() || index.row() < 1) return;  // the heading is no entry
    view_->setCurrentIndex(index);
    QMenu menu(view_);
    menu.addAction(send_entry_);
    menu.addAction(read_entry_);
    menu.exec(view_->viewport()->mapToGlobal(at));
  });

  ShowSwitch();
}

int RadioTextTab::CurrentEntry() const {
  const int row = view_->currentIndex().row();  // row 0 is the heading
  return row >= 1 && row <= kRadioTextEntries ? row - 1 : -1;
}

void RadioTextTab::SendEntry() {
  const int entry = CurrentEntry();
  if (entry < 0) return;
  (void)context_.RunTransaction(
      {TransactionKind::kSendRadioTextEntry, entry},
      [entry](Ports& p, Session& s) { return SendOneRadioTextEntry(p, s, entry); },
      /*updating=*/false);
}

// The read replaces one row only, so it asks nothing first; it is one step
// to undo like any read.
void RadioTextTab::ReadEntry() {
  const int entry = CurrentEntry();
  if (entry < 0) return;
  (void)context_.RunTransaction(
      {TransactionKind::kReadRadioTextEntry, entry},
      [entry](Ports& p, Session& s) { return ReadOneRadioTextEntry(p, s, entry); },
      /*updating=*/true);
}

void RadioTextTab::SwitchChanged(bool on) { context_.SendLiveSwitch(LiveSwitch::kRadioText, on); }

void RadioTextTab::ShowList() {
  if (context_.updating()) delegate_->DiscardOpenEdit();
  refresher_->Mark(model_);
}

void RadioTextTab::ShowSwitch() {
  ShowLiveSwitch(enable_, context_.confirmed_switches().Shown(LiveSwitch::kRadioText,
                                                              context_.session().config));
}

void RadioTextTab::ShowModel(Section section, int /*index*/) {
  switch (section) {
    case Section::kRadioText:
      ShowList();
      ShowSwitch();
      break;
    case Section::kToggles:
      ShowSwitch();
      break;
    case Section::kAll:
      ShowList();
      refresher_->Flush();
      ShowSwitch();
      break;
    default:
      break;
  }
}

}  // namespace corvex
