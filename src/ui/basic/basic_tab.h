#pragma once
// The Basic tab (SSTabMain position 0): identification, programme, traffic,
// decoder identification, alternative frequencies and the "Time and Date"
// frame. The widgets show BasicSettings and ClockSettings and write every
// operator edit straight into them; they keep nothing of their own.

#include <QWidget>
#include <array>

#include "ui/app_context.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvex {

class BasicTab : public QWidget, public ModelView {
  Q_OBJECT

 public:
  explicit BasicTab(AppContext& context, QWidget* parent = nullptr);

  void ShowModel(Section section, int index) override;
  // ShowPCTime: the PC clock display, refreshed by Timer1.
  void ShowPCTime(const LocalDateTime& now);

 signals:
  // cmdModifyCT: the window opens frmClock.
  void ModifyClockRequested();

 private:
  void BuildLayout();
  void Connect();
  void ShowBasic();
  void ShowClock();
  void ShowToggles();

  AppContext& context_;
  QLineEdit* pi_ = nullptr;
  QComboBox* program_type_ = nullptr;
  QComboBox* music_speech_ = nullptr;
  QCheckBox* traffic_program_ = nullptr;
  QPushButton* traffic_announce_ = nullptr;
  QCheckBox* stereo_ = nullptr;
  QCheckBox* artificial_ = nullptr;
  QCheckBox* compressed_ = nullptr;
  QCheckBox* dynamic_ = nullptr;
  std::array<QLineEdit*, 7> af_{};
  QLineEdit* pc_time_ = nullptr;
  QLineEdit* rds_time_ = nullptr;
  QPushButton* sync_ct_ = nullptr;
  QPushButton* modify_ct_ = nullptr;
  QCheckBox* send_ct_ = nullptr;
  QPushButton* clock_enable_ = nullptr;
  QPushButton* read_ = nullptr;
  QPushButton* send_ = nullptr;
  QPushButton* clear_ = nullptr;
};

}  // namespace corvex
