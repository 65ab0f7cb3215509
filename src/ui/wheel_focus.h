#pragma once
// Lists and spin boxes take the mouse wheel only once they have the
// keyboard focus: a wheel turned to scroll past them (over the Program
// Type or the loop delay) must not change a setting on its way. Without
// the focus the wheel goes on to what holds them. A click or Tab gives
// them the focus as before.

class QWidget;

namespace corvex {

// Every QComboBox and QAbstractSpinBox below `root`, the dialogs it owns
// included.
void KeepWheelForFocused(QWidget* root);

}  // namespace corvex
