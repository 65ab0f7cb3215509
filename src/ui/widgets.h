#pragma once
// Small builders for the window's controls: each carries its control name
// as its Qt objectName, which is how tests and tools find it.

#include <QPushButton>
#include <QString>

namespace corvex {

inline QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// A live switch: a checkable button, pressed = on.
inline QPushButton* MakeToggle(const char* name, const QString& caption, QWidget* parent) {
  QPushButton* button = MakeButton(name, caption, parent);
  button->setCheckable(true);
  return button;
}

}  // namespace corvex
