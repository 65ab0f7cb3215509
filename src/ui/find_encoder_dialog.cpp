/*
 * Lists the serial ports, runs a supplied search over them, and lets the operator choose an
 * encoder that answered. Start blocks inside the search call and hands the dialog to it, so the
 * search can report each port's progress through Trying and Done, which update that port's row.
 * While running_ is set, the Stop button, Esc and the close box call the stop callback instead of
 * closing the dialog. Once the search returns, ShowFound sums up the ports that answered and
 * selects the first of them. ShowRunning derives every control's state from running_ and from
 * whether the selected row's port answered. Use copies that result into chosen_ and accepts the
 * dialog.
 */
#include "ui/find_encoder_dialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace corvex {

namespace {

// Column indexes of the port list; kColumnCount comes last, so it equals the number of columns.
enum Column { kPortColumn, kDescriptionColumn, kResultColumn, kColumnCount };

// A port's name as the file system's bytes decode.
QString Name(const std::string& port) { return QFile::decodeName(QByteArray::fromStdString(port)); }

// The rates are joined in the given order: {9600, 19200} gives "9600, 19200", and an empty list
// gives an empty string.
QString RatesText(const std::vector<int>& bauds) {
  QStringList rates;
  for (const int baud : bauds) rates << QString::number(baud);
  return rates.join(QStringLiteral(", "));
}

// "minicom[1234]", or "process 1234" when the program is not known.
QString HolderShown(const PortHolder& holder) {
  // Without a program name, only the process number can be shown.
  if (holder.program.empty()) return FindEncoderDialog::tr("process %1").arg(holder.pid);
  return QStringLiteral("%1[%2]").arg(QString::fromStdString(holder.program)).arg(holder.pid);
}

// A port's outcome as the search names it (SearchOutcomeText), in the
// window's language.
QString OutcomeText(const PortSearchResult& result) {
  // A result without a baud rate shows "?" in place of the number.
  const QString baud = result.baud ? QString::number(*result.baud) : QStringLiteral("?");
  switch (result.outcome) {
    case SearchOutcome::kFound:
      return FindEncoderDialog::tr("found at %1 baud").arg(baud);
    case SearchOutcome::kCodeRefused:
      return FindEncoderDialog::tr("answers at %1 baud but refuses the connect code").arg(baud);
    case SearchOutcome::kNoAnswer:
      return FindEncoderDialog::tr("no answer");
    case SearchOutcome::kNotOpened:
      return FindEncoderDialog::tr("not opened (%1)").arg(QString::fromStdString(result.detail));
    case SearchOutcome::kHeld:
      return FindEncoderDialog::tr("held by %1, not probed").arg(HolderShown(result.holder));
    case SearchOutcome::kStationService:
      // When the station service offers sockets, the first one is named as the way to reach the
      // encoder instead of the port.
      if (result.sockets.empty()) {
        return FindEncoderDialog::tr("owned by the station service %1, not probed")
            .arg(HolderShown(result.holder));
      }
      return FindEncoderDialog::tr("owned by the station service %1, not probed; use %2")
          .arg(HolderShown(result.holder), QString::fromStdString(result.sockets.front()));
    case SearchOutcome::kCancelled:
      break;
  }
  // kCancelled, and any outcome the switch does not list, read "stopped".
  return FindEncoderDialog::tr("stopped");
}

// A port's line of the result (SearchResultLine), in the window's language.
QString ResultLine(const PortSearchResult& result) {
  const QString port = Name(result.port.port);
  // Ports where no encoder was found read "port: outcome".
  if (result.outcome != SearchOutcome::kFound) {
    return QStringLiteral("%1: %2").arg(port, OutcomeText(result));
  }
  // A found result is expected to carry a baud rate; 0 is shown if it does not.
  const QString baud = QString::number(result.baud.value_or(0));
  // A port without a description gets the shorter line.
  if (result.port.description.empty())
    return FindEncoderDialog::tr("Found: %1 at %2 baud").arg(port, baud);
  return FindEncoderDialog::tr("Found: %1 at %2 baud \u2014 %3")
      .arg(port, baud, QString::fromStdString(result.port.description));
}

}  // namespace

