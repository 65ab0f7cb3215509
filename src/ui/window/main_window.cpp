#include "ui/window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <tuple>
#include <utility>

#include "core/clock/clock.h"
#include "core/files/settings_file.h"
#include "core/link/network_names.h"
#include "core/operations/send_changes.h"
#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "serial/port_report.h"
#include "ui/about_dialog.h"
#include "ui/app_icon.h"
#include "ui/basic/basic_tab.h"
#include "ui/clock_dialog.h"
#include "ui/compare/compare_dialog.h"
#include "ui/core_texts.h"
#include "ui/file_drop.h"
#include "ui/grids/grid_view.h"
#include "ui/grids/psn_tab.h"
#include "ui/grids/radiotext_tab.h"
#include "ui/grids/schedule_tab.h"
#include "ui/grids/week_view.h"
#include "ui/marks/text_1252.h"
#include "ui/monitor/line_monitor.h"
#include "ui/preview/receiver_preview.h"
#include "ui/program_options.h"
#include "ui/recent_files.h"
#include "ui/remembered_choices.h"
#include "ui/wheel_focus.h"
#include "ui/window/encoder_switches.h"
#include "ui/window/status_texts.h"

namespace corvex {

namespace {

constexpr int kProgressIntervalMs = 100;  // tmrProgress
constexpr int kPcClockIntervalMs = 1000;  // Timer1
// Room for all ten page tabs of the PSN tab, and well inside a 1024x768
// screen.
constexpr QSize kDefaultSize{860, 540};

}  // namespace

MainWindow::MainWindow(SerialPort& port, Clock& clock, Pump& pump, const LinkSettings& link,
                       PortLister port_lister, QString settings_path, QWidget* parent)
    : QMainWindow(parent),
      clock_(clock),
      ui_(*this),
      link_(port, clock, pump),
      ports_{link_, ui_, clock},
      port_lister_(std::move(port_lister)),
      settings_path_(std::move(settings_path)) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowIcon(AppIcon());
  session_.link = link;
  own_charset_ = link.charset;
  link_.set_cancel_flag(&cancel_requested_);
  ui_.wire_charset = [this] { return session_.link.charset; };

  BuildTabs();
  // A pressed toggle is a live switch that is on (TA, clock, RadioText): it
  // is drawn in the highlight colour, so that it cannot be mistaken for a
  // released one at a glance. The style sheet is set on the three buttons
  // alone: on the whole window it would make every widget slower to polish
  // and paint.
  for (const char* name : {"togTrafficAnnounce", "togClockEnable", "togRadiotextEnable"}) {
    if (auto* toggle = findChild<QPushButton*>(QString::fromLatin1(name))) {
      toggle->setStyleSheet(
          QStringLiteral("QPushButton:checked { background-color: palette(highlight);"
                         " color: palette(highlighted-text); border: 1px solid palette(shadow);"
                         " border-radius: 3px; padding: 4px 8px; }"
                         // Not confirmed by the encoder: a dashed frame besides the "?" mark.
                         " QPushButton[encoderState=\"unknown\"] { border: 1px dashed"
                         " palette(shadow); border-radius: 3px; padding: 4px 8px; }"));
    }
  }
  BuildPreview();
  // View > Line Monitor: closed at start, and the link has an observer only
  // while it is open.
  monitor_ = new LineMonitor(
      link_, ui_, [this] { return busy_; }, this);
  monitor_->message_sink = [this](const QString& text) { ui_.ShowText(text); };
  addDockWidget(Qt::BottomDockWidgetArea, monitor_);
  monitor_->hide();
  BuildMenus();
  BuildStatusBar();
  resize(kDefaultSize.expandedTo(minimumSizeHint()));
  // Remembered between runs (remembered_choices.h): where the file dialogs
  // start; a settings file dropped on the window opens; the lists and spin
  // boxes take the wheel only once they have the focus, so that scrolling
  // past them changes nothing.
  ui_.start_folder = [this] { return FileDialogFolder(settings_path_); };
  new SettingsFileDrop(this, [this](const QString& file) { OpenOtherFile(file); });
  KeepWheelForFocused(this);

  progress_timer_ = new QTimer(this);
  progress_timer_->setObjectName(QStringLiteral("tmrProgress"));
  progress_timer_->setInterval(kProgressIntervalMs);
  connect(progress_timer_, &QTimer::timeout, this,
          [this] { status_->Show(ProgressTickText(status_->text())); });
  pc_clock_timer_ = new QTimer(this);
  pc_clock_timer_->setObjectName(QStringLiteral("Timer1"));
  pc_clock_timer_->setInterval(kPcClockIntervalMs);
  connect(pc_clock_timer_, &QTimer::timeout, this, [this] { basic_tab_->ShowPCTime(Now()); });

