// The window in the operator's language: the language the system's locale
// asks for; each translation built into the program loading and reaching the
// window through every way a text takes (menus, tabs, buttons, the status
// bar, the grids' headings, the week view, the core's messages, Qt's own
// buttons); Options > Language remembered across a restart of the window;
// and, in every language, each Alt letter reaching one control. In English
// the names the window derives from the core's identities are the core's.

#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "core/basic/basic_settings.h"
#include "core/config.h"
#include "core/onair/on_air.h"
#include "core/operations/transaction.h"
#include "core/ps/ps_pages.h"
#include "core/results.h"
#include "core/transaction_id.h"
#include "dialog_letters.h"
#include "look_rig.h"
#include "mnemonics.h"
#include "sim_fixture.h"
#include "ui/compare/compare_dialog.h"
#include "ui/core_texts.h"
#include "ui/find_encoder_dialog.h"
#include "ui/language.h"
#include "ui/language_menu.h"
#include "ui/marks/text_1252.h"
#include "ui/network_port_dialog.h"
#include "ui/preview/receiver_preview.h"
#include "ui/station_service_dialog.h"
#include "ui/text_input_dialog.h"
#include "ui/window/qt_ui.h"
#include "ui/window/status_texts.h"

namespace corvex::testing {

namespace {

// The translations, each a row of a table.
void LanguageRows() {
  QTest::addColumn<QString>("code");
  for (const WindowLanguage& language : kWindowLanguages) {
    if (QLatin1String(language.code) == QLatin1String(kEnglish)) continue;
    QTest::addRow("%s", language.code) << QString::fromLatin1(language.code);
  }
}

// The environment's locale variables, set for a test and put back after it.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* language, const char* lc_all, const char* lc_messages,
                    const char* lang) {
    for (const char* name : kNames) saved_.append(qgetenv(name));
    const char* values[] = {language, lc_all, lc_messages, lang};
    for (int i = 0; i < 4; ++i) {
      if (values[i] == nullptr) {
        qunsetenv(kNames[i]);
      } else {
        qputenv(kNames[i], values[i]);
      }
    }
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 4; ++i) {
      if (saved_[i].isNull()) {
        qunsetenv(kNames[i]);
      } else {
        qputenv(kNames[i], saved_[i]);
      }
    }
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

 private:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  QList<QByteArray> saved_;
};

QString MenuTitle(const WindowRig& rig, const char* name) {
  auto* menu = rig.Find<QMenu>(name);
  return menu ? menu->title() : QString();
}

}  // namespace

class LanguagesTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QVERIFY(InstallLanguage(QString::fromLatin1(kEnglish))); }

  void systemLanguage_data();
  void systemLanguage();
  void systemLanguageFromTheEnvironment();
  void englishNamesAreTheCores();
  void windowSpeaksEachLanguage_data() { LanguageRows(); }
  void windowSpeaksEachLanguage();
  void qtDialogsSpeakEachLanguage_data() { LanguageRows(); }
  void qtDialogsSpeakEachLanguage();
  void choiceRememberedAcrossRestart();
  void choiceNotKnownFollowsSystem();
  void lettersOnceInEachLanguage_data() { LanguageRows(); }
  void lettersOnceInEachLanguage();
};

