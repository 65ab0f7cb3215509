#include "ui/monitor/line_monitor.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/fixed_font.h"

namespace corvex {
namespace {

// The view takes new rows this often: ten batches a second keep up with the
// eye, and a Read All's hundreds of exchanges cost a handful of repaints.
constexpr int kBatchIntervalMs = 100;

// The hex column widens for frames of up to this many bytes: a PS segment's
// write and its answer, the longest of the common frames, show whole. The
// clock's, a schedule entry's, the AF list's and a Radiotext entry's are cut
// short with an ellipsis, the whole frame in the cell's tooltip, so that
// beside a Radiotext entry's meaning the fault stays in sight at 1280 pixels.
constexpr int kHexShownBytes = 17;

// Red in the lightness of the palette's text, so that it reads on a light
// and on a dark theme alike.
QColor WarningColour(const QPalette& palette) {
  const QColor text = palette.color(QPalette::Text);
  return text.lightness() < 128 ? QColor(0xB0, 0x1C, 0x1C) : QColor(0xFF, 0x8A, 0x80);
}

}  // namespace

TraceModel::TraceModel(const TraceLog& log, QObject* parent)
    : QAbstractTableModel(parent), log_(log), first_(log.added()), fixed_(FixedPitchFont()) {}

int TraceModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TraceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

const TraceLine& TraceModel::LineAt(int row) const {
  const std::uint64_t number = first_ + static_cast<std::uint64_t>(row);
  if (cached_ != number) {
    const std::uint64_t oldest = log_.added() - log_.size();
    // A row the log let go of before the next batch removes it: blank.
    cached_line_ = number >= oldest && number < log_.added()
                       ? log_.Line(static_cast<std::size_t>(number - oldest))
                       : TraceLine{};
    cached_ = number;
  }
  return cached_line_;
}

QVariant TraceModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  switch (role) {
    case Qt::DisplayRole: {
      if (index.column() == kClient) {
        return client_of_ ? client_of_(first_ + static_cast<std::uint64_t>(index.row()))
                          : QString();
      }
      const TraceLine& line = LineAt(index.row());
      switch (index.column()) {
        case kMs:
          return QString::number(line.ms);
        case kDirection:
          return line.sent ? QStringLiteral("tx") : QStringLiteral("rx");
        case kHex:
          return QString::fromStdString(line.hex);
        case kMeaning:
          return QString::fromStdString(line.meaning);
        case kFault:
          return QString::fromStdString(line.fault);
        default:
          return {};
      }
    }
    case Qt::ForegroundRole:
      if (!LineAt(index.row()).fault.empty() && warning_.isValid()) return warning_;
      return {};
    case Qt::FontRole:
      if (index.column() == kHex) return fixed_;
      return {};
    case Qt::ToolTipRole:
      // The whole frame, where the column shows only its start.
      if (index.column() == kHex) return QString::fromStdString(LineAt(index.row()).hex);
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == kMs) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant TraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kMs:
      return LineMonitor::tr("ms");
    case kClient:
      return LineMonitor::tr("Client");
    case kDirection:
      return LineMonitor::tr("Dir");
    case kHex:
      return LineMonitor::tr("Bytes (hex)");
    case kMeaning:
      return LineMonitor::tr("Meaning");
    case kFault:
      return LineMonitor::tr("Fault");
    default:
      return {};
  }
}

void TraceModel::Sync(bool show_new) {
  const std::uint64_t oldest = log_.added() - log_.size();
  const std::uint64_t end = first_ + static_cast<std::uint64_t>(rows_);
  if (first_ < oldest) {
    if (end <= oldest) {
      // Every row is gone: one reset instead of removing them one batch at
      // a time.
      beginResetModel();
      first_ = oldest;
      rows_ = 0;
      if (show_new) rows_ = static_cast<int>(log_.size());
      cached_ = UINT64_MAX;
      endResetModel();
      return;
    }
    const int gone = static_cast<int>(oldest - first_);
    beginRemoveRows({}, 0, gone - 1);
    first_ = oldest;
    rows_ -= gone;
    endRemoveRows();
  }
  if (!show_new) return;
  const auto added = static_cast<int>(log_.added() - (first_ + static_cast<std::uint64_t>(rows_)));
  if (added <= 0) return;
  beginInsertRows({}, rows_, rows_ + added - 1);
  rows_ += added;
  endInsertRows();
}