  // Start-up: the idle state and file state, the encoder clock, the PC
  // clock; the lists and grids were filled when their tabs were built. No
  // transaction and no file access.
  InitializeProgram();
  InitRDSClock(session_, Now());
  basic_tab_->ShowPCTime(Now());
  pc_clock_timer_->start();
  saved_ = session_.config;
  history_.Reset(session_.config);
  ShowModel(Section::kAll);
  ShowEditState();
}

MainWindow::~MainWindow() {
  // Its socket would tell the window of the watch's end while the window's
  // members are already gone.
  switch_watch_.reset();
  // The tabs go first, while the window is still whole: a field that loses
  // the focus as a shown window goes away reports its edit to the window.
  delete takeCentralWidget();
  (void)link_.ClosePort();
}

void MainWindow::BuildTabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTabMain"));
  selection_refresher_ = new GridRefresher([this] { ShowSelection(); }, this);
  basic_tab_ = new BasicTab(*this, tabs_);
  auto* psn = new PsnTab(*this, tabs_);
  auto* schedule = new ScheduleTab(*this, tabs_);
  auto* radiotext = new RadioTextTab(*this, tabs_);
  tabs_->addTab(basic_tab_, TabText(MainTab::kBasic));
  tabs_->addTab(psn, TabText(MainTab::kPsn));
  tabs_->addTab(schedule, TabText(MainTab::kSchedule));
  tabs_->addTab(radiotext, TabText(MainTab::kRadioText));
  views_ = {basic_tab_, psn, schedule, radiotext};
  setCentralWidget(tabs_);
  connect(this, &MainWindow::settingsChanged, schedule->week_view(), &WeekView::Refresh);

  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (showing_selection_ || index < 0) return;
    session_.view.main_tab = static_cast<MainTab>(index);
  });
  connect(basic_tab_, &BasicTab::ModifyClockRequested, this, &MainWindow::ModifyCT);

  // frmClock exists, hidden, from start-up to the end.
  clock_dialog_ = new ClockDialog(*this, this);
}

// What a radio shows, beside the tabs; closed and opened again from the
// View menu.
void MainWindow::BuildPreview() {
  preview_dock_ = new QDockWidget(tr("Receiver Preview"), this);
  preview_dock_->setObjectName(QStringLiteral("dockPreview"));
  // It moves to any side; View > Receiver Preview shows and hides it. The
  // style's small float and close buttons of the title bar are left out:
  // they are smaller than the window's other controls allow.
  preview_dock_->setFeatures(QDockWidget::DockWidgetMovable);
  preview_ = new ReceiverPreview(session_, clock_, preview_dock_);
  preview_->set_traffic_announcement(
      [this] { return confirmed_.Known(LiveSwitch::kTrafficAnnounce); });
  preview_dock_->setWidget(preview_);
  connect(this, &MainWindow::settingsChanged, preview_, &ReceiverPreview::Refresh);
  addDockWidget(Qt::RightDockWidgetArea, preview_dock_);
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(true);
  status_ = new StatusPanel(bar);
  status_->setObjectName(QStringLiteral("StatusPanel1"));
  status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Room for "Working " and its 17 ">" so the panel does not jump.
  status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(CoreText(kWorkingText) +
                                                                    QString(17, QLatin1Char('>'))) +
                           16);
  bar->addWidget(status_, 1);

  // Beside the first panel, which keeps its own texts: the step while Read
  // All or Send All runs, Cancel while any transaction runs, how the last
  // transaction ended, the last live change, the port in use.
  auto panel = [bar](const char* name) {
    auto* label = new StatusPanel(bar);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
  };
  step_panel_ = panel("StatusStep");
  step_panel_->hide();
  bar->addWidget(step_panel_);
  cancel_button_ = new QPushButton(tr("Cancel"), bar);
  cancel_button_->setObjectName(QStringLiteral("btnCancel"));
  cancel_button_->setAutoDefault(false);
  cancel_button_->setFocusPolicy(Qt::NoFocus);
  cancel_button_->setToolTip(tr("Stop after the exchange in flight (Esc)"));
  cancel_button_->hide();
  connect(cancel_button_, &QPushButton::clicked, this, &MainWindow::CancelTransaction);
  bar->addWidget(cancel_button_);
  // Shown once they have something to say, not as empty frames.
  result_panel_ = panel("StatusResult");
  result_panel_->hide();
  bar->addWidget(result_panel_);
  // When the station service's record was last confirmed: shown only while
  // the window works through a service (ShowRecord).
  record_panel_ = new QLabel(bar);
  record_panel_->setObjectName(QStringLiteral("StatusRecord"));
  record_panel_->hide();
  bar->addPermanentWidget(record_panel_);
  live_panel_ = panel("StatusLiveChange");
  live_panel_->hide();
  bar->addPermanentWidget(live_panel_);
  // A link to Find Encoder, shown only where the port cannot be the
  // encoder's.
  find_hint_ = new QLabel(bar);
  find_hint_->setObjectName(QStringLiteral("StatusFindHint"));
  find_hint_->setTextFormat(Qt::RichText);
  find_hint_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  find_hint_->hide();
  connect(find_hint_, &QLabel::linkActivated, this, &MainWindow::FindEncoder);
  bar->addPermanentWidget(find_hint_);
  port_panel_ = panel("StatusPort");
  bar->addPermanentWidget(port_panel_);
  ShowPort();

  cancel_shortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  cancel_shortcut_->setObjectName(QStringLiteral("shortcutCancel"));
  cancel_shortcut_->setWhatsThis(tr("Cancel the exchange with the encoder"));
  cancel_shortcut_->setEnabled(false);
  connect(cancel_shortcut_, &QShortcut::activated, this, &MainWindow::CancelTransaction);
}

