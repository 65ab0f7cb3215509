#pragma once
// frmClock, "Modify RDS Time and Date": the date and time pickers and the CT
// offset list. The pickers' values live in the session's view state and the
// offset in ClockSettings, so that Cancel keeps a changed offset and date, as
// the encoder clock rules require. The close box acts like Cancel.

#include <QDialog>

#include "ui/app_context.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QTimeEdit;

namespace corvex {

class ClockDialog : public QDialog, public ModelView {
  Q_OBJECT

 public:
  explicit ClockDialog(AppContext& context, QWidget* parent = nullptr);

  // Shows the pickers and the offset from the model.
  void ShowModel(Section section, int index) override;

  // Cancel, Esc and the close box.
  void reject() override;

 private:
  void Ok();

  AppContext& context_;
  QDateEdit* date_ = nullptr;
  QTimeEdit* time_ = nullptr;
  QComboBox* offset_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool showing_ = false;
};

}  // namespace corvex
