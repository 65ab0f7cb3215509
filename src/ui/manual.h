#pragma once
// Help > Manual and F1: the HTML manual (docs/CMakeLists.txt makes it from
// the documents) handed to the desktop's browser as a file:// address, the
// way the contact links go (contact.h).
//
// The manual is looked for beside the program: where an installed program
// has it (the documentation folder's manual/ under the same prefix, so a
// prefix chosen at install time moves both), then where the build tree has
// it (docs/manual beside src/app). A system may leave out /usr/share/doc;
// the program then says where it looked, and everything else works.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/session.h"
#include "ui/contact.h"

class QEvent;
class QWidget;

namespace corvex {

// A place in the manual: a page of its folder and an anchor on it (empty:
// the top of the page).
struct ManualTopic {
  const char* page = "index.html";
  const char* anchor = "";

  friend bool operator==(const ManualTopic& a, const ManualTopic& b);
};

// The manual's index, and the part on each main tab (F1 in the window).
inline constexpr ManualTopic kManualIndex{};
ManualTopic TabTopic(MainTab tab);

// The part on a dialog or panel, by its objectName ("frmClock",
// "dockMonitor"); nothing for one that has no part of its own (the About
// box, the message boxes).
std::optional<ManualTopic> WidgetTopic(QStringView object_name);

// The part on `widget` or the first of its parents up to its window that
// has one.
std::optional<ManualTopic> TopicAround(const QWidget* widget);

// The folders the manual is looked for in, in order, for a program in
// `program_folder`: the installed one, then, for a program in a build tree,
// the build tree's.
QStringList ManualFolders(const QString& program_folder);

// The first of `folders` that holds the manual's index; empty when none.
QString FindManual(const QStringList& folders);

// `topic` in the manual at `folder`, as a file:// address. A part with an
// anchor is handed over as the manual's file that leads to it
// (sections/PAGE/ANCHOR.html, which sends the browser on to the page at the
// anchor): a desktop's opener may drop the "#anchor" of a file's address
// (xdg-open does without a desktop environment), and the page would open at
// its top. A manual without that file (one made before the files were) gets
// the page's address with its anchor.
QUrl ManualUrl(const QString& folder, const ManualTopic& topic);

// "The manual was not found. It was looked for in:" and the folders, one a
// line, in the window's language.
QString ManualMissingText(const QStringList& folders);

// Opens `topic` of the manual found in `folders` with `open`; says where it
// was looked for when it is in none of them, and that no browser could be
// started (the web site's message) when `open` fails, through `say` (the
// window's message box), in the window's language. Returns at once.
void OpenManual(const ManualTopic& topic, const QStringList& folders, const UrlOpener& open,
                const std::function<void(const QString&)>& say);

// F1 in a window of the program other than the main window (its dialogs):
// opens the part on that dialog, where it has one, through `open_topic`.
// An event filter for the application; the main window's own F1 is its
// Help menu's entry.
class DialogHelpKey : public QObject {
  Q_OBJECT

 public:
  DialogHelpKey(const QWidget* main_window, std::function<void(const ManualTopic&)> open_topic,
                QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QWidget* main_window_;
  std::function<void(const ManualTopic&)> open_topic_;
};

}  // namespace corvex
