#pragma once
// frmAbout: title, version (major.minor.revision of 1.0.0.8), the legal
// notice and comments of the program, its icon, OK. Built afresh each time
// it is shown and discarded when closed.

#include <QDialog>

namespace corvex {

inline constexpr char kVersionText[] = "Version 1.0.8";
inline constexpr char kLegalNotice[] = "Copyright \u00a9 Velmora. All rights reserved.";
inline constexpr char kComments[] =
    "Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic "
    "flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) "
    "and exchanges it with the encoder over a serial line.";

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace corvex
