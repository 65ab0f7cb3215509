#pragma once
// What the window remembers between runs: the window's size and place and
// its panels, the folder of the last settings file opened or saved and the recent files of
// File > Open Recent; and, through settings/remembered_link.h, which the
// command line shares, the port, baud rate and wire character set last
// chosen. All live in the user's settings
// (organization "Velmora", application "Corvex"), or in the file at
// `settings_path` when one is given (tests give a scratch file).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/session.h"
#include "ui/program_options.h"

class QMainWindow;
class QWidget;

namespace corvex {

inline constexpr char kGeometrySettingKey[] = "window/geometry";
inline constexpr char kDocksSettingKey[] = "window/docks";
inline constexpr char kFolderSettingKey[] = "files/lastFolder";
inline constexpr char kRecentSettingKey[] = "files/recent";
// The most recent files File > Open Recent lists.
inline constexpr int kRecentFilesMax = 8;

// The port, baud rate and wire character set to start with: those of the
// command line when given, else the last ones chosen in the Options menu,
// else Com1, 9600 and windows-1252 (ChooseLink). A remembered value that
// does not read well (a rate the encoder does not offer) is passed over.
LinkSettings StartLink(const ProgramOptions& options, const QString& settings_path = {});

// Whether the run has a port of the operator's choosing: one on the command
// line, or one remembered from the Options menu. A first start has none.
bool PortChosenBefore(const ProgramOptions& options, const QString& settings_path = {});

// The window's size and place as it was closed; restored at start-up
// unless Qt's -geometry option placed it.
void RememberGeometry(const QWidget& window, const QString& settings_path = {});
void RestoreGeometry(QWidget& window, const QString& settings_path = {});
// The window's panels (the receiver preview, the line monitor): which are
// open, on which side and how large, as QMainWindow::saveState puts it.
// Empty when nothing was remembered yet.
void RememberDocks(const QMainWindow& window, const QString& settings_path = {});
QByteArray RememberedDocks(const QString& settings_path = {});

// Where the Open and Save As dialogs start: the folder of the last file
// opened or saved while it still exists, else the documents folder.
QString FileDialogFolder(const QString& settings_path = {});

// The recent files, most recent first, as absolute paths.
QStringList RecentFiles(const QString& settings_path = {});
// `file` was opened or saved: it goes to the top of the recent files
// (once; the oldest beyond kRecentFilesMax drop off) and its folder is
// where the file dialogs start next time.
void RememberFile(const QString& file, const QString& settings_path = {});
void ForgetRecentFile(const QString& file, const QString& settings_path = {});
void ClearRecentFiles(const QString& settings_path = {});

}  // namespace corvex