void TraceModel::Restart() {
  beginResetModel();
  first_ = log_.added();
  rows_ = 0;
  cached_ = UINT64_MAX;
  endResetModel();
}

std::uint64_t TraceModel::pending() const {
  const std::uint64_t end =
      std::max(first_ + static_cast<std::uint64_t>(rows_), log_.added() - log_.size());
  return log_.added() - end;
}

LineMonitor::LineMonitor(EncoderLink& link, Ui& ui, std::function<bool()> busy, QWidget* parent)
    : QDockWidget(tr("Line Monitor"), parent), link_(link), ui_(ui), busy_(std::move(busy)) {
  setObjectName(QStringLiteral("dockMonitor"));
  // Like the receiver preview: moved to any side, opened and closed from
  // the View menu.
  setFeatures(QDockWidget::DockWidgetMovable);
  // A name typed without an extension gets the one of the format saved, as
  // the dialog adds it before it asks about a file that exists.
  save_file_provider = [this](const QString& caption, const QString& filter) {
    QFileDialog dialog(this, caption);
    dialog.setObjectName(QStringLiteral("dlgMonitorSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(save_suffix_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
  };

  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  auto* buttons = new QHBoxLayout;
  const auto button = [body, buttons](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, body);
    b->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(b);
    return b;
  };
  pause_ = button("btnMonitorPause", tr("&Pause"));
  pause_->setCheckable(true);
  QPushButton* clear = button("btnMonitorClear", tr("Cle&ar"));
  save_text_ = button("btnMonitorSaveText", tr("Save as &Text..."));
  save_csv_ = button("btnMonitorSaveCsv", tr("Save as CSV..."));
  state_ = new QLabel(body);
  state_->setObjectName(QStringLiteral("lblMonitorState"));
  buttons->addWidget(state_, 1);
  // Shown while the operator has scrolled away from the newest row; a click
  // goes back to it and follows again.
  newest_ = button("btnMonitorNewest", tr("paused — newest row ↓"));
  newest_->setFlat(true);
  newest_->setToolTip(tr("Back to the newest row, following the new ones again"));
  newest_->hide();
  layout->addLayout(buttons);

  model_ = new TraceModel(log_, this);
  model_->set_warning_colour(WarningColour(palette()));
  model_->set_client_of([this](std::uint64_t number) {
    if (clients_.empty()) return QString();
    return QString::fromStdString(clients_[number % clients_.size()]);
  });
  table_ = new QTableView(body);
  table_->setObjectName(QStringLiteral("tblMonitor"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  // Fixed row heights and column widths: nothing is measured per row, so
  // ten thousand rows cost no more to lay out than ten.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  // The columns are as wide as what they hold (FitColumns), the fault last,
  // taking what room is left: the bytes and their meaning are never cut for
  // an empty fault column.
  QHeaderView* columns = table_->horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setStretchLastSection(true);
  ResetColumns();
  table_->setColumnHidden(TraceModel::kClient, true);
  layout->addWidget(table_);
  setWidget(body);

  QScrollBar* scroll = table_->verticalScrollBar();
  // Wherever the view is moved (the wheel, the scroll bar, the keys, the
  // range shrinking under it), it follows if it ended at the newest row.
  connect(scroll, &QScrollBar::valueChanged, this,
          [this, scroll](int value) { SetFollowing(value >= scroll->maximum()); });
  // New rows, a horizontal scroll bar or a smaller panel move the end: a
  // following view goes with it. A range that shrinks to the view's place
  // (a taller panel, Clear) brings the newest row into sight: it follows.
  connect(scroll, &QScrollBar::rangeChanged, this, [this, scroll](int, int maximum) {
    if (!following_ && scroll->value() < maximum) return;
    SetFollowing(true);
    scroll->setValue(maximum);
  });

  batch_timer_ = new QTimer(this);
  batch_timer_->setObjectName(QStringLiteral("tmrMonitor"));
  batch_timer_->setInterval(kBatchIntervalMs);
  connect(batch_timer_, &QTimer::timeout, this, &LineMonitor::Batch);

  menu_action_ = new QAction(tr("&Line Monitor"), this);
  menu_action_->setObjectName(QStringLiteral("mnuLineMonitor"));
  menu_action_->setCheckable(true);
  connect(menu_action_, &QAction::toggled, this, &LineMonitor::SetOpen);
  connect(pause_, &QPushButton::toggled, this, &LineMonitor::SetPaused);
  connect(clear, &QPushButton::clicked, this, &LineMonitor::Clear);
  connect(newest_, &QPushButton::clicked, this, [this] {
    SetFollowing(true);
    table_->scrollToBottom();
  });
  connect(save_text_, &QPushButton::clicked, this, [this] { AskAndSave(false); });
  connect(save_csv_, &QPushButton::clicked, this, [this] { AskAndSave(true); });
  ShowState();
}

// The watch ends quietly: its end is not news to a panel going away.
LineMonitor::~LineMonitor() {
  if (watcher_) watcher_->Stop();
}

// Room around a cell's text: the style's margin on each side, and a little
// air.
int LineMonitor::CellPadding() const {
  return 2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 8;
}

void LineMonitor::ResetColumns() {
  QHeaderView* columns = table_->horizontalHeader();
  const QFontMetrics metrics(table_->font());
  const int padding = CellPadding();
  const int header_margin =
      2 * columns->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, columns) + 8;
  const auto header = [&](int column) {
    return columns->fontMetrics().horizontalAdvance(
               model_->headerData(column, Qt::Horizontal).toString()) +
           header_margin;
  };
  // Milliseconds run to seven digits in a long session; the direction is
  // "tx" or "rx".
  columns->resizeSection(TraceModel::kMs,
                         std::max(header(TraceModel::kMs),
                                  metrics.horizontalAdvance(QStringLiteral("0000000")) + padding));
  columns->resizeSection(TraceModel::kDirection,
                         std::max(header(TraceModel::kDirection),
                                  metrics.horizontalAdvance(QStringLiteral("tx")) + padding));
  for (int column : {TraceModel::kClient, TraceModel::kHex, TraceModel::kMeaning}) {
    columns->resizeSection(column, header(column));
  }
}

// The hex and meaning columns grow to the widest of `rows` (the newest;
// never narrower than they are, so that the table does not jump), the hex
// column no wider than kHexShownBytes need. Only new
// rows are measured, and at most the newest few hundred of a batch: a
// resumed view of ten thousand rows costs no more than a Read All's batch.
void LineMonitor::FitColumns(int first, int end) {
  constexpr int kMeasuredRows = 256;
  first = std::max(first, end - kMeasuredRows);
  if (first >= end) return;
  QHeaderView* columns = table_->horizontalHeader();
  const QFontMetrics metrics(table_->font());
  const QFontMetrics fixed(
      model_->data(model_->index(first, TraceModel::kHex), Qt::FontRole).value<QFont>());
  int hex = 0;
  int meaning = 0;
  int client = 0;
  for (int row = first; row < end; ++row) {
    client =
        std::max(client, metrics.horizontalAdvance(
                             model_->data(model_->index(row, TraceModel::kClient)).toString()));
    hex = std::max(hex, fixed.horizontalAdvance(
                            model_->data(model_->index(row, TraceModel::kHex)).toString()));
    meaning =
        std::max(meaning, metrics.horizontalAdvance(
                              model_->data(model_->index(row, TraceModel::kMeaning)).toString()));
  }
  const int padding = CellPadding();
  hex = std::min(hex, fixed.horizontalAdvance(QString(3 * kHexShownBytes - 1, QLatin1Char('0'))));
  if (hex + padding > columns->sectionSize(TraceModel::kHex)) {
    columns->resizeSection(TraceModel::kHex, hex + padding);
  }
  if (meaning + padding > columns->sectionSize(TraceModel::kMeaning)) {
    columns->resizeSection(TraceModel::kMeaning, meaning + padding);
  }
  if (client > 0 && client + padding > columns->sectionSize(TraceModel::kClient)) {
    columns->resizeSection(TraceModel::kClient, client + padding);
  }
}

void LineMonitor::changeEvent(QEvent* event) {
  // A new theme: the failures' red follows its text.
  if (event->type() == QEvent::PaletteChange) {
    model_->set_warning_colour(WarningColour(palette()));
    table_->viewport()->update();
  }
  QDockWidget::changeEvent(event);
}

void LineMonitor::SetOpen(bool open) {
  if (menu_action_->isChecked() != open) menu_action_->setChecked(open);  // comes back here
  if (open == listening_) return;
  listening_ = open;
  // Closed, the link has no observer and spends nothing on the monitor.
  link_.set_observer(open && station_.empty() ? &log_ : nullptr);
  FollowLine();
  if (open) {
    batch_timer_->start();
  } else {
    batch_timer_->stop();
  }
  setVisible(open);
  Batch();
}

void LineMonitor::WatchStation(const std::string& socket, const std::string& token,
                               const std::string& ca_file) {
  // The same service again: a watch that ended (the service restarted) is
  // started again.
  if (socket == station_ && token == station_token_ && ca_file == station_ca_file_) {
    FollowLine();
    return;
  }
  station_ = socket;
  station_token_ = token;
  station_ca_file_ = ca_file;
  // Only a service's line has other clients to name.
  table_->setColumnHidden(TraceModel::kClient, station_.empty());
  if (listening_) link_.set_observer(station_.empty() ? &log_ : nullptr);
  if (watcher_) watcher_->Stop();
  FollowLine();
}

void LineMonitor::FollowLine() {
  watch_fault_.clear();
  if (!listening_ || station_.empty()) {
    if (watcher_) watcher_->Stop();
    ShowState();
    return;
  }
  if (watching()) {
    ShowState();
    return;
  }
  if (!watcher_) {
    watcher_ = std::make_unique<StationWatcher>(
        [this](const StationLineEvent& event) { TakeLineEvent(event); },
        [this](const std::string& reason) {
          watch_fault_ = QString::fromStdString(reason);
          ShowState();
        });
  }
  std::string error;
  if (!watcher_->Start(station_, "corvex", station_token_, station_ca_file_, error)) {
    watch_fault_ = QString::fromStdString(
        watcher_->not_allowed().empty() ? error : "Not allowed: " + watcher_->not_allowed());
  }
  ShowState();
}

void LineMonitor::TakeLineEvent(const StationLineEvent& event) {
  if (!watch_clock_.isValid()) watch_clock_.start();
  TraceEvent kept;
  kept.ms = watch_clock_.elapsed();
  kept.size = static_cast<std::uint32_t>(event.bytes.size());
  kept.expected = static_cast<std::uint32_t>(event.expected);
  kept.fault = event.fault;
  kept.sent = event.sent;
  std::copy_n(event.bytes.begin(), std::min(event.bytes.size(), TraceEvent::kKeptBytes),
              kept.bytes.begin());
  if (clients_.empty()) clients_.resize(std::max<std::size_t>(log_.capacity(), 1));
  clients_[log_.added() % clients_.size()] = event.client;
  log_.Add(kept);
}

void LineMonitor::ShowPending() { Batch(); }

void LineMonitor::Batch() {
  QScrollBar* scroll = table_->verticalScrollBar();
  const int value_before = scroll->value();
  const std::uint64_t first_before = model_->first();
  const int rows_before = model_->rowCount();
  // A current row about to leave the log would pass the current cell on to
  // the row after it, and the view would scroll to that row: the current
  // cell leaves with its row instead.
  const QModelIndex current = table_->currentIndex();
  if (current.isValid() &&
      model_->first() + static_cast<std::uint64_t>(current.row()) < log_.added() - log_.size()) {
    table_->selectionModel()->clearCurrentIndex();
  }
  // What this batch appends (the log may have let go of rows at the top).
  const auto appended =
      static_cast<int>(paused_ ? 0 : std::min<std::uint64_t>(model_->pending(), log_.size()));
  model_->Sync(!paused_);
  if (appended > 0) FitColumns(model_->rowCount() - appended, model_->rowCount());
  const std::uint64_t gone = model_->first() - first_before;
  if (!following_ && gone > 0) {
    // The rows the operator scrolled to stay in place as older ones leave
    // the top; moved before the range shrinks, which would otherwise take
    // a view near the end for one at it.
    const int row_step = table_->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                             ? 1
                             : table_->verticalHeader()->defaultSectionSize();
    const auto shift = static_cast<int>(std::min<std::uint64_t>(gone, log_.capacity())) * row_step;
    scroll->setValue(std::max(0, value_before - shift));
  }
  if (model_->rowCount() != rows_before || gone > 0) {
    // The scroll range now, not at the view's next delayed layout; a
    // following view moves to its end as it changes.
    table_->doItemsLayout();
  }
  const bool idle = !busy_ || !busy_();
  save_text_->setEnabled(idle);
  save_csv_->setEnabled(idle);
  ShowState();
}

void LineMonitor::ShowState() {
  QString lines = tr("%n lines", nullptr, model_->rowCount());
  if (!watch_fault_.isEmpty()) {
    lines = tr("%1, the service's line not watched: %2").arg(lines, watch_fault_);
  }
  if (paused_) {
    state_->setText(tr("%1, paused: %2 new").arg(lines).arg(model_->pending()));
  } else {
    state_->setText(lines);
  }
}

void LineMonitor::SetFollowing(bool following) {
  if (following == following_) return;
  following_ = following;
  newest_->setVisible(!following);
}

void LineMonitor::SetPaused(bool paused) {
  if (pause_->isChecked() != paused) pause_->setChecked(paused);  // comes back here
  if (paused == paused_) return;
  paused_ = paused;
  pause_->setText(paused ? tr("Res&ume") : tr("&Pause"));
  Batch();
}

void LineMonitor::Clear() {
  log_.Clear();
  watch_clock_.invalidate();
  model_->Restart();
  ResetColumns();
  SetFollowing(true);
  ShowState();
}

bool LineMonitor::SaveText(const QString& path) { return Save(path, log_.Text()); }

bool LineMonitor::SaveCsv(const QString& path) { return Save(path, log_.Csv()); }

bool LineMonitor::Save(const QString& path, const std::string& contents) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) &&
      file.write(contents.data(), static_cast<qint64>(contents.size())) ==
          static_cast<qint64>(contents.size()) &&
      file.commit()) {
    return true;
  }
  const QString message =
      tr("Unable to save the line monitor to %1: %2").arg(path, file.errorString());
  if (message_sink) {
    message_sink(message);
  } else {
    ui_.ShowMessage(message.toStdString());
  }
  return false;
}

void LineMonitor::AskAndSave(bool csv) {
  if (busy_ && busy_()) return;
  save_suffix_ = csv ? QStringLiteral("csv") : QStringLiteral("txt");
  const QString path = csv ? save_file_provider(tr("Save the Line Monitor as CSV"),
                                                tr("CSV files (*.csv);;All files (*)"))
                           : save_file_provider(tr("Save the Line Monitor as Text"),
                                                tr("Text files (*.txt);;All files (*)"));
  if (path.isEmpty()) return;
  (void)(csv ? SaveCsv(path) : SaveText(path));
}

}  // namespace corvex