void LanguagesTest::systemLanguage_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("lc_all");
  QTest::addColumn<QString>("lc_messages");
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QString>("expected");
  QTest::addRow("nothing set") << ""
                               << ""
                               << ""
                               << ""
                               << "en";
  QTest::addRow("LANG alone") << ""
                              << ""
                              << ""
                              << "de_DE.UTF-8"
                              << "de";
  QTest::addRow("LANG with modifier") << ""
                                      << ""
                                      << ""
                                      << "nl_BE@euro"
                                      << "nl";
  QTest::addRow("LC_MESSAGES over LANG") << ""
                                         << ""
                                         << "fr_FR.UTF-8"
                                         << "de_DE.UTF-8"
                                         << "fr";
  QTest::addRow("LC_ALL over both") << ""
                                    << "cs_CZ.UTF-8"
                                    << "fr_FR.UTF-8"
                                    << "de_DE.UTF-8"
                                    << "cs";
  QTest::addRow("LANGUAGE first") << "it:de"
                                  << ""
                                  << ""
                                  << "de_DE.UTF-8"
                                  << "it";
  QTest::addRow("LANGUAGE passes over what has no window") << "pt_BR:pl"
                                                           << ""
                                                           << ""
                                                           << "de_DE.UTF-8"
                                                           << "pl";
  QTest::addRow("LANGUAGE of none, the locale") << "pt:ja"
                                                << ""
                                                << ""
                                                << "es_ES.UTF-8"
                                                << "es";
  QTest::addRow("English in LANGUAGE ends it") << "en_GB:de"
                                               << ""
                                               << ""
                                               << "de_DE.UTF-8"
                                               << "en";
  // gettext passes over LANGUAGE while the locale is C.
  QTest::addRow("C locale") << "de"
                            << "C"
                            << ""
                            << "de_DE.UTF-8"
                            << "en";
  QTest::addRow("C.UTF-8 locale") << "de"
                                  << ""
                                  << ""
                                  << "C.UTF-8"
                                  << "en";
  QTest::addRow("POSIX locale") << "de"
                                << ""
                                << "POSIX"
                                << ""
                                << "en";
  QTest::addRow("a language of none") << ""
                                      << ""
                                      << ""
                                      << "pt_PT.UTF-8"
                                      << "en";
  QTest::addRow("upper case") << ""
                              << ""
                              << ""
                              << "DE_de"
                              << "de";
}

void LanguagesTest::systemLanguage() {
  QFETCH(QString, language);
  QFETCH(QString, lc_all);
  QFETCH(QString, lc_messages);
  QFETCH(QString, lang);
  QFETCH(QString, expected);
  QCOMPARE(SystemLanguage(language, lc_all, lc_messages, lang), expected);
}

void LanguagesTest::systemLanguageFromTheEnvironment() {
  {
    const LocaleEnvironment locale("nl:de", nullptr, "de_DE.UTF-8", "fr_FR.UTF-8");
    QCOMPARE(SystemLanguage(), QStringLiteral("nl"));
  }
  {
    const LocaleEnvironment locale(nullptr, nullptr, nullptr, "pl_PL.UTF-8");
    QCOMPARE(SystemLanguage(), QStringLiteral("pl"));
  }
}

// What the window derives from identities reads, in English, exactly as
// the core's own names: a caption that drifted from the core's would change
// an English text.
void LanguagesTest::englishNamesAreTheCores() {
  for (std::uint8_t number = 0; number <= kLastTransactionKind; ++number) {
    const TransactionKind kind = *TransactionKindOf(number);
    for (int index = -1; index <= kRadioTextEntries; ++index) {
      const TransactionId id{kind, index};
      QCOMPARE(TransactionCaption(id), QString::fromStdString(Caption(id)));
      QCOMPARE(OperationText(OperationName(id)), QString::fromStdString(OperationName(id)));
    }
  }
  for (const SettingsScope& scope : AllSettingsScopes()) {
    QCOMPARE(ScopeText(scope), QString::fromStdString(ScopeName(scope)));
    QCOMPARE(StepNameText(ScopeName(scope)), QString::fromStdString(ScopeName(scope)));
  }
  for (int day = 0; day < kScheduleDays; ++day) {
    QCOMPARE(DayText(day), QString::fromLatin1(kDayNames[static_cast<std::size_t>(day)]));
  }
  for (int code = 0; code < static_cast<int>(kProgramTypeNames.size()); ++code) {
    QCOMPARE(ProgramTypeText(code),
             QString::fromLatin1(kProgramTypeNames[static_cast<std::size_t>(code)]));
  }
  for (int position = 0; position < static_cast<int>(kMusicSpeechNames.size()); ++position) {
    QCOMPARE(MusicSpeechText(position),
             QString::fromLatin1(kMusicSpeechNames[static_cast<std::size_t>(position)]));
  }
  // The status panel's "Working " and its ">" as the core draws them.
  std::string core = kWorkingText;
  QString shown = CoreText(kWorkingText);
  for (int tick = 0; tick < 40; ++tick) {
    core = ProgressTick(core);
    shown = ProgressTickText(shown);
    QCOMPARE(shown, QString::fromStdString(core));
  }
  // Fixed texts with their CR LF line ends; others, with a path of bytes
  // that are no UTF-8, as they are.
  QCOMPARE(CoreText(kLinkErrorMessage),
           QString::fromLatin1(kLinkErrorMessage).replace(QStringLiteral("\r\n"), "\n"));
  QCOMPARE(CoreText("Caf\xe9\r\nline"), QStringLiteral("Caf\u00e9\nline"));
  // The preview's on-air warnings, each kind, as the core words them.
  EncoderConfig config;
  FillPsPage(config, 2, "FIRST   SECOND  ", 8);
  config.ps.loop_delay[2] = 1;
  config.schedule.days[0].At(9, 1) = "4";  // Monday 08:00, an empty page
  config.schedule.days[0].At(9, 2) = "Yes";
  config.radiotext.grid.At(5, 1) = "00";
  config.radiotext.grid.At(5, 2) = "Caf\xe9 news";
  config.radiotext.grid.At(6, 1) = "x";
  config.radiotext.grid.At(6, 2) = "Traffic";
  const std::vector<Finding> warnings =
      OnAirWarnings(config, std::nullopt, LocalDateTime{2026, 3, 2, 8, 30, 0, 1});
  std::set<Finding::Kind> kinds;
  for (const Finding& finding : warnings) {
    kinds.insert(finding.kind);
    QCOMPARE(WarningText(finding), QString::fromStdString(finding.Line()));
  }
  QCOMPARE(kinds.size(), std::size_t{4});
  QCOMPARE(GridText(QStringLiteral("Enabled")), QStringLiteral("Enabled"));
  QCOMPARE(GridText(QStringLiteral("1-10")), QStringLiteral("1-10"));
}

