#pragma once
// Every dialog of the window and its questions, each checked for its
// letters (DialogProblems of mnemonics.h): keyboard_test.cpp in English,
// languages_test.cpp in each language, walk the same dialogs.

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include "core/config.h"
#include "look_rig.h"
#include "mnemonics.h"
#include "sim_fixture.h"
#include "ui/compare/compare_dialog.h"
#include "ui/core_texts.h"
#include "ui/find_encoder_dialog.h"
#include "ui/network_port_dialog.h"
#include "ui/station_service_dialog.h"
#include "ui/text_input_dialog.h"
#include "ui/window/qt_ui.h"

namespace corvex::testing {

// "NAME: PROBLEMS" for each dialog of `rig`'s window whose buttons or fields
// lack a letter or share one; empty when all is well. The questions' own
// Yes captions come in the window's language.
inline QStringList DialogLetterProblems(WindowRig& rig) {
  QStringList found;
  const auto check = [&found](const QString& name, const QWidget* dialog) {
    if (dialog == nullptr) {
      found << name + ": not opened";
      return;
    }
    if (const QString problems = DialogProblems(dialog); !problems.isEmpty()) {
      found << name + ": " + problems;
    }
  };
  QDialog* clock = OpenClockDialog(rig);
  check(QStringLiteral("frmClock"), clock);
  if (clock != nullptr) clock->reject();
  NetworkPortDialog network(QStringLiteral("tcp://192.0.2.1:4001"));
  check(QStringLiteral("Network Port"), &network);
  StationServiceDialog station(StationChoice{});
  check(QStringLiteral("Station Service"), &station);
  TextInputDialog input(CoreText(kPsTextPrompt), 80);
  check(QStringLiteral("input box"), &input);
  CompareDialog compare(*rig.window, {}, EncoderConfig{}, rig.window.get());
  check(QStringLiteral("Compare"), &compare);
  FindEncoderDialog find({{"/dev/ttyUSB0", "USB-Serial"}}, {9600}, {}, {});
  check(QStringLiteral("Find Encoder"), &find);
  rig.Find<QAction>("mnuShortcuts")->trigger();
  check(QStringLiteral("Keyboard Shortcuts"), rig.Find<QDialog>("dlgShortcuts"));
  // The window's questions, with the buttons and captions each is asked with.
  for (const char* yes : {"&Read Anyway", "&Send Anyway", "&Send"}) {
    const auto box = MakeQuestionBox(
        QStringLiteral("?"), QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
        QCoreApplication::translate("corvex::MainWindow", yes), rig.window.get());
    check(QLatin1String(yes), box.get());
  }
  const auto unsaved = MakeQuestionBox(
      QStringLiteral("?"), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
      QMessageBox::Save, {}, rig.window.get());
  check(QStringLiteral("settings not saved"), unsaved.get());
  return found;
}

}  // namespace corvex::testing
