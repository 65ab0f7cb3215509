#include "ui/compare/compare_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "core/operations/transactions.h"
#include "ui/button_mnemonics.h"
#include "ui/core_texts.h"
#include "ui/live_switches.h"
#include "ui/settings_scope.h"

namespace corvex {

namespace {

constexpr int kDifferenceRole = Qt::UserRole + 1;

// The window's Ui without the steps of the scratch Read All: a step of it
// would tell the window that the encoder now holds the window's switches,
// which only a read into the window's own settings or a send can say.
class WithoutSteps : public ForwardingUi {
 public:
  using ForwardingUi::ForwardingUi;
  void ShowStep(const TransactionStep&) override {}
};

SettingsScope ScopeOf(const Difference& d) {
  switch (d.tab) {
    case MainTab::kPsn:
      return {MainTab::kPsn, d.page};
    case MainTab::kSchedule:
      return {MainTab::kSchedule, d.day};
    default:
      return {d.tab, 0};
  }
}

// The tab's own Send of a scope, under the name its button gives it.
std::pair<TransactionId, AppContext::Transaction> SendOf(SettingsScope scope) {
  using Kind = TransactionKind;
  switch (scope.tab) {
    case MainTab::kBasic:
      return {{Kind::kSendBasic}, SendBasic};
    case MainTab::kPsn:
      return {{Kind::kSendPsn, scope.index},
              [page = scope.index](Ports& p, Session& s) { return SendPSN(p, s, page); }};
    case MainTab::kSchedule:
      return {{Kind::kSendSchedule, scope.index},
              [day = scope.index](Ports& p, Session& s) { return SendSchedule(p, s, day); }};
    case MainTab::kRadioText:
      break;
  }
  return {{Kind::kSendRadioText}, SendRadioText};
}

}  // namespace

CompareDialog::CompareDialog(AppContext& context, std::vector<Difference> differences,
                             EncoderConfig encoder, QWidget* parent)
    : QDialog(parent),
      context_(context),
      differences_(std::move(differences)),
      encoder_(std::move(encoder)) {
  setObjectName(QStringLiteral("dlgCompare"));
  setWindowTitle(tr("Compare with Encoder"));
  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(this);
  summary->setObjectName(QStringLiteral("lblCompareSummary"));
  summary->setText(differences_.empty() ? tr("The encoder holds what these settings would send.")
                                        : tr("%n value(s) differ. Double-click one to go to it.",
                                             nullptr, static_cast<int>(differences_.size())));
  layout->addWidget(summary);

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("lstDifferences"));
  tree_->setColumnCount(3);
  tree_->setHeaderLabels({tr("Where"), tr("These settings"), tr("Encoder")});
  tree_->setRootIsDecorated(true);
  std::array<QTreeWidgetItem*, 4> groups{};
  for (std::size_t i = 0; i < differences_.size(); ++i) {
    const Difference& d = differences_[i];
    QTreeWidgetItem*& group = groups[static_cast<std::size_t>(d.tab)];
    if (!group) {
      group = new QTreeWidgetItem(tree_, {TabText(d.tab)});
      group->setFirstColumnSpanned(true);
    }
    const QString where =
        d.section == TabTitle(d.tab)
            ? QString::fromStdString(d.item)
            : StepNameText(d.section) + QStringLiteral(", ") + QString::fromStdString(d.item);
    auto* item = new QTreeWidgetItem(group, {where, QString::fromStdString(d.file_value),
                                             QString::fromStdString(d.encoder_value)});
    item->setData(0, kDifferenceRole, static_cast<int>(i));
  }
  tree_->expandAll();
  tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { Activated(item); });
  layout->addWidget(tree_);

  auto* buttons = new QDialogButtonBox(this);
  auto* take = buttons->addButton(tr("&Take Encoder's Values"), QDialogButtonBox::ActionRole);
  take->setObjectName(QStringLiteral("cmdTakeEncoderValues"));
  take->setToolTip(
      tr("Replaces the settings with the encoder's values where they differ; "
         "Edit → Undo takes them back in one step"));
  auto* send = buttons->addButton(tr("&Send Mine"), QDialogButtonBox::ActionRole);
  send->setObjectName(QStringLiteral("cmdSendMine"));
  // Enter closes: the dialog would otherwise make the first button its
  // default, and an Enter pressed out of habit would write the encoder's
  // values over the operator's edits.
  buttons->addButton(QDialogButtonBox::Close)->setDefault(true);
  MarkStandardButtons(*buttons);
  take->setEnabled(!differences_.empty());
  send->setEnabled(!differences_.empty());
  connect(take, &QPushButton::clicked, this, &CompareDialog::TakeEncoderValues);
  connect(send, &QPushButton::clicked, this, &CompareDialog::SendMine);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(640, 420);
}