void MainWindow::ChooseCharset(WireCharset charset) {
  // A station service's texts travel in its own character set.
  if (!StationSocket().empty()) return;
  SetCharset(charset, true);
}

void MainWindow::RestoreDocks() {
  const QByteArray docks = RememberedDocks(settings_path_);
  if (docks.isEmpty() || !restoreState(docks)) return;
  // restoreState shows and hides the panels behind their View entries'
  // backs: the entries follow, and the monitor's log listens only while
  // its panel is open.
  preview_action_->setChecked(!preview_dock_->isHidden());
  monitor_->SetOpen(!monitor_->isHidden());
}

void MainWindow::ShowPort() {
  ShowFindHint();
  const std::string socket = StationSocket();
  if (socket.empty()) {
    port_panel_->Show(PortPanelText(session_.link));
    port_menu_->ShowLineBaud(std::nullopt);
    return;
  }
  const std::optional<StationWelcome>& welcome = station_->welcome();
  port_panel_->Show(StationPortPanelText(session_.link.port, welcome ? welcome->port : "",
                                         welcome ? welcome->baud : 0,
                                         welcome ? welcome->role : StationClientRole::kLocal));
  // The service's line runs at its own rate, shown as the character set is.
  port_menu_->ShowLineBaud(
      welcome && !IsNetworkPortName(welcome->port) ? std::optional(welcome->baud) : std::nullopt);
}

void MainWindow::FollowLink() {
  const LinkSettings& link = session_.link;
  const char* change = nullptr;
  if (link.port != switches_link_.port) {
    change = link.port.kind == PortKind::kTcp && switches_link_.port.kind == PortKind::kTcp
                 ? kNetworkPortChange
                 : kPortChange;
  } else if (link.baud != switches_link_.baud) {
    change = kBaudChange;
  } else if (link.charset != switches_link_.charset) {
    change = kCharsetChange;
  }
  switches_link_ = link;
  // Nothing to say for the entry that was checked already, or when no
  // switch was known anyway.
  if (change == nullptr || !confirmed_.AnyConfirmed()) return;
  confirmed_.Forget(kAllSwitches);
  ShowLiveChange(SwitchesNotKnownText(change, Now()), SwitchesNotKnownTip(), true);
  ShowModel(Section::kToggles);
}

// Initialize_Program: idle, caption, Basic tab, "Ready", no file.
void MainWindow::InitializeProgram() {
  updating_ = false;
  setWindowTitle(QString::fromLatin1(kAppTitle));
  EnableInput(true);
  session_.view.main_tab = MainTab::kBasic;
  ShowSelection();
  progress_timer_->stop();
  ShowStatusText(CoreText(kReadyText));
  ResetFileState(session_, ui_);
}

void MainWindow::RunOperation(const std::function<void(Session&, Ui&)>& operation, bool updating) {
  RunEdit(QT_TRANSLATE_NOOP("corvex::EditSteps", "change"), operation, updating);
}

void MainWindow::RunEdit(const char* step, const std::function<void(Session&, Ui&)>& operation,
                         bool updating) {
  if (busy_) return;
  Checkpoint(kFieldEditStep);
  busy_ = true;
  const bool was_updating = updating_;
  if (updating) updating_ = true;
  operation(session_, ui_);
  updating_ = was_updating;
  busy_ = false;
  ShowModel(Section::kAll);
  Checkpoint(step);
  AfterBusy();
}

