#include "ui/button_mnemonics.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>

namespace corvex {

namespace {

// Each standard button's caption with its mnemonic; empty for one the
// program does not use.
QString MarkedCaption(QDialogButtonBox::StandardButton button) {
  switch (button) {
    case QDialogButtonBox::Ok:
      return QStringLiteral("&OK");
    case QDialogButtonBox::Cancel:
      return QStringLiteral("&Cancel");
    case QDialogButtonBox::Close:
      return QStringLiteral("&Close");
    case QDialogButtonBox::Save:
      return QStringLiteral("&Save");
    case QDialogButtonBox::Discard:
      return QStringLiteral("&Discard");
    case QDialogButtonBox::Yes:
      return QStringLiteral("&Yes");
    case QDialogButtonBox::No:
      return QStringLiteral("&No");
    default:
      return {};
  }
}

void Mark(QAbstractButton* button, QDialogButtonBox::StandardButton which) {
  const QString caption = MarkedCaption(which);
  if (button == nullptr || caption.isEmpty() || button->text().contains(QLatin1Char('&'))) return;
  button->setText(caption);
}

}  // namespace

void MarkStandardButtons(QDialogButtonBox& box) {
  for (QAbstractButton* button : box.buttons()) Mark(button, box.standardButton(button));
}

void MarkStandardButtons(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    Mark(button, static_cast<QDialogButtonBox::StandardButton>(box.standardButton(button)));
  }
}

}  // namespace corvex
