/*
 * Lists the keys of a main window by walking its menu bar and child objects, and shows them
 * grouped in a tree. Collector first walks the menus recursively and records each visible entry in
 * listed_, so the later pass over all actions skips it. It then registers the group order (Window,
 * each main tab, each dock) and adds the shortcuts, other actions with keys, and the Alt keys of
 * buttons, buddied labels, group boxes and tab bars, each grouped by Place. Collect emits the rows
 * group by group, and Refresh rebuilds the tree from them with a bold header per group.
 */
#include "ui/shortcuts_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <set>

#include "ui/button_mnemonics.h"

namespace corvex {

namespace {

// Sequences that are empty are dropped, so an object with no key yields an empty string, which
// every caller treats as nothing to list.
QString KeysText(const QList<QKeySequence>& keys) {
  QStringList texts;
  for (const QKeySequence& key : keys) {
    if (!key.isEmpty()) texts << key.toString(QKeySequence::NativeText);
  }
  return texts.join(QStringLiteral(", "));
}

// "Alt+S" for "&Send"; empty for a caption without a mnemonic.
QString AltKey(const QString& caption) {
  return QKeySequence::mnemonic(caption).toString(QKeySequence::NativeText);
}

// "S" for "&Send": the key alone, as it is pressed in an open menu.
QString MenuLetter(const QString& caption) {
  const QKeySequence alt = QKeySequence::mnemonic(caption);
  if (alt.isEmpty()) return {};
  // alt[0] is the Alt+letter combination; key() drops the Alt modifier, so "Alt+S" becomes "S".
  return QKeySequence(alt[0].key()).toString(QKeySequence::NativeText);
}

// The group of a main tab's controls: "Basic tab".
QString TabGroup(const QString& caption) {
  return ShortcutsDialog::tr("%1 tab", "a group of the list: the controls of a main tab")
      .arg(PlainCaption(caption));
}

// The group of the window's own keys (Esc), not on a tab or panel.
QString WindowGroup() {
  return ShortcutsDialog::tr("Window", "a group of the list: keys of the window itself");
}

// Where a widget of the window is, as the dialog groups it: its main tab,
// its dock, or the window itself (the status bar); nothing for a widget of
// a dialog or menu of its own.
std::optional<QString> Place(const QMainWindow& window, const QWidget* widget) {
  // The tab pages are checked before the parent walk because every page also has the window as an
  // ancestor; the other order would put every tab's controls under Window.
  if (const auto* tabs = qobject_cast<const QTabWidget*>(window.centralWidget())) {
    for (int i = 0; i < tabs->count(); ++i) {
      const QWidget* page = tabs->widget(i);
      if (page == widget || page->isAncestorOf(widget)) {
        return TabGroup(tabs->tabText(i));
      }
    }
  }
  // The first match up the parents wins: the window itself gives Window (status bar, its own
  // shortcuts), a dock gives its title, and any other top-level widget, such as a dialog or popup,
  // gives nothing, so its keys are left out.
  for (const QWidget* p = widget; p != nullptr; p = p->parentWidget()) {
    if (p == &window) return WindowGroup();
    if (const auto* dock = qobject_cast<const QDockWidget*>(p)) return dock->windowTitle();
    if (p->isWindow()) return std::nullopt;
  }
  return std::nullopt;
}

// The first widget among `object` and its parents.
const QWidget* OwningWidget(const QObject* object) {
  // Shortcuts and actions are not widgets; their parent chain finds the widget that decides their
  // group. A null object or a chain with no widget gives nullptr, which Place turns into no group.
  for (; object != nullptr; object = object->parent()) {
    if (const auto* widget = qobject_cast<const QWidget*>(object)) return widget;
  }
  return nullptr;
}

// Gathers the rows of one window for one Collect call; order_ and rows_ only grow, so
// WindowShortcuts builds a fresh one each time.
class Collector {
 public:
  explicit Collector(const QMainWindow& window) : window_(window) {}

