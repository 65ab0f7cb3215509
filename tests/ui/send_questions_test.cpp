// The Basic tab's fields that would not go out as typed: the question before
// a Send or Send All that would send an AF as no frequency (nothing sent and
// nothing changed unless the operator says so), the question's text, and the
// marks of the AF and PI fields as they are typed.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <string>

#include "sim_fixture.h"
#include "ui/basic/af_check.h"
#include "ui/marks/broadcast_marks.h"
#include "ui/marks/radio_marks.h"

namespace corvex::testing {

namespace {

void Retype(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

QString Shown(const WindowRig& rig, int af) {
  return rig.Find<QLineEdit>(QStringLiteral("txtAF%1").arg(af).toLatin1().constData())->text();
}

}  // namespace

class SendQuestionsTest : public QObject {
  Q_OBJECT

 private slots:
  void sendAsksBeforeAnAfGoesOutAsNoFrequency_data();
  void sendAsksBeforeAnAfGoesOutAsNoFrequency();
  void questionNamesEachAf_data();
  void questionNamesEachAf();
  void fieldsAreMarkedAsTyped_data();
  void fieldsAreMarkedAsTyped();
  void afFieldsShowNoFrequencyInOneForm();
};

void SendQuestionsTest::sendAsksBeforeAnAfGoesOutAsNoFrequency_data() {
  QTest::addColumn<bool>("all");  // Send All, else the Basic tab's Send
  QTest::addColumn<bool>("yes");
  QTest::addRow("Send, Cancel") << false << false;
  QTest::addRow("Send, Send Anyway") << false << true;
  QTest::addRow("Send All, Cancel") << true << false;
  QTest::addRow("Send All, Send Anyway") << true << true;
}

void SendQuestionsTest::sendAsksBeforeAnAfGoesOutAsNoFrequency() {
  QFETCH(bool, all);
  QFETCH(bool, yes);
  SimProcess sim;
  QVERIFY(sim.Start());
  LinkSettings link;
  link.port = testing::PortNamed(sim.link().toStdString());
  WindowRig rig(link);
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  auto* af1 = rig.Find<QLineEdit>("txtAF1");
  auto* af2 = rig.Find<QLineEdit>("txtAF2");
  Retype(af1, QStringLiteral("87.4"));
  Retype(af2, QStringLiteral("99.5"));
  rig.Find<QLineEdit>("txtProgID")->setFocus();  // the field's edit is complete
  const QString undo_before = rig.Find<QAction>("mnuUndo")->text();
  rig.recorder.Clear();

  rig.answers.push_back(yes ? QMessageBox::Yes : QMessageBox::Cancel);
  if (all) {
    rig.Find<QAction>("mnuSendAll")->trigger();
  } else {
    QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);
  }

  QCOMPARE(rig.questions.size(), std::size_t{1});
  QCOMPARE(rig.questions[0].text,
           QStringLiteral("AF 1 (87.4) is outside 87.6\u2013107.9 MHz and goes out as no "
                          "frequency. Send anyway?"));
  QCOMPARE(rig.questions[0].buttons, QMessageBox::Yes | QMessageBox::Cancel);
  QVERIFY(rig.messages.empty());
  const BasicSettings& basic = rig.window->session().config.basic;
  if (!yes) {
    // Nothing went out, and the fields keep what was typed, with no step.
    QVERIFY(rig.recorder.opened.empty());
    QVERIFY(rig.recorder.frames.empty());
    QCOMPARE(Shown(rig, 1), QStringLiteral("87.4"));
    QCOMPARE(Shown(rig, 2), QStringLiteral("99.5"));
    QCOMPARE(Shown(rig, 3), QStringLiteral("000.0"));
    QCOMPARE(basic.af[0], std::string("87.4"));
    QCOMPARE(rig.Find<QAction>("mnuUndo")->text(), undo_before);
    return;
  }
  // Sent: AF 2 alone (code 0x78 for 99.5 MHz), and the fields show what
  // went out: no frequency in the one form the fields always show it in,
  // though the settings keep the "0" the send wrote.
  QCOMPARE(sim.Value("AF"), QByteArray("E178") + QByteArray("CD").repeated(24));
  QCOMPARE(Shown(rig, 1), QStringLiteral("000.0"));
  QCOMPARE(Shown(rig, 2), QStringLiteral("99.5"));
  QCOMPARE(Shown(rig, 3), QStringLiteral("000.0"));
  QCOMPARE(basic.af[0], std::string("0"));
  QCOMPARE(basic.af[2], std::string("0"));
}

// A read of an empty list shows "000.0", and so does every field after the
// send that follows, which stores "0" in each (files and the wire as
// before): the fields no longer flip from one form to the other.
void SendQuestionsTest::afFieldsShowNoFrequencyInOneForm() {
  SimProcess sim;
  QVERIFY(sim.Start());
  LinkSettings link;
  link.port = testing::PortNamed(sim.link().toStdString());
  WindowRig rig(link);
  rig.go_on = true;
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
  QVERIFY(rig.messages.empty());
  for (int af = 1; af <= kAfFields; ++af) QCOMPARE(Shown(rig, af), QStringLiteral("000.0"));
  QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);
  QVERIFY(rig.messages.empty());
  QVERIFY(rig.questions.empty());
  QCOMPARE(sim.Value("AF"), QByteArray("E0") + QByteArray("CD").repeated(25));
  const BasicSettings& basic = rig.window->session().config.basic;
  for (int af = 1; af <= kAfFields; ++af) {
    QCOMPARE(Shown(rig, af), QStringLiteral("000.0"));
    QCOMPARE(basic.af[static_cast<std::size_t>(af - 1)], std::string("0"));
  }
}

