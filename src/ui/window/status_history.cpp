/*
 * Keeps a rolling log of status texts, each prefixed with a zero-padded hour:minute:second, and
 * shows it in a dialog built on first use and then reused. Add appends, trims to kKept and
 * refreshes the list only once Open has built the dialog; the Close button hides the dialog
 * instead of deleting it, so later Adds still reach it.
 */
#include "ui/window/status_history.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace corvex {

namespace {

QString TimeText(const LocalDateTime& now) {
  return QStringLiteral("%1:%2:%3")
      .arg(now.hour, 2, 10, QLatin1Char('0'))
      .arg(now.minute, 2, 10, QLatin1Char('0'))
      .arg(now.second, 2, 10, QLatin1Char('0'));
}

}  // namespace

void StatusHistory::Add(const LocalDateTime& now, const QString& text) {
  // An empty status text is never logged.
  if (text.isEmpty()) return;
  lines_.push_back(TimeText(now) + QStringLiteral("  ") + text);
  while (lines_.size() > kKept) lines_.pop_front();
  // list_ is null until Open runs, so the list is refilled only after that, even while the dialog
  // is hidden.
  if (dialog_ != nullptr) Fill();
}

void StatusHistory::Open(QWidget* parent) {
  if (dialog_ == nullptr) {
    dialog_ = new QDialog(parent);
    dialog_->setObjectName(QStringLiteral("dlgStatusHistory"));
    dialog_->setWindowTitle(QCoreApplication::translate("corvex::StatusHistory", "Status History"));
    list_ = new QListWidget(dialog_);
    list_->setObjectName(QStringLiteral("lstStatusHistory"));
    list_->setWordWrap(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog_);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::hide);
    auto* layout = new QVBoxLayout(dialog_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    dialog_->resize(640, 360);
  }
  Fill();
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

void StatusHistory::Fill() {
  // The whole list is rebuilt each time, which also drops lines trimmed from the front of lines_.
  list_->clear();
  for (const QString& line : lines_) list_->addItem(line);
  list_->scrollToBottom();
}

}  // namespace corvex