// The language's .qm loads, and texts of each kind the window shows come
// from it: each sample is its translation, and not the English source.
void LanguagesTest::windowSpeaksEachLanguage() {
  QFETCH(QString, code);
  QVERIFY(InstallLanguage(code));
  QCOMPARE(InstalledLanguage(), code);
  WindowRig rig;
  MainWindow& window = *rig.window;
  window.session().config.schedule.days[0].At(7, 2) = "Yes";
  window.ShowModel(Section::kAll);

  struct Sample {
    const char* what;
    QString shown;
    const char* context;
    const char* source;
  };
  auto* tabs = rig.Find<QTabWidget>("SSTabMain");
  auto* days = rig.Find<QTabWidget>("SSTabSchedule");
  auto* radiotext = rig.Find<QTableView>("grdRadioText");
  auto* monday = rig.Find<QTableView>("grdSchedule0");
  const std::vector<Sample> samples{
      {"menu", MenuTitle(rig, "mnuEdit"), "corvex::MainWindow", "&Edit"},
      {"submenu", MenuTitle(rig, "mnuLanguage"), "corvex::LanguageMenu", "&Language"},
      {"main tab", tabs->tabText(0), "corvex::CoreNames", "Basic"},
      {"button", rig.Find<QPushButton>("cmdReadBasic")->text(), "corvex::BasicTab", "&Read"},
      {"frame", rig.Find<QGroupBox>("fraTraffic")->title(), "corvex::BasicTab", "Traffic"},
      {"list", rig.Find<QComboBox>("cboProgramType")->itemText(1), "corvex::CoreNames", "1 News"},
      {"status", rig.Find<QLabel>("StatusPanel1")->text(), "corvex::CoreTexts", "Ready"},
      {"day tab", days->tabText(0), "corvex::CoreNames", "Monday"},
      {"grid heading", radiotext->model()->index(0, 1).data().toString(), "corvex::GridTexts",
       "Time"},
      {"schedule entry", monday->model()->index(7, 2).data().toString(), "corvex::GridTexts",
       "Yes"},
      {"legend", rig.Find<QLabel>("lblLegendScheduled")->text(), "corvex::WeekLegend", "scheduled"},
      {"preview", rig.Find<QPushButton>("btnPreviewStep")->toolTip(), "corvex::ReceiverPreview",
       "Show the next segment or RadioText entry now"},
      {"panel", rig.Find<QDockWidget>("dockMonitor")->windowTitle(), "corvex::LineMonitor",
       "Line Monitor"},
      {"switch tip", rig.Find<QPushButton>("togRadiotextEnable")->toolTip(), "corvex::SwitchMarks",
       "The encoder's state is not known until a read or send"},
      {"tab's own", rig.Find<QLabel>("lblLoopDelay")->text(), "corvex::PsnTab", "Loop &delay"},
      {"help entry", rig.Find<QAction>("mnuManualHere")->text(), "corvex::MainWindow",
       "Manual for This &Tab"},
  };
  for (const Sample& sample : samples) {
    const QString expected = QCoreApplication::translate(sample.context, sample.source);
    QVERIFY2(expected != QLatin1String(sample.source),
             qPrintable(QStringLiteral("%1: \"%2\" has no translation")
                            .arg(QLatin1String(sample.what), QLatin1String(sample.source))));
    QCOMPARE(sample.shown, expected);
  }
  // The week view's line, built of a day's name and its own frame.
  const QString on_air = rig.Find<QLabel>("lblOnAirNow")->text();
  QVERIFY2(!on_air.startsWith(QStringLiteral("On air now")), qPrintable(on_air));
  // A count of items, in the plural form of its number.
  QCOMPARE(ChangesSentText(1, 3),
           QCoreApplication::translate("corvex::StatusTexts", "%1 of %n items sent (TA aside)",
                                       nullptr, 3)
               .arg(1));
  QVERIFY(!ChangesSentText(1, 3).contains(QStringLiteral("items sent")));

  // One of the core's messages, in the box the window shows.
  QString shown_message;
  window.qt_ui().box_sink = [&shown_message](QMessageBox& box) { shown_message = box.text(); };
  window.set_url_opener([](const QUrl&) { return false; });
  rig.Find<QAction>("mnuWebsite")->trigger();
  QCOMPARE(shown_message,
           QCoreApplication::translate("corvex::CoreTexts", "Unable to start Web browser !"));
  QVERIFY(shown_message != QLatin1String("Unable to start Web browser !"));
  // A file the core cannot open: the frame and the core's reason translated.
  rig.go_on = true;  // the settings were changed above: no question stops it
  rig.open_files.push_back(rig.settings_dir.filePath(QStringLiteral("none.cvx")).toStdString());
  rig.Find<QAction>("mnuOpen")->trigger();
  QVERIFY2(shown_message.contains(
               QCoreApplication::translate("corvex::CoreTexts", "The file does not exist.")),
           qPrintable(shown_message));
  QVERIFY(!shown_message.startsWith(QStringLiteral("Error opening file")));
  // The window's own question box: its standard buttons' captions.
  const auto box = MakeQuestionBox(QStringLiteral("?"),
                                   QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                   QMessageBox::Save, {}, &window);
  QCOMPARE(box->button(QMessageBox::Discard)->text(),
           QCoreApplication::translate("corvex::ButtonMnemonics", "&Discard"));
  QVERIFY(box->button(QMessageBox::Discard)->text() != QLatin1String("&Discard"));
}