  std::vector<ShortcutRow> Collect() {
    // The menus, in the bar's order.
    if (const QMenuBar* bar = window_.menuBar()) {
      for (QAction* entry : bar->actions()) {
        // Hidden menus and bar entries that open no menu are skipped; the entry's own Alt key
        // ("Alt+F" for "&File") is the start of every chain inside it.
        if (entry->menu() == nullptr || !entry->isVisible()) continue;
        AddMenu(*entry->menu(), PlainCaption(entry->text()), AltKey(entry->text()));
      }
    }
    // Groups are registered here even if they get no rows; the final pass emits only groups that
    // have rows.
    order_.push_back(WindowGroup());
    if (const auto* tabs = qobject_cast<const QTabWidget*>(window_.centralWidget())) {
      for (int i = 0; i < tabs->count(); ++i) order_.push_back(TabGroup(tabs->tabText(i)));
    }
    for (const QDockWidget* dock : window_.findChildren<QDockWidget*>()) {
      order_.push_back(dock->windowTitle());
    }

    // Keys outside the menus: shortcuts, and actions with a key of their own.
    for (const QShortcut* shortcut : window_.findChildren<QShortcut*>()) {
      const QString keys = KeysText(shortcut->keys());
      const std::optional<QString> place = Place(window_, OwningWidget(shortcut));
      if (keys.isEmpty() || !place) continue;
      const QString what =
          shortcut->whatsThis().isEmpty() ? shortcut->objectName() : shortcut->whatsThis();
      Add({*place, what, keys, {}});
    }
    // Entries already listed in a menu are skipped, or they would appear again under their owner's
    // group. Hidden menu entries never enter listed_, so one with a key can still show up here.
    for (const QAction* action : window_.findChildren<QAction*>()) {
      const QString keys = KeysText(action->shortcuts());
      if (keys.isEmpty() || listed_.contains(action)) continue;
      const std::optional<QString> place = Place(window_, OwningWidget(action));
      if (!place) continue;
      Add({*place, PlainCaption(action->text()), keys, {}});
    }
    // The Alt keys of the buttons and of the fields' labels.
    for (const QAbstractButton* button : window_.findChildren<QAbstractButton*>()) {
      const QString alt = AltKey(button->text());
      const std::optional<QString> place = Place(window_, button);
      if (alt.isEmpty() || !place) continue;
      Add({*place, PlainCaption(button->text()), {}, alt});
    }
    // Only labels with a buddy are listed, since a label's Alt key moves focus only to its buddy.
    for (const QLabel* label : window_.findChildren<QLabel*>()) {
      const QString alt = AltKey(label->text());
      const std::optional<QString> place = Place(window_, label);
      if (alt.isEmpty() || label->buddy() == nullptr || !place) continue;
      Add({*place, PlainCaption(label->text()), {}, alt});
    }
    for (const QGroupBox* group : window_.findChildren<QGroupBox*>()) {
      const QString alt = AltKey(group->title());
      const std::optional<QString> place = Place(window_, group);
      if (alt.isEmpty() || !place) continue;
      Add({*place, PlainCaption(group->title()), {}, alt});
    }
    // This also finds the main QTabWidget's own bar, which is a child of the tab widget rather
    // than of a page, so the main tabs' Alt keys are listed under Window. A bar with no place is
    // skipped whole by the loop condition.
    for (const QTabBar* bar : window_.findChildren<QTabBar*>()) {
      const std::optional<QString> place = Place(window_, bar);
      for (int i = 0; place && i < bar->count(); ++i) {
        const QString alt = AltKey(bar->tabText(i));
        if (!alt.isEmpty()) Add({*place, PlainCaption(bar->tabText(i)), {}, alt});
      }
    }

    // Regroups the rows stably: groups in order_, rows within a group in the order added. Rows
    // added as [Basic tab A, Window B, Basic tab C] come out as Window B, Basic tab A, Basic tab
    // C.
    std::vector<ShortcutRow> rows;
    for (const QString& group : order_) {
      for (const ShortcutRow& row : rows_) {
        if (row.where == group) rows.push_back(row);
      }
    }
    return rows;
  }

