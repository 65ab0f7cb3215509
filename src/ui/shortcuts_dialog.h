#pragma once
// Help > Keyboard Shortcuts (dlgShortcuts): every key of the main window and
// its docks, read from the menus' actions and the controls themselves each
// time the dialog is shown, so that the list cannot drift from the keys:
// - each menu entry with its shortcuts and the mnemonics that reach it
//   ("Alt+F, A": Alt and the menu's letter, then the entry's);
// - the window's other shortcuts (Esc for Cancel) and actions with a key;
// - the Alt key of each button, labelled field, group box and tab, by the
//   tab or dock it is on.
// Dialogs of their own (the clock dialog, Compare, ...) are not listed: their
// keys are on their buttons, in sight while they are open.

#include <QDialog>
#include <QString>
#include <vector>

class QMainWindow;
class QTreeWidget;

namespace corvex {

struct ShortcutRow {
  QString where;     // "File menu", "Basic tab", "Line Monitor", "Window"
  QString what;      // the caption without its mnemonic mark: "Save As"
  QString keys;      // the shortcuts as the desktop writes them, ", " between
  QString mnemonic;  // "Alt+F, A" for a menu entry, "Alt+R" for a button

  friend bool operator==(const ShortcutRow&, const ShortcutRow&) = default;
};

// The keys of `window` as its actions and controls have them now, grouped:
// the menus in the menu bar's order, then the window's own, the main tabs in
// their order, the docks.
std::vector<ShortcutRow> WindowShortcuts(const QMainWindow& window);

// A caption without its mnemonic mark ("Save &As" -> "Save As", "&&" -> "&").
QString PlainCaption(const QString& caption);

class ShortcutsDialog : public QDialog {
  Q_OBJECT

 public:
  ShortcutsDialog(const QMainWindow& window, QWidget* parent);

  // Reads the keys again (the menus' entries change: recent files, Undo's
  // caption, the ports).
  void Refresh();

 private:
  const QMainWindow& window_;
  QTreeWidget* list_ = nullptr;  // lstShortcuts
};

}  // namespace corvex