// `bauds` is used only for the note's text and is not kept; the search itself receives only
// ports_.
FindEncoderDialog::FindEncoderDialog(std::vector<SearchPort> ports, std::vector<int> bauds,
                                     Search search, std::function<void()> stop, QWidget* parent)
    : QDialog(parent),
      ports_(std::move(ports)),
      search_(std::move(search)),
      stop_(std::move(stop)),
      list_(new QTreeWidget(this)),
      result_(new QLabel(this)) {
  setObjectName(QStringLiteral("dlgFindEncoder"));
  setWindowTitle(tr("Find Encoder"));

  auto* note =
      new QLabel(tr("Start looks for the encoder on each port below, at %1 baud in this order, "
                    "with the link check and the connect alone. A port that another program "
                    "or a station service holds is left alone.")
                     .arg(RatesText(bauds)),
                 this);
  note->setWordWrap(true);

  list_->setObjectName(QStringLiteral("lstFindPorts"));
  list_->setColumnCount(kColumnCount);
  list_->setHeaderLabels({tr("Port"), tr("Description"), tr("Result")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->header()->setStretchLastSection(true);
  // One row per port, in ports_ order: RowOf and ShowRunning rely on row i showing ports_[i].
  for (const SearchPort& port : ports_) {
    auto* row = new QTreeWidgetItem(list_);
    row->setText(kPortColumn, Name(port.port));
    row->setText(kDescriptionColumn, QString::fromStdString(port.description));
    row->setToolTip(kPortColumn, Name(port.port));
  }
  for (int column : {kPortColumn, kDescriptionColumn}) list_->resizeColumnToContents(column);
  // With no ports, this text stays, and ShowRunning keeps Start disabled.
  if (ports_.empty()) result_->setText(tr("This computer reports no serial port."));
  result_->setObjectName(QStringLiteral("lblFindResult"));
  result_->setWordWrap(true);
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(this);
  start_ = buttons->addButton(tr("&Start"), QDialogButtonBox::ActionRole);
  start_->setObjectName(QStringLiteral("btnFindStart"));
  stop_button_ = buttons->addButton(tr("S&top"), QDialogButtonBox::ActionRole);
  stop_button_->setObjectName(QStringLiteral("btnFindStop"));
  use_ = buttons->addButton(tr("&Use"), QDialogButtonBox::AcceptRole);
  use_->setObjectName(QStringLiteral("btnFindUse"));
  use_->setToolTip(tr("Choose the selected encoder's port and baud rate"));
  close_ = buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
  close_->setObjectName(QStringLiteral("btnFindClose"));
  // Enter starts nothing by itself: a search writes to every port.
  for (QPushButton* button : {start_, stop_button_, use_, close_}) button->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(list_, 1);
  layout->addWidget(result_);
  layout->addWidget(buttons);

  connect(start_, &QPushButton::clicked, this, &FindEncoderDialog::Start);
  // Asks the search to stop only while one runs, then disables Stop so that it is pressed only
  // once per search.
  connect(stop_button_, &QPushButton::clicked, this, [this] {
    if (running_ && stop_) stop_();
    stop_button_->setEnabled(false);
  });
  connect(use_, &QPushButton::clicked, this, &FindEncoderDialog::Use);
  connect(close_, &QPushButton::clicked, this, &FindEncoderDialog::reject);
  // Changing the selection recomputes whether Use applies to the newly selected row.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { ShowRunning(running_); });
  // A double-click acts as Use only on a row whose port answered.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (use_->isEnabled()) Use();
  });
  // Sets up the idle state: Start enabled only when there are ports, Stop hidden, Use disabled.
  ShowRunning(false);
  // At least 560 by 320 pixels, larger if the contents need it.
  resize(sizeHint().expandedTo(QSize(560, 320)));
}