void SendQuestionsTest::questionNamesEachAf_data() {
  QTest::addColumn<QStringList>("fields");  // AF 1 .. AF 7 as stored
  QTest::addColumn<QString>("question");    // empty: none
  const QString range = QStringLiteral("87.6\u2013107.9 MHz");
  QTest::addRow("all in band or none")
      << QStringList{"87.6", "107.9", "95.35", "000.0", "0", "", "100"} << QString();
  QTest::addRow("one below") << QStringList{"000.0", "000.0", "000.0", "87.5",
                                            "000.0", "000.0", "000.0"}
                             << "AF 4 (87.5) is outside " + range +
                                    " and goes out as no frequency. Send anyway?";
  QTest::addRow("two out, one no number")
      << QStringList{"87.4", "99.5", "108", "000.0", "abc", "000.0", "000.0"}
      << "AF 1 (87.4) and AF 3 (108) are outside " + range +
             " and go out as no frequency. AF 5 (\"abc\") is not a frequency and goes out as no "
             "frequency. Send anyway?";
  QTest::addRow("three out") << QStringList{"1", "2", "3", "000.0", "000.0", "000.0", "000.0"}
                             << "AF 1 (1), AF 2 (2) and AF 3 (3) are outside " + range +
                                    " and go out as no frequency. Send anyway?";
}

void SendQuestionsTest::questionNamesEachAf() {
  QFETCH(QStringList, fields);
  QFETCH(QString, question);
  std::array<std::string, kAfFields> stored;
  for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = fields.at(qsizetype(i)).toStdString();
  QCOMPARE(AfSendQuestion(stored), question);
}

void SendQuestionsTest::fieldsAreMarkedAsTyped_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("not_sent");    // marked: goes out as 0 or not at all
  QTest::addColumn<QString>("sent_as");  // marked: what goes out instead; empty: as typed
  QTest::addRow("AF below the band") << "txtAF1"
                                     << "87.4" << true << QString();
  QTest::addRow("AF no number") << "txtAF1"
                                << "9x" << true << QString();
  QTest::addRow("AF between steps") << "txtAF2"
                                    << "95.35" << false << "95.4";
  QTest::addRow("AF just under a step") << "txtAF2"
                                        << "95.34" << false << "95.3";
  QTest::addRow("AF a step") << "txtAF2"
                             << "95.4" << false << QString();
  QTest::addRow("AF a step, more zeros") << "txtAF2"
                                         << "95.400" << false << QString();
  QTest::addRow("AF whole MHz") << "txtAF2"
                                << "100" << false << QString();
  QTest::addRow("AF none") << "txtAF3"
                           << "000.0" << false << QString();
  QTest::addRow("PI four digits") << "txtProgID"
                                  << "C2a1" << false << QString();
  QTest::addRow("PI three digits") << "txtProgID"
                                   << "C20" << true << QString();
  QTest::addRow("PI empty") << "txtProgID"
                            << "" << true << QString();
}

void SendQuestionsTest::fieldsAreMarkedAsTyped() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(bool, not_sent);
  QFETCH(QString, sent_as);
  QLocale::setDefault(QLocale::c());
  WindowRig rig;
  auto* edit = rig.Find<QLineEdit>(field.toLatin1().constData());
  QVERIFY(edit);
  QVERIFY(!edit->property(kNotBroadcastProperty).toBool());
  Retype(edit, typed);
  // Marked while typed, before any Send.
  QCOMPARE(edit->property(kNotBroadcastProperty).toBool(), not_sent);
  QCOMPARE(edit->property(kRadioMarkProperty).toBool(), !sent_as.isEmpty());
  QCOMPARE(!edit->toolTip().isEmpty(), not_sent || !sent_as.isEmpty());
  if (!sent_as.isEmpty()) {
    QCOMPARE(edit->toolTip(),
             QStringLiteral("Goes out as %1 MHz, the nearest 0.1 MHz step.").arg(sent_as));
  }
  if (not_sent && field == QStringLiteral("txtProgID")) {
    QVERIFY(edit->toolTip().contains(QStringLiteral("four hexadecimal digits")));
  }
  QVERIFY(rig.questions.empty());
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::SendQuestionsTest)
#include "send_questions_test.moc"
