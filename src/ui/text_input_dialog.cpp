/*
 * A one-line text prompt with a live count against a limit. The field takes any length its
 * validator allows; the count below turns bold and says how many characters are over. OK refuses a
 * text over the limit by reporting through refusal_sink_ and selecting the excess, and leaves the
 * dialog open.
 */
#include "ui/text_input_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "core/config.h"
#include "core/ps/ps_pages.h"
#include "ui/button_mnemonics.h"
#include "ui/marks/radio_marks.h"
#include "ui/marks/text_1252.h"

namespace corvex {

namespace {
// Room to see a good part of a long text at once.
constexpr int kFieldCharacters = 72;
}  // namespace

TextInputDialog::TextInputDialog(const QString& prompt, int limit, QWidget* parent)
    : QDialog(parent), limit_(limit) {
  setObjectName(QStringLiteral("InputBox"));
  setWindowTitle(QString::fromLatin1(kAppTitle));
  auto* label = new QLabel(prompt, this);
  label->setObjectName(QStringLiteral("lblPrompt"));
  label->setTextFormat(Qt::PlainText);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("txtInput"));
  // No length limit on the field itself: a pasted text that is too long
  // stays whole, to be shortened where the operator wants.
  edit_->setValidator(new SettingsTextValidator(edit_));
  // Width of 72 average characters.
  edit_->setMinimumWidth(edit_->fontMetrics().averageCharWidth() * kFieldCharacters);
  label->setBuddy(edit_);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("lblCount"));
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  MarkStandardButtons(*buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TextInputDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TextInputDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(edit_);
  layout->addWidget(count_);
  layout->addWidget(buttons);
  connect(edit_, &QLineEdit::textChanged, this, &TextInputDialog::ShowCount);
  ShowCount();
}

QString TextInputDialog::text() const { return edit_->text(); }

void TextInputDialog::setText(const QString& text) { edit_->setText(text); }

void TextInputDialog::MarkForRadio(std::function<WireCharset()> charset) {
  // An empty function leaves the field unmarked.
  if (!charset) return;
  // The charset is asked again on each change, so a charset changed while the dialog is open is
  // used at once; edit_ as context ends the connection with the field.
  connect(edit_, &QLineEdit::textChanged, edit_,
          [this, charset = std::move(charset)] { ShowRadioMark(edit_, charset()); });
}

QString TextInputDialog::countText() const {
  // Counts UTF-16 units of the QString, for example "12 / 64".
  return QStringLiteral("%1 / %2").arg(edit_->text().size()).arg(limit_);
}

void TextInputDialog::ShowCount() {
  // Zero or fewer over gives the plain count; 70 characters against 64 gives "70 / 64 — 6 too
  // many" in bold.
  const qsizetype over = edit_->text().size() - limit_;
  QString text = countText();
  if (over > 0) text += tr(" — %1 too many").arg(over);
  count_->setText(text);
  QFont font = count_->font();
  font.setBold(over > 0);
  count_->setFont(font);
}

void TextInputDialog::accept() {
  const qsizetype length = edit_->text().size();
  // With a limit of 64 and 70 characters, characters 64 to 69 are selected and the dialog stays
  // open. Without a refusal sink nothing is reported, but the selection still happens.
  if (length > limit_) {
    if (refusal_sink_) refusal_sink_(kPsTextTooLong);  // shown translated (CoreText)
    // The characters beyond the limit are selected: one key removes them.
    edit_->setFocus();
    edit_->setSelection(limit_, static_cast<int>(length - limit_));
    return;
  }
  QDialog::accept();
}

}  // namespace corvex