void FindEncoderDialog::Start() {
  // Does nothing while a search runs, when there are no ports, or when no search was supplied.
  if (running_ || ports_.empty() || !search_) return;
  // The previous results and choice are dropped, so Use cannot pick a stale result while the new
  // search runs.
  results_.clear();
  chosen_.reset();
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    list_->topLevelItem(i)->setText(kResultColumn, tr("waiting"));
  }
  result_->setText(tr("Searching\u2026"));
  ShowRunning(true);
  // Blocks until the search returns; meanwhile the search reports back through Trying and Done on
  // this dialog.
  const std::vector<PortSearchResult> results = search_(ports_, *this);
  ShowRunning(false);
  // results_ is filled only after ShowRunning(false) has run, so Use stays disabled at that point;
  // ShowFound then enables it once it has selected a row.
  results_ = results;
  ShowFound();
}

void FindEncoderDialog::Trying(const SearchPort& port, int baud) {
  // A port that is not in the list is ignored.
  if (QTreeWidgetItem* row = RowOf(port)) {
    row->setText(kResultColumn, tr("trying %1 baud\u2026").arg(baud));
    list_->scrollToItem(row);
  }
}

void FindEncoderDialog::Done(const PortSearchResult& result) {
  if (QTreeWidgetItem* row = RowOf(result.port)) {
    row->setText(kResultColumn, OutcomeText(result));
    row->setToolTip(kResultColumn, ResultLine(result));
  }
}

QTreeWidgetItem* FindEncoderDialog::RowOf(const SearchPort& port) const {
  for (std::size_t i = 0; i < ports_.size(); ++i) {
    // Matches by port name only; the first match wins, and its index is also its row.
    if (ports_[i].port == port.port) return list_->topLevelItem(static_cast<int>(i));
  }
  return nullptr;
}

// The found ports, each as the search names it; the first one selected,
// ready for Use.
void FindEncoderDialog::ShowFound() {
  QStringList lines;
  QTreeWidgetItem* first = nullptr;
  for (const PortSearchResult& result : results_) {
    // Only results that answered() are listed and can be selected.
    if (!result.answered()) continue;
    lines << ResultLine(result);
    if (first == nullptr) first = RowOf(result.port);
  }
  if (lines.isEmpty()) {
    bool stopped = false;
    // The search counts as stopped if any port's outcome was kCancelled.
    for (const PortSearchResult& result : results_) {
      stopped = stopped || result.outcome == SearchOutcome::kCancelled;
    }
    lines << (stopped ? tr("Stopped before an encoder answered.")
                      : tr("No encoder answered on these ports."));
  }
  result_->setText(lines.join(QLatin1Char('\n')));
  // Selecting the row fires currentItemChanged, which runs ShowRunning; the call below also covers
  // the case where no row was selected.
  if (first != nullptr) list_->setCurrentItem(first);
  ShowRunning(false);
}

void FindEncoderDialog::ShowRunning(bool running) {
  running_ = running;
  // Start stays disabled while a search runs and whenever there are no ports.
  start_->setEnabled(!running && !ports_.empty());
  stop_button_->setVisible(running);
  stop_button_->setEnabled(running);
  close_->setEnabled(!running);
  list_->setEnabled(!running);
  bool usable = false;
  if (!running) {
    // With no current item, the row is -1, and Use stays disabled.
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    for (const PortSearchResult& result : results_) {
      usable = usable || (result.answered() && row >= 0 &&
                          result.port.port == ports_[static_cast<std::size_t>(row)].port);
    }
  }
  use_->setEnabled(usable);
}

void FindEncoderDialog::Use() {
  const int row = list_->indexOfTopLevelItem(list_->currentItem());
  // Ignored while a search runs or when no row is selected.
  if (running_ || row < 0) return;
  for (const PortSearchResult& result : results_) {
    if (result.answered() && result.port.port == ports_[static_cast<std::size_t>(row)].port) {
      // Keeps a copy of the answering result for the caller and closes the dialog as accepted.
      chosen_ = result;
      accept();
      return;
    }
  }
}

// Esc and the close box stop a search that runs; the dialog closes once
// it has ended.
void FindEncoderDialog::reject() {
  // While a search runs, reject only asks it to stop and returns without closing the dialog.
  if (running_) {
    if (stop_) stop_();
    stop_button_->setEnabled(false);
    return;
  }
  QDialog::reject();
}

void FindEncoderDialog::closeEvent(QCloseEvent* event) {
  if (running_) {
    // Ignoring the event keeps the window open; reject then asks the running search to stop.
    event->ignore();
    reject();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace corvex
