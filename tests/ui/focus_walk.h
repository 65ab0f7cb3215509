#pragma once
// Where the Tab key goes: the named widgets it reaches, in order.

#include <QString>
#include <QStringList>
#include <QWidget>

namespace corvex::testing {

// The named widgets that the Tab key reaches from `first` on, in order,
// until it comes round again: Qt's own inner widgets are left out.
inline QStringList TabWalk(QWidget* first) {
  QStringList names;
  QWidget* top = first->window();
  QWidget* widget = first;
  do {
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
        (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(top) && widget->isEnabled() &&
        !names.contains(name)) {
      names << name;
    }
    widget = widget->nextInFocusChain();
  } while (widget != nullptr && widget != first);
  return names;
}

}  // namespace corvex::testing
