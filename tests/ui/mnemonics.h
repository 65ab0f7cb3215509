#pragma once
// The letters Alt reaches the window's controls by: collected from the menu
// bar, the controls shown, each menu and each dialog, and the clashes among
// them (keyboard_test.cpp, and languages_test.cpp in each language).

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include "sim_fixture.h"

namespace corvex::testing {

// The letter Alt reaches `text` by ("&&" is an ampersand), upper case; a
// null character when none.
inline QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return {};
}

// Each mnemonic of `root`'s controls with the captions that carry it:
// buttons (check boxes and radio buttons too), labels that lend theirs to a
// field, group boxes and tab bars. With `shown_only`, only the controls the
// window shows now (a hidden tab's buttons reach nothing).
inline void Collect(const QWidget* root, bool shown_only, QMap<QChar, QStringList>& found) {
  const auto add = [&found](const QString& caption) {
    if (const QChar letter = MnemonicOf(caption); !letter.isNull()) found[letter] << caption;
  };
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    if (shown_only && (!w->isVisible() || !w->isEnabled())) continue;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) add(button->text());
    if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy()) {
      add(label->text());
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) add(group->title());
    if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
      for (int i = 0; i < bar->count(); ++i) add(bar->tabText(i));
    }
  }
}

inline QString Clashes(const QMap<QChar, QStringList>& found) {
  QStringList clashes;
  for (auto it = found.begin(); it != found.end(); ++it) {
    if (it.value().size() > 1) clashes << QString(it.key()) + ": " + it.value().join(" / ");
  }
  return clashes.join("; ");
}

// The menu bar's titles, and every control the window shows now.
inline QMap<QChar, QStringList> WindowMnemonics(const WindowRig& rig) {
  QMap<QChar, QStringList> found;
  for (const QAction* menu : rig.window->menuBar()->actions()) {
    if (const QChar letter = MnemonicOf(menu->text()); !letter.isNull()) {
      found[letter] << menu->text();
    }
  }
  Collect(rig.window.get(), /*shown_only=*/true, found);
  return found;
}

inline void CheckMenu(const QMenu* menu) {
  QMap<QChar, QStringList> found;
  for (const QAction* entry : menu->actions()) {
    if (entry->isSeparator()) continue;
    if (const QChar letter = MnemonicOf(entry->text()); !letter.isNull()) {
      found[letter] << entry->text();
    }
    if (entry->menu()) CheckMenu(entry->menu());
  }
  const QString clashes = Clashes(found);
  QVERIFY2(clashes.isEmpty(), qPrintable(menu->objectName() + ": " + clashes));
}

// A dialog's buttons and fields: every push button with a letter of its own
// where there are several; no letter twice, hidden parts included (the
// station dialog shows one of its two forms at a time).
inline QString DialogProblems(const QWidget* dialog) {
  QMap<QChar, QStringList> found;
  Collect(dialog, /*shown_only=*/false, found);
  QStringList problems;
  const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
  for (const QPushButton* button : buttons) {
    if (buttons.size() > 1 && MnemonicOf(button->text()).isNull()) {
      problems << "no letter: " + button->text();
    }
  }
  if (const QString clashes = Clashes(found); !clashes.isEmpty()) problems << clashes;
  return problems.join("; ");
}

}  // namespace corvex::testing