// Qt's own texts (the file dialogs, the message boxes' Show Details...)
// come from qt6-translations-l10n's qtbase_LANG.qm in the same language.
void LanguagesTest::qtDialogsSpeakEachLanguage() {
  QFETCH(QString, code);
  const QString qt_file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                          QStringLiteral("/qtbase_%1.qm").arg(code);
  if (!QFile::exists(qt_file)) QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
  QVERIFY(InstallLanguage(code));
  QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
  QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QLatin1String("Look in:"));
  QVERIFY(QCoreApplication::translate("QMessageBox", "Show Details...") !=
          QLatin1String("Show Details..."));
}

// The choice is remembered at once and speaks from the next start, in its
// own language's note; a window never changes language while it is open.
void LanguagesTest::choiceRememberedAcrossRestart() {
  const LocaleEnvironment locale(nullptr, "C", nullptr, nullptr);
  QTemporaryDir dir;
  const QString store = dir.filePath(QStringLiteral("Corvex.conf"));
  QCOMPARE(StartLanguage(store), QStringLiteral("en"));
  {
    QVERIFY(InstallLanguage(StartLanguage(store)));
    WindowRig rig({}, {}, store);
    QVERIFY(rig.Find<QAction>("mnuLanguageSystem")->isChecked());
    rig.Find<QAction>("mnuLanguage_de")->trigger();
    QCOMPARE(ChosenLanguage(store), QStringLiteral("de"));
    QVERIFY(rig.Find<QAction>("mnuLanguage_de")->isChecked());
    QVERIFY(!rig.Find<QAction>("mnuLanguageSystem")->isChecked());
    // Told in German, while the window goes on in English.
    QCOMPARE(rig.messages.size(), std::size_t{1});
    QCOMPARE(FromCp1252(rig.messages[0]), LanguageMenu::ChangeNote(QStringLiteral("de")));
    QVERIFY(!FromCp1252(rig.messages[0]).startsWith(QStringLiteral("The window speaks")));
    QCOMPARE(MenuTitle(rig, "mnuFile"), QStringLiteral("&File"));
  }
  {
    QVERIFY(InstallLanguage(StartLanguage(store)));
    QCOMPARE(InstalledLanguage(), QStringLiteral("de"));
    WindowRig rig({}, {}, store);
    QCOMPARE(MenuTitle(rig, "mnuFile"), QCoreApplication::translate("corvex::MainWindow", "&File"));
    QVERIFY(MenuTitle(rig, "mnuFile") != QLatin1String("&File"));
    QVERIFY(rig.Find<QAction>("mnuLanguage_de")->isChecked());
    // The same language again says nothing; the system's (English here)
    // is remembered as no choice, with its note.
    rig.Find<QAction>("mnuLanguage_de")->trigger();
    QVERIFY(rig.messages.empty());
    rig.Find<QAction>("mnuLanguageSystem")->trigger();
    QCOMPARE(ChosenLanguage(store), QString());
    QCOMPARE(rig.messages.size(), std::size_t{1});
    QCOMPARE(FromCp1252(rig.messages[0]),
             QStringLiteral("The window speaks English from the next start of Velmora Corvex."));
  }
  QVERIFY(InstallLanguage(StartLanguage(store)));
  QCOMPARE(InstalledLanguage(), QStringLiteral("en"));
}

