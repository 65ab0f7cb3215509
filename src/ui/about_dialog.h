#pragma once
// frmAbout: title, version (major.minor.revision of the project's version,
// CORVEX_VERSION from the build), the legal notice and comments of the
// program, its icon, OK. Built afresh each time it is shown and discarded when
// closed.

#include <QDialog>

namespace corvex {

// The two texts below are shown in the window's language (context
// "corvex::AboutDialog").
inline constexpr char kLegalNotice[] = QT_TRANSLATE_NOOP(
    "corvex::AboutDialog",
    "Copyright © Velmora. Free software under the GNU General Public License, version 3 or "
    "(at your option) any later version (GPL-3.0-or-later); it comes with no warranty.");
inline constexpr char kComments[] = QT_TRANSLATE_NOOP(
    "corvex::AboutDialog",
    "Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic "
    "flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) "
    "and exchanges it with the encoder over a serial line.");

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace corvex
