// The menu bar of the main window and what its entries do.

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <set>
#include <tuple>

#include "core/files/settings_file.h"
#include "core/operations/send_changes.h"
#include "core/operations/transactions.h"
#include "ui/compare/compare_dialog.h"
#include "ui/language_menu.h"
#include "ui/marks/text_1252.h"
#include "ui/monitor/line_monitor.h"
#include "ui/recent_files.h"
#include "ui/remembered_choices.h"
#include "ui/window/main_window.h"
#include "ui/window/status_texts.h"

namespace corvex {

namespace {

QAction* AddEntry(QMenu* menu, const char* name, const QString& caption,
                  const QKeySequence& shortcut = {}) {
  QAction* entry = menu->addAction(caption);
  entry->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) entry->setShortcut(shortcut);
  return entry;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

}  // namespace

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* file = AddMenu(bar, "mnuFile", tr("&File"));
  QAction* new_entry = AddEntry(file, "mnuNew", tr("&New"), QKeySequence::New);
  QAction* open = AddEntry(file, "mnuOpen", tr("&Open"), QKeySequence::Open);
  QAction* save = AddEntry(file, "mnuSave", tr("&Save"), QKeySequence::Save);
  recent_ = new RecentFilesMenu(
      file, save, [this] { return settings_path_; },
      [this](const QString& path) { OpenOtherFile(path); },
      [this](const QString& path) {
        ui_.ShowText(tr("The file \"%1\" no longer exists. It has been taken off the recent files.")
                         .arg(QDir::toNativeSeparators(path)));
      },
      this);
  file->addSeparator();
  QAction* save_as = AddEntry(file, "mnuSaveAs", tr("Save &As"));
  // Ctrl+Shift+S everywhere: the platform's own key for Save As where it has
  // one, and this one besides (some desktops, and none at all, name none).
  QList<QKeySequence> save_as_keys = QKeySequence::keyBindings(QKeySequence::SaveAs);
  if (!save_as_keys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))) {
    save_as_keys.append(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  }
  save_as->setShortcuts(save_as_keys);
  file->addSeparator();
  // Ctrl+Q on every platform (Windows has no standard key of its own for
  // it); it closes the window as Exit does, asking about settings not saved.
  QAction* exit = AddEntry(file, "mnuExit", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(new_entry, &QAction::triggered, this, &MainWindow::NewFile);
  connect(open, &QAction::triggered, this, &MainWindow::OpenChosenFile);
  connect(save, &QAction::triggered, this, [this] { SaveFile(/*as=*/false); });
  connect(save_as, &QAction::triggered, this, [this] { SaveFile(/*as=*/true); });
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = AddMenu(bar, "mnuEdit", tr("&Edit"));
  undo_ = AddEntry(edit, "mnuUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  redo_ = AddEntry(edit, "mnuRedo", tr("&Redo"));
  redo_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  connect(undo_, &QAction::triggered, this, &MainWindow::UndoStep);
  connect(redo_, &QAction::triggered, this, &MainWindow::RedoStep);

  QMenu* connection = AddMenu(bar, "mnuConnection", tr("&Connection"));
  QAction* read_all = AddEntry(connection, "mnuReadAll", tr("&Read All"));
  QAction* send_all = AddEntry(connection, "mnuSendAll", tr("&Send All"));
  connect(read_all, &QAction::triggered, this, &MainWindow::ReadAllTabs);
  connect(send_all, &QAction::triggered, this, &MainWindow::SendAllTabs);
  QAction* send_changes = AddEntry(connection, "mnuSendChanges", tr("Send &Changes"));
  connect(send_changes, &QAction::triggered, this, &MainWindow::SendChangedItems);
  connection->addSeparator();
  QAction* compare = AddEntry(connection, "mnuCompare", tr("Co&mpare with Encoder"));
  connect(compare, &QAction::triggered, this, [this] {
    if (!busy_) CompareDialog::Run(*this, this);
  });

  QMenu* options = AddMenu(bar, "mnuOptions", tr("&Options"));
  port_menu_ = new PortMenu(options, session_.link, port_lister_, this);
  port_menu_->set_settings_path(settings_path_);
  // A port chosen is no first start any more (before ShowPort below).
  connect(port_menu_->port_group(), &QActionGroup::triggered, this,
          [this] { port_chosen_ = true; });
  // The port and rate chosen are where the next run starts (after the
  // menu's own handler has taken the choice into the link settings).
  for (QActionGroup* group : {port_menu_->port_group(), port_menu_->baud_group()}) {
    connect(group, &QActionGroup::triggered, this,
            [this] { RememberPortAndBaud(session_.link, settings_path_); });
  }
  // After the menu's own handlers, which write the choice into the session.
  connect(port_menu_->port_group(), &QActionGroup::triggered, this, &MainWindow::ShowPort);
  connect(port_menu_->baud_group(), &QActionGroup::triggered, this, &MainWindow::ShowPort);
  // A station service has its own character set and line.
  connect(port_menu_->port_group(), &QActionGroup::triggered, this, &MainWindow::FollowStation);
  // Another port or line speed may reach another encoder: nothing is known of it.
  for (QActionGroup* group : {port_menu_->port_group(), port_menu_->baud_group()}) {
    connect(group, &QActionGroup::triggered, this, [this] { ledger_.Clear(); });
    connect(group, &QActionGroup::triggered, this, &MainWindow::FollowLink);
  }
  // The menu has put the link into its own form (a network port's name).
  switches_link_ = session_.link;
  // How PS and RadioText texts travel: as typed, or in the character set
  // radios decode. Remembered for the next run.
  options->addSeparator();
  charset_group_ = new QActionGroup(this);
  charset_group_->setExclusive(true);
  for (const auto& [name, caption, charset] :
       {std::tuple{"mnuCharsetWindows1252", QT_TR_NOOP("Windows-1252 (as typed)"),
                   WireCharset::kWindows1252},
        std::tuple{"mnuCharsetRds", QT_TR_NOOP("RDS character set"), WireCharset::kRds}}) {
    QAction* entry = AddEntry(options, name, tr(caption));
    entry->setCheckable(true);
    entry->setChecked(session_.link.charset == charset);
    charset_group_->addAction(entry);
    connect(entry, &QAction::triggered, this,
            [this, charset = charset] { ChooseCharset(charset); });
  }

  // The encoder looked for on every serial port (main_window_find.cpp).
  options->addSeparator();
  QAction* find = AddEntry(options, "mnuFindEncoder", tr("&Find Encoder..."));
  connect(find, &QAction::triggered, this, &MainWindow::FindEncoder);
  // The window's language, from the next start (language_menu.h).
  options->addSeparator();
  new LanguageMenu(
      options, [this] { return settings_path_; },
      [this](const QString& text) { ui_.ShowText(text); }, this);

  QMenu* view = AddMenu(bar, "mnuView", tr("&View"));
  // The dock has no close button of its own (BuildPreview): this entry is
  // how it is closed and opened again.
  QAction* preview = AddEntry(view, "mnuPreview", tr("&Receiver Preview"));
  preview_action_ = preview;
  preview->setCheckable(true);
  preview->setChecked(true);
  connect(preview, &QAction::toggled, preview_dock_, &QWidget::setVisible);
  connect(preview_dock_, &QDockWidget::visibilityChanged, preview, [this, preview] {
    if (!preview_dock_->isHidden()) preview->setChecked(true);
  });
  view->addAction(monitor_->menuAction());
  // The status bar shows one result at a time, cut to its room: here they
  // are whole, with their times.
  QAction* history = AddEntry(view, "mnuStatusHistory", tr("Status &History"));
  connect(history, &QAction::triggered, this, [this] { status_history_.Open(this); });

  QMenu* help = AddMenu(bar, "mnuHelp", tr("&Help"));
  BuildHelpEntries(help);  // the manual and the keys, above the contact links
  QAction* website = AddEntry(help, "mnuWebsite", tr("Velmora &Website"));
  QAction* email = AddEntry(help, "mnuEmail", tr("Velmora &Email"));
  help->addSeparator();
  QAction* about = AddEntry(help, "mnuAbout", tr("&About"));
  connect(website, &QAction::triggered, this, [this] { OpenWebSite(url_opener_, ui_); });
  connect(email, &QAction::triggered, this, [this] { OpenEmail(url_opener_, ui_); });
  connect(about, &QAction::triggered, this, &MainWindow::ShowAbout);
}

// New settings say nothing about the encoder: its switches are not known.
void MainWindow::NewFile() {
  //: Completes "Save them before %2?"
  if (busy_ || !MayDropSettings(tr("starting new settings"))) return;
  const LocalDateTime now = Now();
  FileResult result = FileResult::Cancelled();
  RunOperation(
      [this, now, &result](Session& s, Ui& ui) {
        result = NewSettings(s, ui, now);
        if (result) confirmed_.Forget(kAllSwitches);
      },
      true);
  if (result) StartFromFile();
}

void MainWindow::OpenChosenFile() {
  //: Completes "Save them before %2?"
  if (busy_ || !MayDropSettings(tr("opening another file"))) return;
  const LocalDateTime now = Now();
  FileResult result = FileResult::Cancelled();
  RunOperation(
      [this, now, &result](Session& s, Ui& ui) {
        result = OpenSettings(s, ui, now);
        if (result) confirmed_.Forget(kAllSwitches);
      },
      true);
  if (result) StartFromFile();
}

void MainWindow::SaveFile(bool as) {
  FileResult result = FileResult::Cancelled();
  RunOperation([&result, as](Session& s,
                             Ui& ui) { result = as ? SaveSettingsAs(s, ui) : SaveSettings(s, ui); },
               false);
  if (result) MarkSaved();
}

void MainWindow::ReadAllTabs() {
  const auto& scopes = AllSettingsScopes();
  if (busy_ || !MayReadOver({scopes.begin(), scopes.end()})) return;
  pending_exchange_ = PendingExchange{Exchange::kRead, true, {}};
  (void)RunTransaction({TransactionKind::kReadAll}, ReadAll, true);
}

void MainWindow::SendAllTabs() {
  if (busy_ || !MaySendAfs()) return;
  pending_exchange_ = PendingExchange{Exchange::kSend, true, {}};
  (void)RunTransaction({TransactionKind::kSendAll}, SendAll, false);
}

// Only the items that differ from what the encoder is known to hold. The
// traffic announcement is never among them: it is a live switch, not a
// setting, and a Send Changes during an announcement must not end it. With
// nothing known every item goes out, which the operator is told first.
void MainWindow::SendChangedItems() {
  if (busy_) return;
  const std::set<ItemKey> held_back{TrafficAnnouncementItem()};
  // Through a station service the service's record stands: it heard every
  // client's writes and reads, the window's own only of its own.
  EncoderLedger service_ledger;
  const bool through_service = !StationSocket().empty();
  LedgerRefresh refresh;
  if (through_service) {
    FollowStation();  // the service's character set, which the record is in
    // Asked again once the line is the window's: another client's turn
    // while the window waited may have changed what the encoder holds. A
    // record that cannot be had leaves nothing known: everything is sent.
    // Items the service has not confirmed since it restarted are read back
    // before they are trusted.
    refresh = [this](EncoderLedger& ledger) {
      LedgerFromStation(*station_, StationSocket(), session_.link, ledger);
    };
    refresh(service_ledger);
  }
  EncoderLedger& ledger = through_service ? service_ledger : ledger_;
  if (const std::optional<ChangesPlan> plan = PlanChanges(session_, ledger, held_back);
      plan && plan->known == 0 && !MaySendEverything(plan->items)) {
    return;
  }
  pending_exchange_ = PendingExchange{Exchange::kSend, true, {}};
  const auto send = [this, &ledger, &refresh, &held_back](Ports& p, Session& s) {
    ChangesSent sent;
    TransactionResult result = SendChanges(p, s, ledger, &sent, held_back, refresh);
    if (result) result_detail_ = ChangesSentText(sent.sent, sent.items);
    return result;
  };
  if (RunTransaction({TransactionKind::kSendChanges}, send, false)) {
    // The encoder holds the flag bank as the settings say (sent now, or
    // known to be there); what TA is stays as it was known.
    confirmed_.Confirm(kFlagBank, session_.config);
    ShowModel(Section::kToggles);
  }
}

bool MainWindow::MaySendEverything(std::size_t items) {
  return ui_.Ask(SendEverythingQuestion(items), QMessageBox::Yes | QMessageBox::Cancel,
                 QMessageBox::Cancel, tr("&Send")) == QMessageBox::Yes;
}

}  // namespace corvex
