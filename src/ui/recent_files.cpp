/*
 * Builds the Open Recent submenu inside the File menu, placed before `before`. Refresh rebuilds
 * all entries from the remembered list. It runs at construction, after Add, after Clear Recent,
 * after a missing file is dropped, and each time the File menu is about to show. Choosing an entry
 * checks that the file is still there. If it is, the entry goes to open_; if not, it is forgotten
 * and missing_ is told.
 */
#include "ui/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <utility>

#include "ui/remembered_choices.h"

namespace corvex {

RecentFilesMenu::RecentFilesMenu(QMenu* file_menu, QAction* before,
                                 std::function<QString()> settings_path,
                                 std::function<void(const QString&)> open,
                                 std::function<void(const QString&)> missing, QObject* parent)
    : QObject(parent),
      menu_(new QMenu(tr("Open &Recent"), file_menu)),
      settings_path_(std::move(settings_path)),
      open_(std::move(open)),
      missing_(std::move(missing)) {
  menu_->setObjectName(QStringLiteral("mnuOpenRecent"));
  menu_->menuAction()->setObjectName(QStringLiteral("mnuOpenRecent"));
  menu_->setToolTipsVisible(true);
  file_menu->insertMenu(before, menu_);
  // Rebuilt on every opening so that files another run remembered show up.
  connect(file_menu, &QMenu::aboutToShow, this, &RecentFilesMenu::Refresh);
  Refresh();
}

void RecentFilesMenu::Add(const QString& file) {
  RememberFile(file, settings_path_());
  Refresh();
}

void RecentFilesMenu::Refresh() {
  // Drops the old entries and the old Clear Recent action; both are made again below.
  menu_->clear();
  const QStringList files = RecentFiles(settings_path_());
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    const QFileInfo info(file);
    // The name first, where the eye looks; the folder tells two files of
    // the same name apart.
    QAction* entry =
        menu_->addAction(QStringLiteral("&%1 %2 \u2014 %3")
                             .arg(i + 1)
                             .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())));
    entry->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i + 1));
    entry->setData(file);
    entry->setToolTip(QDir::toNativeSeparators(file));
    // The path is captured by value because `files` is local to this call.
    connect(entry, &QAction::triggered, this, [this, file] { Choose(file); });
  }
  menu_->addSeparator();
  clear_ = menu_->addAction(tr("&Clear Recent"));
  clear_->setObjectName(QStringLiteral("mnuClearRecent"));
  clear_->setEnabled(!files.isEmpty());
  connect(clear_, &QAction::triggered, this, [this] {
    ClearRecentFiles(settings_path_());
    Refresh();
  });
  // The whole submenu is greyed out when nothing is remembered.
  menu_->setEnabled(!files.isEmpty());
}

void RecentFilesMenu::Choose(const QString& file) {
  // A directory fails this check as well as a deleted file. The list is corrected before missing_
  // runs, so the menu is already right when the operator is told.
  if (!QFileInfo(file).isFile()) {
    ForgetRecentFile(file, settings_path_());
    Refresh();
    missing_(file);
    return;
  }
  open_(file);
}

}  // namespace corvex
