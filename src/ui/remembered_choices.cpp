/*
 * Reads and writes the window's remembered choices, each call opening its own handle through
 * OpenUserSettings(settings_path). StartLink lays the command line's link settings over the
 * remembered ones and refills a remote station's files. The recent-files list is stored as
 * absolute paths with no repeats. It is trimmed to kRecentFilesMax both on write and on read.
 * Remembering a file also sets the folder where the file dialogs start.
 */
#include "ui/remembered_choices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "core/link/link_settings_text.h"

namespace corvex {

namespace {

QString Key(const char* key) { return QString::fromLatin1(key); }

// One spelling per file, so that a file opened by two paths is listed once.
QString AbsolutePath(const QString& file) { return QFileInfo(file).absoluteFilePath(); }

// Trims from the end, where the oldest entries are: nine entries become eight.
void StoreRecent(QSettings& settings, QStringList files) {
  while (files.size() > kRecentFilesMax) files.removeLast();
  settings.setValue(Key(kRecentSettingKey), files);
}

}  // namespace

LinkSettings StartLink(const ProgramOptions& options, const QString& settings_path) {
  const GivenLink given =
      GivenLinkOf(options.link, options.port_given, options.baud_given, options.charset_given);
  LinkSettings link = ChooseLink(given, ReadRememberedLink(settings_path), options.link).link;
  // A remote station's token and CA files come with it from the last run.
  if (link.port.kind == PortKind::kRemoteStation && link.token_file.empty() &&
      link.ca_file.empty()) {
    const RememberedStationFiles files = ReadRememberedStationFiles(settings_path);
    // Encoded like a port, in the system's file-name encoding.
    link.token_file = QFile::encodeName(files.token_file).toStdString();
    link.ca_file = QFile::encodeName(files.ca_file).toStdString();
  }
  return link;
}

bool PortChosenBefore(const ProgramOptions& options, const QString& settings_path) {
  // A port given on the command line counts even when nothing was remembered.
  return options.port_given || ReadRememberedLink(settings_path).port.has_value();
}

void RememberGeometry(const QWidget& window, const QString& settings_path) {
  OpenUserSettings(settings_path)->setValue(Key(kGeometrySettingKey), window.saveGeometry());
}

void RestoreGeometry(QWidget& window, const QString& settings_path) {
  const QByteArray geometry =
      OpenUserSettings(settings_path)->value(Key(kGeometrySettingKey)).toByteArray();
  // Qt fits a size or place the screens no longer have back onto them.
  if (!geometry.isEmpty()) window.restoreGeometry(geometry);
}

void RememberDocks(const QMainWindow& window, const QString& settings_path) {
  OpenUserSettings(settings_path)->setValue(Key(kDocksSettingKey), window.saveState());
}

QByteArray RememberedDocks(const QString& settings_path) {
  return OpenUserSettings(settings_path)->value(Key(kDocksSettingKey)).toByteArray();
}

QString FileDialogFolder(const QString& settings_path) {
  const QString folder = OpenUserSettings(settings_path)->value(Key(kFolderSettingKey)).toString();
  // A remembered folder that has since been removed falls back to the documents folder.
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QStringList RecentFiles(const QString& settings_path) {
  QStringList files = OpenUserSettings(settings_path)->value(Key(kRecentSettingKey)).toStringList();
  // Empty entries are dropped, and the length is trimmed again in case the stored list is longer
  // than the limit.
  files.removeAll(QString());
  while (files.size() > kRecentFilesMax) files.removeLast();
  return files;
}

void RememberFile(const QString& file, const QString& settings_path) {
  const QString path = AbsolutePath(file);
  const auto settings = OpenUserSettings(settings_path);
  settings->setValue(Key(kFolderSettingKey), QFileInfo(path).absolutePath());
  QStringList files = settings->value(Key(kRecentSettingKey)).toStringList();
  // Removing before prepending keeps one entry per file: [a, b, c] with b remembered becomes [b,
  // a, c].
  files.removeAll(path);
  files.prepend(path);
  StoreRecent(*settings, files);
}

void ForgetRecentFile(const QString& file, const QString& settings_path) {
  const auto settings = OpenUserSettings(settings_path);
  QStringList files = settings->value(Key(kRecentSettingKey)).toStringList();
  // Both spellings are removed: entries are stored absolute, but the caller may pass the path in
  // another form.
  files.removeAll(file);
  files.removeAll(AbsolutePath(file));
  StoreRecent(*settings, files);
}

void ClearRecentFiles(const QString& settings_path) {
  // The key itself goes, and RecentFiles then reads an empty list.
  OpenUserSettings(settings_path)->remove(Key(kRecentSettingKey));
}

}  // namespace corvex