// A close asked for while busy waits for the end of the transaction, which
// closes the port; then the window closes and the program ends.
void MainWindow::AfterBusy() {
  if (close_pending_) QTimer::singleShot(0, this, &QWidget::close);
  // After the caller (a live switch, Send Changes) has confirmed what its
  // transaction carried.
  if (!switches_heard_.empty()) QTimer::singleShot(0, this, &MainWindow::TakeSwitchesHeard);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (busy_) {
    close_pending_ = true;
    event->ignore();
    return;
  }
  // A close that waited for a transaction asks now, like any other; a
  // Cancel keeps the window, and the next transaction does not close it.
  close_pending_ = false;
  //: Completes "Save them before %2?"
  if (!MayDropSettings(tr("closing"))) {
    event->ignore();
    return;
  }
  clock_dialog_->hide();
  (void)link_.ClosePort();
  RememberGeometry(*this, settings_path_);
  RememberDocks(*this, settings_path_);
  event->accept();
}

void MainWindow::ShowModel(Section section, int index) {
  if (section == Section::kFile || section == Section::kAll) ShowCaption();
  if (section == Section::kSelection && busy_) {
    // Read All and Send All walk through the four tabs: the tab follows at
    // the grids' pace rather than switching (and laying out) on every step.
    selection_refresher_->MarkSelection();
  } else if (section == Section::kSelection || section == Section::kAll) {
    selection_refresher_->Flush();
    ShowSelection();
  }
  if (section == Section::kFile) return;
  for (ModelView* view : views_) {
    if (view) view->ShowModel(section, index);
  }
  if (clock_dialog_) clock_dialog_->ShowModel(section, index);
  NotifySettingsChanged();
}

// Read All reports every value as it arrives: the views derived from the
// settings follow once the window is idle again (RunTransaction and RunEdit
// show the whole model then).
void MainWindow::NotifySettingsChanged() {
  if (!busy_) emit settingsChanged();
}

void MainWindow::ShowSelection() {
  showing_selection_ = true;
  tabs_->setCurrentIndex(static_cast<int>(session_.view.main_tab));
  showing_selection_ = false;
}

void MainWindow::ShowStatusText(const QString& text) { status_->Show(text); }

void MainWindow::ShowResult(const QString& text, const QString& details) {
  result_panel_->Show(text, details);
  result_panel_->setVisible(!text.isEmpty());
  status_history_.Add(Now(), text);
  if (live_panel_note_) {
    live_panel_note_ = false;
    live_panel_->Show({});
    live_panel_->hide();
  }
}

void MainWindow::ShowLiveChange(const QString& text, const QString& tip, bool note) {
  live_panel_->Show(text, tip);
  live_panel_->show();
  live_panel_note_ = note;
  status_history_.Add(Now(), text);
}

void MainWindow::RunProgress(bool running) {
  if (running) {
    progress_timer_->start();
  } else {
    progress_timer_->stop();
  }
}

// Only the tabs and the menus are disabled: the window goes on painting, the
// status animation and the PC clock go on running. The keyboard focus comes
// back where it was.
void MainWindow::EnableInput(bool enabled) {
  if (enabled && busy_) return;  // RunTransaction enables once at its end
  if (!enabled && centralWidget()->isEnabled()) focus_before_busy_ = focusWidget();
  centralWidget()->setEnabled(enabled);
  menuBar()->setEnabled(enabled);
  if (enabled && focus_before_busy_) {
    focus_before_busy_->setFocus();
    focus_before_busy_ = nullptr;
  }
}

void MainWindow::ShowChange(Section section, int index) { ShowModel(section, index); }

// The message comes while the step still runs, before its result names it:
// the step shown is the one that failed.
QString MainWindow::FailureDetails(const TransactionResult& result) {
  TransactionResult named = result;
  if (named.step.empty() && step_) named.step = step_->name;
  QStringList lines;
  for (const std::string& line : corvex::FailureDetails(named, session_.link)) {
    lines << QString::fromLocal8Bit(line);
  }
  return lines.join(QLatin1Char('\n'));
}

QString MainWindow::FailureReason(const TransactionResult& result) {
  QStringList lines;
  for (const std::string& line : corvex::FailureReason(result, session_.link)) {
    lines << QString::fromLocal8Bit(line);
  }
  return lines.join(QLatin1Char('\n'));
}

// ModifyCT: the dialog brought up to date (its date back on the PC's date),
// then shown modal.
void MainWindow::ModifyCT() {
  if (busy_) return;
  const LocalDateTime now = Now();
  RunOperation([now](Session& s, Ui&) { UpdateRDSClockControls(s, now); }, false);
  clock_dialog_->show();
  clock_dialog_->raise();
  clock_dialog_->activateWindow();
}

void MainWindow::ShowAbout() {
  auto* about = new AboutDialog(this);
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->setWindowModality(Qt::ApplicationModal);
  about->show();
}

}  // namespace corvex
