#pragma once
// frmMain: the program's one main window. It owns the session (the one copy
// of the settings and the view state), the encoder link over the ports it is
// given, the menus, the tabs, the status bar and the timers, and runs every
// transaction and model operation for its controls (AppContext).

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/operations/encoder_ledger.h"
#include "core/session.h"
#include "serial/encoder_search.h"
#include "station_client/station_client_port.h"
#include "ui/app_context.h"
#include "ui/contact.h"
#include "ui/port_menu.h"
#include "ui/window/edit_history.h"
#include "ui/window/line_switches.h"
#include "ui/window/qt_ui.h"
#include "ui/window/status_history.h"
#include "ui/window/status_panel.h"

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMenu;
class QPushButton;
class QShortcut;
class QTabWidget;
class QTimer;

namespace corvex {

class BasicTab;
class ClockDialog;
class GridRefresher;
class LineMonitor;
class RecentFilesMenu;
class ReceiverPreview;
class ShortcutsDialog;
struct ManualTopic;

class MainWindow : public QMainWindow,
                   public AppContext,
                   private QtUi::Surface,
                   private StationEvents {
  Q_OBJECT

 public:
  // The ports outlive the window. `link` is the port, baud and connect code
  // the program starts with (the Options menu's first check marks).
  // `settings_path` is where the window remembers its choices (see
  // set_settings_path); the recent files are read from there as the window
  // is built.
  MainWindow(SerialPort& port, Clock& clock, Pump& pump, const LinkSettings& link,
             PortLister port_lister = AvailableSystemPorts, QString settings_path = {},
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // AppContext
  Session& session() override { return session_; }
  Ui& ui() override { return ui_; }
  LocalDateTime Now() const override { return clock_.LocalNow(); }
  bool updating() const override { return updating_; }
  TransactionResult RunTransaction(const TransactionId& what, const Transaction& transaction,
                                   bool updating) override;
  void SendLiveSwitch(LiveSwitch which, bool on) override;
  ConfirmedSwitches& confirmed_switches() override { return confirmed_; }
  void EncoderRead(const EncoderConfig& encoder, const TransactionResult& result) override;
  void RunOperation(const std::function<void(Session&, Ui&)>& operation, bool updating) override;
  void RunEdit(const char* step, const std::function<void(Session&, Ui&)>& operation,
               bool updating) override;
  void EditCommitted(const char* step) override;
  void EditTyped() override;
  bool BeginExchange(Exchange exchange, SettingsScope scope) override;

  // The Qt side of the Ui port, for tests to answer its boxes.
  QtUi& qt_ui() { return ui_; }
  // How Help hands an address to the desktop (tests replace it).
  void set_url_opener(UrlOpener opener) { url_opener_ = std::move(opener); }
  // Where Help looks for the manual, in order (ui/manual.h; tests give
  // their own).
  void set_manual_folders(QStringList folders) { manual_folders_ = std::move(folders); }
  // True between the start and the end of a transaction or operation.
  bool busy() const { return busy_; }
  // Shows `section` of the model in every tab (Ui::Changed).
  void ShowModel(Section section, int index = -1);
  // Opens `path` as File > Open does with that file chosen (the file named
  // on the command line): its settings are then the saved state, with no
  // step to undo. A file that cannot be opened shows its message and
  // changes nothing.
  void OpenFile(const std::string& path);
  // A file chosen from File > Open Recent or dropped on the window: asks
  // first about settings not saved, then opens it as File > Open does.
  void OpenOtherFile(const QString& file);
  // The receiver preview panel (dockPreview).
  ReceiverPreview* preview() const { return preview_; }
  // The line monitor panel (dockMonitor).
  LineMonitor* line_monitor() const { return monitor_; }
  // Where the Options menu's choices (the network port's address among
  // them), the recent files and the window's geometry are remembered (empty:
  // the user's settings of Velmora Corvex); tests give a file.
  void set_settings_path(const QString& path) {
    settings_path_ = path;
    port_menu_->set_settings_path(path);
  }
  // Opens the panels (receiver preview, line monitor) where they were when
  // the window last closed (remembered_choices.h), their View entries
  // checked to match; nothing remembered leaves them as they start.
  void RestoreDocks();
  // Chooses the wire character set as its Options entry does.
  void ChooseCharset(WireCharset charset);
  // The station-service side of the port the window was given (the
  // program's QtSerialPort::station()): a "unix:PATH" port goes through it.
  // `code_given`: the operator gave a connect code (--connect-code), which
  // the service then checks as the encoder would; otherwise the service's
  // own code stands for the window's. Without it a service port still
  // works, but the window neither names itself nor shows the queue.
  void AttachStation(StationClientPort& station, bool code_given);
  // btnCancel and Esc: the transaction that runs ends after the exchange in
  // flight, as a failed one does but without the link message.
  void CancelTransaction();
  // Options > Find Encoder... (main_window_find.cpp): the dialog, opened
  // window-modal; nothing is probed before its Start.
  void FindEncoder();
  // How the Options menu and the status bar tell whether a device exists
  // (DeviceExists unless a test gives its own).
  void set_device_check(DeviceCheck check);
  // False on a first start: no port on the command line and none
  // remembered; the status bar then points to Find Encoder until a port is
  // chosen.
  void set_port_chosen(bool chosen);

 signals:
  // A step of Read All or Send All starts ("Read All", 7, 19, "PSN page 6").
  void stepShown(const QString& operation, int number, int count, const QString& name);
  // The settings, or what goes on air with them (the page made active, the
  // wire character set), may have changed and the window is idle: every view
  // derived from them (the week view, the receiver preview and its on-air
  // warnings) shows them again. Every edit, Undo and Redo, read, file and
  // operation ends with it.
  void settingsChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // QtUi::Surface
  void ShowStatusText(const QString& text) override;
  void RunProgress(bool running) override;
  void EnableInput(bool enabled) override;
  void ShowChange(Section section, int index) override;
  void ShowStep(const TransactionStep& step) override;
  QString FailureDetails(const TransactionResult& result) override;
  QString FailureReason(const TransactionResult& result) override;
  QWidget* DialogParent() override { return this; }
  void ShowTextNote(const QString& line) override;

  // StationEvents (main_window_station.cpp): the queue and the service's
  // notices while a transaction waits or runs.
  void Waiting(const std::string& holder, int ahead) override;
  void Notice(const std::string& text) override;
  // The socket of the chosen port when it is a station service and the
  // window has its station side; empty otherwise.
  std::string StationSocket() const;
  // After another port was chosen, at start and before each transaction:
  // on a service port the window joins the service and takes its character
  // set (the Options entries disabled), the port panel names its line and
  // the monitor watches it; on any other port the operator's own character
  // set is back.
  void FollowStation();
  // Tells the service what the next transaction is.
  void PrepareStation(const TransactionId& what);
  // Watches the service's line at `socket` for the live switches any client
  // writes (nothing: stops watching); a watch already running on the same
  // station with the same credentials goes on.
  void WatchLineSwitches(const std::string& socket);
  // One event of the watched line; a switch written is taken at once, or
  // after the window's own transaction when one runs.
  void HearLine(const StationLineEvent& event);
  void TakeSwitchesHeard();
  // The status bar's word on the service's record: when it was last
  // confirmed, or what the encoder holds otherwise; asked once the watched
  // line has been quiet a moment (a verification pass, any client's
  // transaction), hidden on any other port.
  void AskRecordSoon();
  void ShowRecord();
  // Sets the wire character set and its check mark; `own`: the operator's
  // choice, remembered (not the service's).
  void SetCharset(WireCharset charset, bool own);

  void BuildMenus();  // main_window_menus.cpp, with the entries' handlers
  // Help's Manual, Manual for This Tab (F1) and Keyboard Shortcuts
  // (main_window_help.cpp).
  void BuildHelpEntries(QMenu* help);
  void OpenManualAt(const ManualTopic& topic);
  void ShowShortcuts();
  void NewFile();
  void OpenChosenFile();
  void SaveFile(bool as);
  void ReadAllTabs();
  void SendAllTabs();
  void SendChangedItems();
  // Asks before a Send Changes that sends all `items`, nothing being known.
  bool MaySendEverything(std::size_t items);
  void BuildTabs();
  void BuildStatusBar();
  void BuildPreview();
  void InitializeProgram();
  void ShowSelection();
  void ModifyCT();
  void ShowAbout();
  void AfterBusy();
  void ShowPort();
  // The ports the Find Encoder dialog lists, and the port and rate it found
  // taken as the operator's choice.
  std::vector<SearchPort> PortsToSearch() const;
  void UseFoundPort(const PortSearchResult& found);
  // The status bar's pointer to Find Encoder, where the port cannot be the
  // encoder's.
  void ShowFindHint();
  // Shows `text` in the result panel (`details` in its tooltip) and keeps it
  // in the status history; a port change's note beside it is over.
  void ShowResult(const QString& text, const QString& details = {});
  // The last live change, or a port change's note (`note`), in its panel
  // and the history.
  void ShowLiveChange(const QString& text, const QString& tip, bool note);
  void NotifySettingsChanged();
  // After a choice of the Options menu: another port, baud rate, network
  // port or character set may reach another encoder, or the same one
  // otherwise, so the live switches are not known any more.
  void FollowLink();

  // Edits (edit_history.h).
  struct PendingExchange {
    Exchange exchange = Exchange::kRead;
    bool all = false;  // Read All, Send All
    SettingsScope scope;
  };
  void Checkpoint(const std::string& step);
  void ShowEditState();
  void ShowCaption();
  bool MayDropSettings(const QString& before);
  bool SaveFromGuard();
  bool MayReadOver(const std::vector<SettingsScope>& scopes);
  bool MaySendAfs();
  void MarkSaved();
  void StartFromFile();
  void ConfirmExchanged(const PendingExchange& exchange, const TransactionResult& result);
  void UndoStep();
  void RedoStep();
  void ShowRestored(std::optional<EncoderConfig> config);

  Clock& clock_;
  Session session_;
  QtUi ui_;
  EncoderLink link_;
  Ports ports_;
  PortLister port_lister_;
  UrlOpener url_opener_ = OpenWithDesktop;
  QStringList manual_folders_;
  QPointer<ShortcutsDialog> shortcuts_;  // dlgShortcuts while open

  bool updating_ = false;  // Updating
  bool busy_ = false;
  bool close_pending_ = false;
  bool showing_selection_ = false;
  bool transaction_running_ = false;
  // Given to the link: set by btnCancel and Esc, cleared when the operator
  // starts a transaction.
  std::atomic<bool> cancel_requested_{false};
  ConfirmedSwitches confirmed_;
  // The link the confirmed switches speak of (FollowLink).
  LinkSettings switches_link_;
  // What the encoder holds, item by item, for Send Changes (encoder_ledger.h),
  // kept after each of the window's transactions.
  EncoderLedger ledger_;
  // The station service's side of the port, or null (AttachStation).
  StationClientPort* station_ = nullptr;
  bool code_given_ = false;
  // The character set the operator chose; a service port has its own.
  WireCharset own_charset_ = WireCharset::kWindows1252;
  // The running transaction waited in the service's queue, and what the
  // status panel said then.
  bool waited_ = false;
  QString waiting_text_;
  // What the service told the running transaction.
  QStringList station_notes_;
  // The station's line watched for the live switches other clients write
  // (line_switches.h), what it watches, and the switches heard while the
  // window's own transaction ran.
  std::unique_ptr<StationWatcher> switch_watch_;
  std::string switch_watch_station_;
  std::string switch_watch_token_;
  std::string switch_watch_ca_file_;
  QLabel* record_panel_ = nullptr;  // "StatusRecord"
  QTimer* record_timer_ = nullptr;
  LineSwitches line_switches_;
  std::vector<SwitchWritten> switches_heard_;
  // What the running transaction adds to its result ("1 of 790 items sent
  // (TA aside)"), set by the transaction itself.
  QString result_detail_;
  // The step of Read All / Send All that runs, until the next starts.
  std::optional<TransactionStep> step_;
  // The tab that step works on (the view is on it as the step starts).
  MainTab step_tab_ = MainTab::kBasic;

  QTabWidget* tabs_ = nullptr;                    // SSTabMain
  GridRefresher* selection_refresher_ = nullptr;  // the main tab while busy
  BasicTab* basic_tab_ = nullptr;
  std::array<ModelView*, 4> views_{};
  ClockDialog* clock_dialog_ = nullptr;  // frmClock, created once, hidden
  PortMenu* port_menu_ = nullptr;
  RecentFilesMenu* recent_ = nullptr;  // mnuOpenRecent
  ReceiverPreview* preview_ = nullptr;
  QDockWidget* preview_dock_ = nullptr;
  QAction* preview_action_ = nullptr;  // mnuPreview
  LineMonitor* monitor_ = nullptr;
  QActionGroup* charset_group_ = nullptr;
  QString settings_path_;
  // The places the running read met codes Windows-1252 lacks.
  QStringList text_notes_;
  StatusPanel* status_ = nullptr;      // StatusBar1, first panel
  StatusPanel* step_panel_ = nullptr;  // the step of Read All / Send All
  QPushButton* cancel_button_ = nullptr;
  QShortcut* cancel_shortcut_ = nullptr;  // Esc
  StatusPanel* result_panel_ = nullptr;   // how the last transaction ended
  StatusPanel* live_panel_ = nullptr;     // the last live change
  // The live panel shows a port change's note, which the next result
  // replaces.
  bool live_panel_note_ = false;
  StatusPanel* port_panel_ = nullptr;  // port, device and baud
  QLabel* find_hint_ = nullptr;        // "No port chosen yet: Find Encoder..."
  bool port_chosen_ = true;
  // Every result the panels showed, whole (View > Status History).
  StatusHistory status_history_;
  QTimer* progress_timer_ = nullptr;  // tmrProgress
  QTimer* pc_clock_timer_ = nullptr;  // Timer1
  QPointer<QWidget> focus_before_busy_;

  EditHistory history_;
  EncoderRecord encoder_record_;
  // What the file held when last opened or saved, or the settings of New
  // and of start-up: the caption is marked modified while they differ.
  EncoderConfig saved_;
  std::optional<PendingExchange> pending_exchange_;
  QAction* undo_ = nullptr;  // mnuUndo
  QAction* redo_ = nullptr;  // mnuRedo
};

}  // namespace corvex
