/*
 * Builds frmClock from a date picker, a time picker and the CT offset list, and keeps them in step
 * with the session. ShowModel fills the widgets from ClockDialogState and ClockSettings while
 * showing_ is set, so the change signals this causes write nothing back. Each operator change
 * writes straight into the same state. OK and Cancel (also Esc and the close box through reject)
 * each run one edit named "clock change", calling ClockDialogOk or ClockDialogCancel before the
 * dialog closes.
 */
#include "ui/clock_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/clock/clock.h"

namespace corvex {

namespace {
// Close, and on some desktops minimise and maximise, plus the icon.
constexpr int kTitleBarButtons = 4;
}  // namespace

ClockDialog::ClockDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName(QStringLiteral("frmClock"));
  setWindowTitle(tr("Modify RDS Time and Date"));
  setWindowModality(Qt::ApplicationModal);

  date_ = new QDateEdit(this);
  date_->setObjectName(QStringLiteral("DTPickerDate"));
  date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  date_->setCalendarPopup(true);
  time_ = new QTimeEdit(this);
  time_->setObjectName(QStringLiteral("DTPickerTime"));
  time_->setDisplayFormat(QStringLiteral("HH:mm"));
  offset_ = new QComboBox(this);
  offset_->setObjectName(QStringLiteral("cboCTOffset"));
  for (const std::string& entry : CtOffsetEntries()) {
    offset_->addItem(QString::fromStdString(entry));
  }
  offset_->setMaxVisibleItems(16);
  // The width is twice that of "00/00/0000" in the dialog font, so the three fields line up at one
  // minimum width.
  const int field_width = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) * 2;
  for (QWidget* field : std::initializer_list<QWidget*>{date_, time_, offset_}) {
    field->setMinimumWidth(field_width);
  }

  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("OKButton"));
  // Enter presses OK. Cancel's autoDefault is off, so focusing it does not move the default to
  // Cancel.
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  cancel_->setAutoDefault(false);

  auto* form = new QFormLayout;
  form->addRow(tr("Date"), date_);
  form->addRow(tr("Time"), time_);
  form->addRow(tr("Offset"), offset_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // A title bar narrower than the caption shows "Modify...d Date": the
  // dialog is at least as wide as its caption in a bold title font, with
  // room for the title bar's buttons.
  QFont title_font = font();
  title_font.setBold(true);
  const int title_bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  const QMargins margins = layout->contentsMargins();
  // The spacer sits inside the layout margins, so they are subtracted. For example, a 240 px bold
  // title and a 20 px title bar give 240 + 4×20 − 9 − 9 = 302 px with 9 px margins.
  layout->addItem(new QSpacerItem(QFontMetrics(title_font).horizontalAdvance(windowTitle()) +
                                      kTitleBarButtons * title_bar - margins.left() -
                                      margins.right(),
                                  0, QSizePolicy::Fixed, QSizePolicy::Fixed));
  // A fixed-size layout makes the dialog take its size hint, so the spacer sets the least width
  // and the user cannot shrink it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Keyboard order: top to bottom, then OK and Cancel.
  setTabOrder(date_, time_);
  setTabOrder(time_, offset_);
  setTabOrder(offset_, ok_);
  setTabOrder(ok_, cancel_);

  // The pickers and the list are where the weekday date, the picked time and
  // CTOffsetIndex live: every change goes to the model at once.
  connect(date_, &QDateEdit::dateChanged, this, [this](QDate date) {
    // Ignores changes made by ShowModel itself, and dates the picker could not form.
    if (showing_ || !date.isValid()) return;
    ClockDialogState& state = context_.session().view.clock_dialog;
    state.year = date.year();
    state.month = date.month();
    state.day = date.day();
  });
  connect(time_, &QTimeEdit::timeChanged, this, [this](QTime time) {
    if (showing_ || !time.isValid()) return;
    ClockDialogState& state = context_.session().view.clock_dialog;
    state.hour = time.hour();
    state.minute = time.minute();
  });
  // activated fires only on a user choice, not on setCurrentIndex, so ShowModel needs no showing_
  // guard here.
  connect(offset_, &QComboBox::activated, this,
          [this](int index) { context_.session().config.clock.ct_offset_index = index; });
  connect(ok_, &QPushButton::clicked, this, &ClockDialog::Ok);
  connect(cancel_, &QPushButton::clicked, this, &ClockDialog::reject);

  // Fills the widgets once from the model before the dialog is shown.
  ShowModel(Section::kAll, -1);
}

void ClockDialog::ShowModel(Section section, int /*index*/) {
  // Only a clock or whole-model change concerns this dialog; every other section is skipped.
  if (section != Section::kClock && section != Section::kAll) return;
  const Session& session = context_.session();
  const ClockDialogState& state = session.view.clock_dialog;
  showing_ = true;
  date_->setDate(QDate(state.year, state.month, state.day));
  time_->setTime(QTime(state.hour, state.minute));
  offset_->setCurrentIndex(session.config.clock.ct_offset_index);
  showing_ = false;
}

void ClockDialog::Ok() {
  context_.RunEdit(
      QT_TRANSLATE_NOOP("corvex::EditSteps", "clock change"),
      [](Session& session, Ui&) { ClockDialogOk(session); }, false);
  // The edit runs before the dialog closes, so it sees the picker values the operator left.
  QDialog::accept();
}

void ClockDialog::reject() {
  context_.RunEdit(
      QT_TRANSLATE_NOOP("corvex::EditSteps", "clock change"),
      [](Session& session, Ui&) { ClockDialogCancel(session); }, false);
  // Runs for the Cancel button, Esc and the close box alike, since all three reach reject.
  QDialog::reject();
}

}  // namespace corvex
