#pragma once
// Where the Tab key goes: the controls it reaches, in order.

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace corvex::testing {

// The controls the Tab key reaches from `first` on, in order, until it
// comes round again: each by its name, a button without one by its caption;
// Qt's own inner widgets are left out. With `scope`, only the controls
// inside it.
inline QStringList TabWalk(QWidget* first, const QWidget* scope = nullptr) {
  QStringList names;
  QWidget* top = first->window();
  QWidget* widget = first;
  do {
    QString name = widget->objectName();
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && name.isEmpty()) {
      name = button->text().remove(QLatin1Char('&'));
    }
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
        (scope == nullptr || widget == scope || scope->isAncestorOf(widget)) &&
        (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(top) && widget->isEnabled() &&
        !names.contains(name)) {
      names << name;
    }
    widget = widget->nextInFocusChain();
  } while (widget != nullptr && widget != first);
  return names;
}

}  // namespace corvex::testing