 private:
  // path names the menu ("File" or "File > Recent"); reach is the mnemonic chain that opens it,
  // empty when some step has no mnemonic.
  void AddMenu(const QMenu& menu, const QString& path, const QString& reach) {
    const QString where =
        ShortcutsDialog::tr("%1 menu", "a group of the list: a menu's entries; %1 is its path")
            .arg(path);
    order_.push_back(where);
    for (QAction* entry : menu.actions()) {
      if (entry->isSeparator() || !entry->isVisible()) continue;
      // Every visible entry counts as listed, even one that yields no row and a submenu's own
      // entry.
      listed_.insert(entry);
      const QString letter = MenuLetter(entry->text());
      // With reach "Alt+F" and "Save &As", letter "A" gives "Alt+F, A". If either part is missing
      // the chain is empty, and it stays empty for all deeper submenus.
      const QString chain =
          reach.isEmpty() || letter.isEmpty() ? QString() : reach + QStringLiteral(", ") + letter;
      if (entry->menu() != nullptr) {
        // A submenu gets no row of its own; its entries form a group such as "File > Recent menu",
        // registered after its parent's group.
        AddMenu(*entry->menu(), path + QStringLiteral(" > ") + PlainCaption(entry->text()), chain);
        continue;
      }
      const QString keys = KeysText(entry->shortcuts());
      if (keys.isEmpty() && chain.isEmpty()) continue;
      Add({where, PlainCaption(entry->text()), keys, chain});
    }
  }

  // A group met for the first time, one Place gave that was not registered, is appended so its
  // rows still come out, after all the others.
  void Add(ShortcutRow row) {
    if (std::find(order_.begin(), order_.end(), row.where) == order_.end()) {
      order_.push_back(row.where);
    }
    rows_.push_back(std::move(row));
  }

  const QMainWindow& window_;
  std::vector<QString> order_;
  std::vector<ShortcutRow> rows_;
  // Compared by pointer: the same action object reached again is skipped, not one with the same
  // caption.
  std::set<const QAction*> listed_;
};

}  // namespace

QString PlainCaption(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // A lone "&" at the end fails the bounds test and is kept. "Save &As" skips the mark and gives
    // "Save As"; "&&" skips the first and keeps the second.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
      ++i;  // "&&" is one "&"; "&S" is "S"
    }
    plain += caption[i];
  }
  return plain;
}

std::vector<ShortcutRow> WindowShortcuts(const QMainWindow& window) {
  return Collector(window).Collect();
}

ShortcutsDialog::ShortcutsDialog(const QMainWindow& window, QWidget* parent)
    : QDialog(parent), window_(window) {
  setObjectName(QStringLiteral("dlgShortcuts"));
  setWindowTitle(tr("Keyboard Shortcuts"));
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("lstShortcuts"));
  list_->setColumnCount(3);
  list_->setHeaderLabels({tr("Entry or control"), tr("Shortcut"), tr("Mnemonic")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  MarkStandardButtons(*buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  Refresh();
  // Every column in sight as the dialog opens, each as wide as Refresh
  // made it for its contents: the keys and captions are longer in some
  // languages ("Strg+Umschalt+Z"); no wider than the screen.
  int columns = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < list_->columnCount(); ++column) {
    columns += list_->columnWidth(column);
  }
  const QMargins margins = layout->contentsMargins();
  const QFontMetrics metrics = list_->fontMetrics();
  // At least 80 average characters wide, or wider when the columns plus frame, scroll bar and
  // margins need it: with a 7-pixel average, 560, unless the columns come to 600 and the margins
  // 22, giving 622.
  int width = std::max(metrics.averageCharWidth() * 80, columns + margins.left() + margins.right());
  // Capped at the available width of the screen the dialog is on, when it has one; the height is
  // 32 text lines.
  if (const QScreen* shown_on = screen()) {
    width = std::min(width, shown_on->availableGeometry().width());
  }
  resize(width, metrics.height() * 32);
}

void ShortcutsDialog::Refresh() {
  // Cleared first so that Refresh can run again on an open dialog.
  list_->clear();
  QTreeWidgetItem* group = nullptr;
  for (const ShortcutRow& row : WindowShortcuts(window_)) {
    // A header is started whenever the group changes, which relies on Collect returning each
    // group's rows together.
    if (group == nullptr || group->text(0) != row.where) {
      group = new QTreeWidgetItem(list_, {row.where});
      group->setFirstColumnSpanned(true);
      // Headers are enabled but not selectable, so the single selection lands only on key rows;
      // spanning lets the group name use all three columns.
      group->setFlags(Qt::ItemIsEnabled);
      QFont bold = group->font(0);
      bold.setBold(true);
      group->setFont(0, bold);
    }
    new QTreeWidgetItem(group, {row.what, row.keys, row.mnemonic});
  }
  // The root has no branch decoration, so the groups are shown expanded.
  list_->expandAll();
  for (int column = 0; column < list_->columnCount(); ++column) {
    list_->resizeColumnToContents(column);
  }
}

}  // namespace corvex
