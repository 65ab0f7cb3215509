#include "ui/manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>
#include <cstring>

#include "manual_pages.h"
#include "ui/core_texts.h"

namespace corvex {

namespace {

// Where the manual lies from the program's folder (src/ui/CMakeLists.txt):
// installed, the documentation folder's manual/ under the same prefix; in
// the build tree, docs/manual beside src/app. The build tree is known by its
// CMakeCache.txt at the top.
constexpr char kInstalledFromProgram[] = CORVEX_MANUAL_INSTALLED;
constexpr char kBuiltFromProgram[] = CORVEX_MANUAL_BUILT;
constexpr char kBuildTopFromProgram[] = CORVEX_BUILD_TOP;

struct ManualHelp {
  Q_DECLARE_TR_FUNCTIONS(corvex::ManualHelp)
};

struct WidgetTopicEntry {
  const char* object_name;
  ManualTopic topic;
};

// The dialogs and panels with a part of their own. The anchors are the
// headings of the documents (docs/window.md and the others); the window's
// tests follow each to its page.
constexpr WidgetTopicEntry kWidgetTopics[] = {
    {"frmClock", {"window.html", "modify-rds-time-and-date"}},
    {"InputBox", {"window.html", "insert-text-and-scrolling-text"}},
    {"dlgCompare", {"window.html", "compare-with-encoder"}},
    {"dlgFindEncoder", {"window.html", "find-encoder"}},
    {"dlgStatusHistory", {"window.html", "status-history"}},
    {"dlgShortcuts", {"window.html", "help-and-keys"}},
    {"frmNetworkPort", {"network.html", "choosing-the-port"}},
    {"frmStationService", {"station.html", "the-window"}},
    {"dockMonitor", {"monitor.html", ""}},
    {"dockPreview", {"preview.html", ""}},
};

}  // namespace

bool operator==(const ManualTopic& a, const ManualTopic& b) {
  return std::strcmp(a.page, b.page) == 0 && std::strcmp(a.anchor, b.anchor) == 0;
}

ManualTopic TabTopic(MainTab tab) {
  switch (tab) {
    case MainTab::kBasic:
      return {"window.html", "basic"};
    case MainTab::kPsn:
      return {"window.html", "psn"};
    case MainTab::kSchedule:
      return {"window.html", "schedule"};
    case MainTab::kRadioText:
      return {"window.html", "radiotext"};
  }
  return {"window.html", ""};
}

std::optional<ManualTopic> WidgetTopic(QStringView object_name) {
  for (const WidgetTopicEntry& entry : kWidgetTopics) {
    if (object_name == QLatin1String(entry.object_name)) return entry.topic;
  }
  return std::nullopt;
}

std::optional<ManualTopic> TopicAround(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (std::optional<ManualTopic> topic = WidgetTopic(widget->objectName())) return topic;
    if (widget->isWindow()) break;
  }
  return std::nullopt;
}

QStringList ManualFolders(const QString& program_folder) {
  const QDir program(program_folder);
  const auto from_program = [&program](const char* relative) {
    return QDir::cleanPath(program.absoluteFilePath(QString::fromUtf8(relative)));
  };
  QStringList folders{from_program(kInstalledFromProgram)};
  // An installed program is in no build tree: the message of a manual not
  // found names no place that could not hold it.
  if (QFileInfo::exists(
          QDir(from_program(kBuildTopFromProgram)).filePath(QStringLiteral("CMakeCache.txt")))) {
    folders << from_program(kBuiltFromProgram);
  }
  folders.removeDuplicates();
  return folders;
}

QString FindManual(const QStringList& folders) {
  for (const QString& folder : folders) {
    if (QFileInfo(QDir(folder).filePath(QLatin1String(kManualIndex.page))).isFile()) return folder;
  }
  return {};
}

QUrl ManualUrl(const QString& folder, const ManualTopic& topic) {
  const QDir manual(folder);
  if (*topic.anchor != '\0') {
    const QString section =
        QString::fromStdString(manual::SectionPageName(topic.page, topic.anchor));
    if (!section.isEmpty() && QFileInfo(manual.filePath(section)).isFile()) {
      return QUrl::fromLocalFile(manual.filePath(section));
    }
  }
  QUrl url = QUrl::fromLocalFile(manual.filePath(QString::fromLatin1(topic.page)));
  if (*topic.anchor != '\0') url.setFragment(QString::fromLatin1(topic.anchor));
  return url;
}

QString ManualMissingText(const QStringList& folders) {
  QString text = ManualHelp::tr("The manual was not found. It was looked for in:");
  for (const QString& folder : folders) {
    text += QLatin1Char('\n') + QDir::toNativeSeparators(folder);
  }
  return text;
}

void OpenManual(const ManualTopic& topic, const QStringList& folders, const UrlOpener& open,
                const std::function<void(const QString&)>& say) {
  const QString folder = FindManual(folders);
  if (folder.isEmpty()) {
    // As a QString: a folder's name, and the Polish or Czech words, may
    // hold characters Windows-1252 lacks.
    say(ManualMissingText(folders));
    return;
  }
  if (!open(ManualUrl(folder, topic))) say(CoreText(kNoBrowserMessage));
}

DialogHelpKey::DialogHelpKey(const QWidget* main_window,
                             std::function<void(const ManualTopic&)> open_topic, QObject* parent)
    : QObject(parent), main_window_(main_window), open_topic_(std::move(open_topic)) {}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  // The main window and its docks have the Help menu's F1; a window of
  // another program's part (a second main window in a test) is not ours.
  if (widget == nullptr || widget->window() == main_window_) return false;
  const QWidget* owner = widget->window()->parentWidget();
  if (owner == nullptr || owner->window() != main_window_) return false;
  const std::optional<ManualTopic> topic = TopicAround(widget);
  if (!topic) return false;
  open_topic_(*topic);
  return true;
}

}  // namespace corvex
