#pragma once
// frmAbout: title, version (major.minor.revision of the project's version,
// CORVEX_VERSION from the build), the legal notice and comments of the
// program, its icon, OK. Built afresh each time it is shown and discarded when
// closed.

#include <QDialog>

namespace corvex {

inline constexpr char kVersionText[] = "Version " CORVEX_VERSION;
inline constexpr char kLegalNotice[] =
    "Copyright \u00a9 Velmora. Free software under the GNU General Public License, version 3 or "
    "(at your option) any later version (GPL-3.0-or-later); it comes with no warranty.";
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
