// The Help menu's entries for the manual and the keys, and F1: the part of
// the manual on the tab shown, the panel with the focus or the dialog open
// (ui/manual.h), and the list of every key (ui/shortcuts_dialog.h).

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>

#include "ui/manual.h"
#include "ui/shortcuts_dialog.h"
#include "ui/window/main_window.h"

namespace corvex {

void MainWindow::BuildHelpEntries(QMenu* help) {
  manual_folders_ = ManualFolders(QCoreApplication::applicationDirPath());
  const auto entry = [help](const char* name, const QString& caption) {
    QAction* action = help->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  QAction* manual = entry("mnuManual", tr("&Manual"));
  QAction* here = entry("mnuManualHere", tr("Manual for This &Tab"));
  here->setShortcut(QKeySequence(Qt::Key_F1));
  QAction* keys = entry("mnuShortcuts", tr("&Keyboard Shortcuts"));
  help->addSeparator();
  connect(manual, &QAction::triggered, this, [this] { OpenManualAt(kManualIndex); });
  connect(here, &QAction::triggered, this, [this] {
    // A dock with the focus has its own page; the tabs have their parts.
    const std::optional<ManualTopic> dock = TopicAround(QApplication::focusWidget());
    OpenManualAt(dock.value_or(TabTopic(static_cast<MainTab>(tabs_->currentIndex()))));
  });
  connect(keys, &QAction::triggered, this, &MainWindow::ShowShortcuts);
  // F1 in the window's dialogs, which the entry's key does not reach.
  qApp->installEventFilter(new DialogHelpKey(
      this, [this](const ManualTopic& topic) { OpenManualAt(topic); }, this));
}

void MainWindow::OpenManualAt(const ManualTopic& topic) {
  OpenManual(topic, manual_folders_, url_opener_,
             [this](const QString& text) { ui_.ShowText(text); });
}

void MainWindow::ShowShortcuts() {
  if (shortcuts_ == nullptr) {
    shortcuts_ = new ShortcutsDialog(*this, this);
    shortcuts_->setAttribute(Qt::WA_DeleteOnClose);
  } else {
    shortcuts_->Refresh();
  }
  shortcuts_->show();
  shortcuts_->raise();
  shortcuts_->activateWindow();
}

}  // namespace corvex