void CompareDialog::Run(AppContext& context, QWidget* window) {
  CompareResult compared;
  const TransactionResult result = context.RunTransaction(
      {TransactionKind::kCompare},
      [&compared](Ports& ports, Session& session) {
        WithoutSteps ui(ports.ui);
        Ports quiet{ports.link, ui, ports.clock};
        compared = DiffWithEncoder(quiet, session);
        return compared.result;
      },
      /*updating=*/false);
  // The read saw the whole encoder: Send Changes after it (and after Send
  // Mine) sends only what differs from what it found.
  context.EncoderRead(compared.encoder, result);
  if (!result) return;
  // The read saw the encoder's switches: the window's switches show whether
  // they are what the encoder holds.
  context.confirmed_switches().Confirm(kAllSwitches, compared.encoder);
  context.RunOperation([](Session&, Ui&) {}, false);
  auto* dialog = new CompareDialog(context, std::move(compared.differences),
                                   std::move(compared.encoder), window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void CompareDialog::Activated(QTreeWidgetItem* item) {
  const QVariant index = item ? item->data(0, kDifferenceRole) : QVariant();
  if (!index.isValid()) return;
  GoTo(differences_.at(static_cast<std::size_t>(index.toInt())));
}

// The tab, page and day as the operator would choose them, then the cell.
void CompareDialog::GoTo(const Difference& d) {
  context_.RunOperation(
      [d](Session& s, Ui&) {
        s.view.main_tab = d.tab;
        if (d.page >= 0) s.view.ps_page = d.page;
        if (d.day >= 0) s.view.schedule_day = d.day;
      },
      false);
  QString grid;
  int row = -1, col = -1;
  if (d.what == CompareItem::kPsSegment) {
    grid = QStringLiteral("grdPSN%1").arg(d.page);
    row = PsPageSet::Row(d.segment);
    col = PsPageSet::Col(d.segment);
  } else if (d.what == CompareItem::kSchedulePage || d.what == CompareItem::kScheduleEnabled) {
    grid = QStringLiteral("grdSchedule%1").arg(d.day);
    row = d.hour + 1;
    col = Col(d.what == CompareItem::kSchedulePage ? ScheduleColumn::kPage
                                                   : ScheduleColumn::kEnabled);
  } else if (d.what == CompareItem::kRadioTextEntry) {
    grid = QStringLiteral("grdRadioText");
    row = d.entry + 1;
    col = Col(RadioTextColumn::kText);
  }
  QWidget* window = parentWidget();
  if (grid.isEmpty() || !window) return;
  if (auto* view = window->findChild<QTableView*>(grid)) {
    const QModelIndex cell = view->model()->index(row, col);
    view->setCurrentIndex(cell);
    view->scrollTo(cell);
  }
}

// One step, named so that Undo says what it takes back.
void CompareDialog::TakeEncoderValues() {
  const std::vector<Difference> differences = differences_;
  const EncoderConfig encoder = encoder_;
  context_.RunEdit(
      kTakeEncoderValuesStep,
      [&differences, &encoder](Session& s, Ui&) {
        for (const Difference& d : differences) TakeEncoderValue(s.config, encoder, d);
      },
      /*updating=*/true);
  accept();
}

// The tabs, pages and days that differ, in the order Send All walks them;
// the first that does not go through stops the rest.
void CompareDialog::SendMine() {
  std::vector<SettingsScope> scopes;
  for (const Difference& d : differences_) scopes.push_back(ScopeOf(d));
  for (const SettingsScope& scope : AllSettingsScopes()) {
    if (std::find(scopes.begin(), scopes.end(), scope) == scopes.end()) continue;
    if (!context_.BeginExchange(AppContext::Exchange::kSend, scope)) break;
    const auto [what, send] = SendOf(scope);
    if (!context_.RunTransaction(what, send, /*updating=*/false)) break;
  }
  accept();
}

}  // namespace corvex