// A choice this program does not know (a later version's) is no choice: the
// system's language stands, and the menu checks System.
void LanguagesTest::choiceNotKnownFollowsSystem() {
  const LocaleEnvironment locale(nullptr, nullptr, nullptr, "it_IT.UTF-8");
  QTemporaryDir dir;
  const QString store = dir.filePath(QStringLiteral("Corvex.conf"));
  RememberLanguage(QStringLiteral("xx"), store);
  QCOMPARE(StartLanguage(store), QStringLiteral("it"));
  QVERIFY(InstallLanguage(StartLanguage(store)));
  WindowRig rig({}, {}, store);
  QVERIFY(rig.Find<QAction>("mnuLanguageSystem")->isChecked());
  QVERIFY(rig.Find<QAction>("mnuLanguageSystem")->text().contains(QStringLiteral("Italiano")));
  QVERIFY(!InstallLanguage(QStringLiteral("xx")));
  QCOMPARE(InstalledLanguage(), QStringLiteral("en"));
}

// In each language, as keyboard_test checks in English: each menu's
// letters once, the menu bar's and each tab's controls (both panels open)
// never sharing one, and every button of a dialog with a letter of its own.
void LanguagesTest::lettersOnceInEachLanguage() {
  QFETCH(QString, code);
  QVERIFY(InstallLanguage(code));
  WindowRig rig;
  for (const QAction* menu : rig.window->menuBar()->actions()) {
    QVERIFY(menu->menu());
    CheckMenu(menu->menu());
    if (QTest::currentTestFailed()) return;
  }
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  auto* tabs = rig.Find<QTabWidget>("SSTabMain");
  for (bool paused : {false, true}) {
    if (paused) QTest::mouseClick(rig.Find<QPushButton>("btnMonitorPause"), Qt::LeftButton);
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QCoreApplication::processEvents();
      const QString clashes = Clashes(WindowMnemonics(rig));
      QVERIFY2(clashes.isEmpty(), qPrintable(tabs->tabText(i) + ": " + clashes));
    }
  }

  const QStringList problems = DialogLetterProblems(rig);
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::LanguagesTest)
#include "languages_test.moc"
