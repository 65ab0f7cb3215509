#include "ui/file_drop.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <utility>

#include "core/files/settings_file.h"

namespace corvex {

QString DraggedSettingsFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  const QString suffix = QString::fromLatin1(kFileSuffix);
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QString file = url.toLocalFile();
    if (QFileInfo(file).suffix().compare(suffix, Qt::CaseInsensitive) == 0) return file;
  }
  return {};
}

SettingsFileDrop::SettingsFileDrop(QWidget* target, std::function<void(const QString&)> open)
    : QObject(target), target_(target), open_(std::move(open)) {
  target->setAcceptDrops(true);
  // Watched for the whole program: a text field under the pointer would
  // otherwise take the file's drag as text and paste its name.
  QCoreApplication::instance()->installEventFilter(this);
}

bool SettingsFileDrop::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QObject::eventFilter(watched, event);
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != target_) return QObject::eventFilter(watched, event);
  // Anything but a settings file is left to the control under the pointer.
  if (DraggedSettingsFile(static_cast<QDropEvent*>(event)->mimeData()).isEmpty() &&
      widget != target_) {
    return QObject::eventFilter(watched, event);
  }
  switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (DraggedSettingsFile(drag->mimeData()).isEmpty()) {
        drag->ignore();
      } else {
        drag->acceptProposedAction();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString file = DraggedSettingsFile(drop->mimeData());
      if (file.isEmpty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      // Opened once the drop is over: the question about unsaved settings
      // must not hold the program the file came from in its drag.
      QTimer::singleShot(0, this, [this, file] { open_(file); });
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace corvex
