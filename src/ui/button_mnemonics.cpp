/*
 * Gives the standard buttons of a QDialogButtonBox or QMessageBox translated captions with a
 * mnemonic. Both overloads walk the box's buttons and hand each, with its standard-button value,
 * to Mark. Mark looks up the marked caption and replaces the text only when such a caption exists.
 */
#include "ui/button_mnemonics.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>

namespace corvex {

namespace {

// The context of these texts for the translations.
struct ButtonMnemonics {
  Q_DECLARE_TR_FUNCTIONS(corvex::ButtonMnemonics)
};

}  // namespace

namespace {

// Each standard button's caption with its mnemonic; empty for one the
// program does not use.
QString MarkedCaption(QDialogButtonBox::StandardButton button) {
  switch (button) {
    case QDialogButtonBox::Ok:
      return ButtonMnemonics::tr("&OK");
    case QDialogButtonBox::Cancel:
      return ButtonMnemonics::tr("&Cancel");
    case QDialogButtonBox::Close:
      return ButtonMnemonics::tr("&Close");
    case QDialogButtonBox::Save:
      return ButtonMnemonics::tr("&Save");
    case QDialogButtonBox::Discard:
      return ButtonMnemonics::tr("&Discard");
    case QDialogButtonBox::Yes:
      return ButtonMnemonics::tr("&Yes");
    case QDialogButtonBox::No:
      return ButtonMnemonics::tr("&No");
    // NoButton and every button not listed get an empty caption, which Mark takes as "leave the
    // text alone".
    default:
      return {};
  }
}

void Mark(QAbstractButton* button, QDialogButtonBox::StandardButton which) {
  const QString caption = MarkedCaption(which);
  // A text that already holds '&' has a mnemonic of its own and is kept, so a caption such as
  // "&Read Anyway" survives.
  if (button == nullptr || caption.isEmpty() || button->text().contains(QLatin1Char('&'))) return;
  button->setText(caption);
}

}  // namespace

void MarkStandardButtons(QDialogButtonBox& box) {
  for (QAbstractButton* button : box.buttons()) Mark(button, box.standardButton(button));
}

void MarkStandardButtons(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    // The two StandardButton enums share their values, so the cast lets the same caption table
    // serve both box types.
    Mark(button, static_cast<QDialogButtonBox::StandardButton>(box.standardButton(button)));
  }
}

}  // namespace corvex
