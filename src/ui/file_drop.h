#pragma once
// A settings file dropped on the main window opens as File > Open does
// with that file chosen. Only a local file with the .cvx suffix is taken:
// the drag of anything else is not accepted, so the cursor says so before
// the drop.

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

namespace corvex {

// The settings file a drag carries (the first local .cvx file), or empty.
QString DraggedSettingsFile(const QMimeData* data);

class SettingsFileDrop : public QObject {
  Q_OBJECT

 public:
  // Watches `target`, which from now on accepts drops; `open` gets the file.
  SettingsFileDrop(QWidget* target, std::function<void(const QString&)> open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* target_;
  std::function<void(const QString&)> open_;
};

}  // namespace corvex
