#pragma once
// File > Open Recent (mnuOpenRecent): the last settings files opened or
// saved, most recent first (remembered_choices.h keeps the list), and
// "Clear Recent". The entries are made again whenever the list changes and
// each time the File menu opens, so another run's files show up too.

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace corvex {

class RecentFilesMenu : public QObject {
  Q_OBJECT

 public:
  // `settings_path` says where the list lives (remembered_choices.h);
  // `open` opens a listed file that still exists; `missing` tells the
  // operator that a listed file is gone (it has been taken off the list).
  RecentFilesMenu(QMenu* file_menu, QAction* before, std::function<QString()> settings_path,
                  std::function<void(const QString&)> open,
                  std::function<void(const QString&)> missing, QObject* parent = nullptr);

  QMenu* menu() const { return menu_; }
  // A file was opened or saved: it goes to the top.
  void Add(const QString& file);
  // Makes the entries again from the remembered list.
  void Refresh();

 private:
  void Choose(const QString& file);

  QMenu* menu_;
  QAction* clear_ = nullptr;
  std::function<QString()> settings_path_;
  std::function<void(const QString&)> open_;
  std::function<void(const QString&)> missing_;
};

}  // namespace corvex
