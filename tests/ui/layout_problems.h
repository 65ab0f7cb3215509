#pragma once
// What is wrong with a view's layout: a control whose text is cut off (its
// width under what its text needs), one lower than it needs, one outside the
// window or its frame, two that overlap (main_layout_test.cpp, and
// languages_fit_test.cpp in each language).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

namespace corvex::testing {

inline bool IsControl(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Parts of a composite control (the line edit inside a spin box, the cells
// of a grid, a tab bar's scroll buttons) are laid out by that control.
inline bool InsideComposite(const QWidget* w, const QWidget* root) {
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p)) {
      return true;
    }
  }
  return false;
}

inline QString ControlName(const QWidget* w) {
  QString name = w->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
  if (const auto* label = qobject_cast<const QLabel*>(w)) name += " \"" + label->text() + '"';
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    name += " \"" + button->text() + '"';
  }
  return name;
}

// The width the control needs to show its text whole.
inline int NeededWidth(const QWidget* w) {
  const QFontMetrics& fm = w->fontMetrics();
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    return fm.horizontalAdvance(edit->text()) + 10;
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) {
      widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    }
    return widest + 24;
  }
  if (const auto* label = qobject_cast<const QLabel*>(w); label && label->wordWrap()) return 0;
  if (qobject_cast<const QAbstractItemView*>(w)) return 0;
  return w->minimumSizeHint().width();
}

inline QStringList LayoutProblems(QWidget* root) {
  QList<QWidget*> controls;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->isVisible() && IsControl(w) && !InsideComposite(w, root)) controls << w;
  }
  QStringList problems;
  if (controls.isEmpty()) problems << "no controls shown";
  QList<QRect> rects;
  for (QWidget* w : controls) {
    const QRect rect(w->mapTo(root, QPoint(0, 0)), w->size());
    rects << rect;
    if (w->width() < NeededWidth(w)) {
      problems << QStringLiteral("%1 cut off: %2 wide, needs %3")
                      .arg(ControlName(w))
                      .arg(w->width())
                      .arg(NeededWidth(w));
    }
    if (w->height() < w->minimumSizeHint().height()) {
      problems << QStringLiteral("%1 too low: %2").arg(ControlName(w)).arg(w->height());
    }
    if (!root->rect().contains(rect)) problems << ControlName(w) + " outside the window";
    const QWidget* parent = w->parentWidget();
    if (parent != root && !parent->rect().contains(w->geometry())) {
      problems << ControlName(w) + " outside its frame " + ControlName(parent);
    }
  }
  for (qsizetype i = 0; i < controls.size(); ++i) {
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i])) {
        continue;
      }
      if (rects[i].intersects(rects[j])) {
        problems << ControlName(controls[i]) + " overlaps " + ControlName(controls[j]);
      }
    }
  }
  return problems;
}

}  // namespace corvex::testing
