#include "ui/wheel_focus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace corvex {

namespace {

class WheelForFocused : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Wheel) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && !widget->hasFocus()) {
        // Ignored, the wheel event goes on to the parent (a scroll area).
        event->ignore();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void KeepWheelForFocused(QWidget* root) {
  auto* filter = new WheelForFocused(root);
  const auto keep = [filter](QWidget* control) {
    // WheelFocus (the lists' default) would let the wheel take the focus.
    if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(filter);
  };
  for (QComboBox* list : root->findChildren<QComboBox*>()) keep(list);
  for (QAbstractSpinBox* spin : root->findChildren<QAbstractSpinBox*>()) keep(spin);
}

}  // namespace corvex
