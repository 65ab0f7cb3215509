/*
 * Builds the PS tab: one grid per page in a tab widget, a loop delay list and buttons, all working
 * on the session held by the AppContext. The session's view.ps_page links them. SelectPage writes
 * it when the current tab changes, and the buttons and the delay list act on the page it names.
 * Program changes come in through ShowModel, which queues page redraws and the selection on the
 * GridRefresher. The refresher's Flush calls ShowSelection, which switches the tab or shows the
 * delay.
 */
#include "ui/grids/psn_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/operations/transactions.h"
#include "core/ps/ps_pages.h"
#include "ui/grids/cell_editor.h"
#include "ui/grids/grid_keys.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/grid_view.h"
#include "ui/widgets.h"

namespace corvex {

PsnTab::PsnTab(AppContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      refresher_(new GridRefresher([this] { ShowSelection(); }, this)) {
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("SSTabPSN"));
  pages_->setUsesScrollButtons(true);
  // "Page 10" whole or not at all: a cut caption ("e 1") names no page.
  pages_->setElideMode(Qt::ElideNone);

  const auto charset = [this] { return context_.session().link.charset; };
  const CellEditRules rules{std::vector<int>(PsPageGrid::kCols, kPsSegmentWidth),
                            std::vector<bool>(PsPageGrid::kCols, true),
                            std::vector<int>(PsPageGrid::kCols, kPsSegmentWidth), charset,
                            /*show_blanks=*/true};
  for (int p = 0; p < kPsPages; ++p) {
    // p is captured by value, and the page is looked up in the session at each access, so each
    // model follows its own page.
    models_[p] =
        new GridTableModel([this, p] { return CellsOf(context_.session().config.ps.pages[p]); },
                           GridLayout{.fixed_rows = 1,
                                      .fixed_cols = 0,
                                      .shaded = true,
                                      .editable = true,
                                      .fixed_pitch = true,
                                      .row_numbers = true},
                           this);
    // Every column is checked against what a radio shows at kPsSegmentWidth characters.
    models_[p]->SetRadioCheck(charset, std::vector<int>(PsPageGrid::kCols, kPsSegmentWidth));
    QTableView* view = MakeGridView(QStringLiteral("grdPSN%1").arg(p), models_[p], pages_);
    // Eleven rows fill the grid's height; the five columns share its width.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Each row's place in the columns of ten: with the heading "11-20"
    // above it, row 3 is segment 13.
    view->verticalHeader()->show();
    view->verticalHeader()->setToolTip(
        tr("The segment's place in its column: under \"11-20\", 3 is segment 13"));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One delegate per page, a child of its view, kept so that ShowPage can discard its open edit.
    delegates_[p] = new GridCellDelegate(rules, view);
    delegates_[p]->AttachTo(view);
    AttachEditorKeys(view);
    // One click opens the editor on an editable cell; the heading row is not editable, so clicks
    // on it are ignored.
    connect(view, &QAbstractItemView::clicked, view, [view](const QModelIndex& index) {
      if (index.flags() & Qt::ItemIsEditable) view->edit(index);
    });
    // Each complete edit through setData becomes one edit step. QT_TRANSLATE_NOOP only marks the
    // name for translation and passes it on unchanged.
    connect(models_[p], &GridTableModel::CellEdited, this, [this] {
      context_.EditCommitted(QT_TRANSLATE_NOOP("corvex::EditSteps", "cell edit"));
    });
    pages_->addTab(view, tr("Page %1").arg(p + 1));
  }

  auto* insert_text = MakeButton("cmdInsertText", tr("Insert Text"), this);
  auto* scrolling_text = MakeButton("cmdScrollingText", tr("Scrolling Text"), this);
  auto* make_active = MakeButton("cmdPSNPageActive", tr("Make Active"), this);
  auto* read = MakeButton("cmdReadPSN", tr("&Read"), this);
  auto* send = MakeButton("cmdSendPSN", tr("&Send"), this);
  auto* clear = MakeButton("cmdClearPSN", tr("C&lear"), this);

  loop_delay_ = new QComboBox(this);
  loop_delay_->setObjectName(QStringLiteral("cboLoopDelay"));
  loop_delay_->setToolTip(tr("Loop delay of the selected page"));
  // One entry per delay, in order, from kMinLoopDelay to kMaxLoopDelay.
  for (int delay = kMinLoopDelay; delay <= kMaxLoopDelay; ++delay)
    loop_delay_->addItem(QString::number(delay));
  // Ten entries at a time, scrolled, rather than all 99 filling the screen:
  // some styles open the list as a menu of every entry unless told so.
  loop_delay_->setMaxVisibleItems(10);
  loop_delay_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // The list says what it is before it, and its unit after it.
  auto* loop_delay_label = new QLabel(tr("Loop &delay"), this);
  loop_delay_label->setObjectName(QStringLiteral("lblLoopDelay"));
  loop_delay_label->setBuddy(loop_delay_);
  auto* secs = new QLabel(tr("secs"), this);
  secs->setObjectName(QStringLiteral("lblLoopDelaySecs"));
  secs->setBuddy(loop_delay_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(insert_text);
  buttons->addWidget(scrolling_text);
  buttons->addSpacing(12);
  buttons->addWidget(loop_delay_label);
  buttons->addWidget(loop_delay_);
  buttons->addWidget(secs);
  buttons->addWidget(make_active);
  buttons->addStretch(1);
  buttons->addWidget(read);
  buttons->addWidget(send);
  buttons->addWidget(clear);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);

  // Keyboard order: the page tabs, the page's grid, the buttons left to right.
  QList<QWidget*> order;
  // The page widgets are the grid views added above.
  for (int p = 0; p < kPsPages; ++p) order.append(pages_->widget(p));
  order.append({insert_text, scrolling_text, loop_delay_, make_active, read, send, clear});
  // Chaining each widget to the next sets the whole order.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // This also fires when ShowSelection sets the tab, so SelectPage then writes the same page back
  // and shows its delay.
  connect(pages_, &QTabWidget::currentChanged, this, &PsnTab::SelectPage);
  // activated: only the operator's choice; the program sets the list itself.
  connect(loop_delay_, &QComboBox::activated, this, [this](int position) {
    // Connected before the edit step below, and Qt calls a signal's slots in connection order, so
    // the delay is stored before the edit is committed.
    StorePageLoopDelay(context_.session().config, context_.session().view.ps_page, position + 1);
  });
  connect(loop_delay_, &QComboBox::activated, this, [this] {
    context_.EditCommitted(QT_TRANSLATE_NOOP("corvex::EditSteps", "loop delay change"));
  });

  connect(insert_text, &QPushButton::clicked, this, [this] {
    context_.RunEdit(
        QT_TRANSLATE_NOOP("corvex::EditSteps", "Insert Text"),
        [](Session& s, Ui& ui) { InsertPsText(s.config, s.view.ps_page, ui); },
        /*updating=*/false);
  });
  connect(scrolling_text, &QPushButton::clicked, this, [this] {
    context_.RunEdit(
        QT_TRANSLATE_NOOP("corvex::EditSteps", "Scrolling Text"),
        [](Session& s, Ui& ui) { InsertScrollingText(s.config, s.view.ps_page, ui); },
        /*updating=*/false);
  });
  connect(make_active, &QPushButton::clicked, this, [this] {
    // The page is read at click time and copied into the transaction.
    const int page = context_.session().view.ps_page;
    (void)context_.RunTransaction(
        {TransactionKind::kMakeActive, page},
        [page](Ports& p, Session& s) { return ActivatePsPage(p, s, page); },
        /*updating=*/false);
  });
  connect(read, &QPushButton::clicked, this, [this] {
    const int page = context_.session().view.ps_page;
    // No transaction runs when BeginExchange refuses.
    if (!context_.BeginExchange(AppContext::Exchange::kRead, {MainTab::kPsn, page})) return;
    (void)context_.RunTransaction(
        {TransactionKind::kReadPsn, page},
        [page](Ports& p, Session& s) { return ReadPSN(p, s, page); },
        /*updating=*/true);
  });
  connect(send, &QPushButton::clicked, this, [this] {
    const int page = context_.session().view.ps_page;
    if (!context_.BeginExchange(AppContext::Exchange::kSend, {MainTab::kPsn, page})) return;
    (void)context_.RunTransaction(
        {TransactionKind::kSendPsn, page},
        [page](Ports& p, Session& s) { return SendPSN(p, s, page); },
        /*updating=*/false);
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    context_.RunEdit(
        QT_TRANSLATE_NOOP("corvex::EditSteps", "Clear"),
        [](Session& s, Ui&) { ClearPsPage(s.config, s.view.ps_page); },
        /*updating=*/true);
  });

  // Shows, from the start, the page the session names and its delay.
  ShowSelection();
}

void PsnTab::SelectPage(int page) {
  // QTabWidget reports -1 when it has no current tab; values outside the pages change nothing.
  if (page < 0 || page >= kPsPages) return;
  context_.session().view.ps_page = page;
  ShowPageLoopDelay();
}

void PsnTab::ShowPageLoopDelay() {
  const Session& session = context_.session();
  const int shown = ShownLoopDelay(session.config, session.view.ps_page);
  // A stored delay outside the list's range leaves the list on its previous entry.
  if (IsLoopDelay(shown)) loop_delay_->setCurrentIndex(shown - kMinLoopDelay);
}

void PsnTab::ShowSelection() {
  const int page = context_.session().view.ps_page;
  // Setting the tab emits currentChanged, which reaches SelectPage. When the tab is already right
  // no signal comes, so the delay is shown directly.
  if (page >= 0 && page < kPsPages && pages_->currentIndex() != page) {
    pages_->setCurrentIndex(page);  // SelectPage shows its delay
  } else {
    ShowPageLoopDelay();
  }
}

void PsnTab::ShowPage(int page) {
  if (page < 0 || page >= kPsPages) return;
  // The program rewrites the page: an edit left open would write old text
  // over the new.
  if (context_.updating()) delegates_[page]->DiscardOpenEdit();
  // The redraw waits for the refresher's interval.
  refresher_->Mark(models_[page]);
}

void PsnTab::ShowModel(Section section, int index) {
  switch (section) {
    case Section::kPsPage:
      ShowPage(index);
      break;
    case Section::kLoopDelay:
      // Only the shown page's delay is in the list, so a change to another page's delay needs no
      // redraw.
      if (index == context_.session().view.ps_page) refresher_->MarkSelection();
      break;
    case Section::kSelection:
      refresher_->MarkSelection();
      break;
    case Section::kAll:
      for (int p = 0; p < kPsPages; ++p) ShowPage(p);
      refresher_->MarkSelection();
      // Everything is drawn at once rather than after the interval.
      refresher_->Flush();
      break;
    default:
      break;
  }
}

}  // namespace corvex
