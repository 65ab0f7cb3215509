// The manual from the window: Help > Manual hands the built manual's index
// to the desktop, F1 the part on the tab shown, the panel with the focus or
// the dialog open; a manual that is nowhere is said to be missing, with
// where it was looked for. Help > Keyboard Shortcuts lists the keys as the
// actions and controls have them.
//
// The desktop is the real QDesktopServices with a handler for file://
// addresses in place of a browser; the pages are the build tree's manual
// (docs/manual), so each part F1 opens is checked to be on its page.

#include "ui/manual.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "sim_fixture.h"
#include "ui/about_dialog.h"
#include "ui/compare/compare_dialog.h"
#include "ui/network_port_dialog.h"
#include "ui/shortcuts_dialog.h"
#include "ui/station_service_dialog.h"
#include "ui/text_input_dialog.h"

namespace corvex::testing {

// What the desktop was handed: the file:// handler of QDesktopServices.
class DesktopCatcher : public QObject {
  Q_OBJECT

 public:
  DesktopCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~DesktopCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  std::vector<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};

class ManualTest : public QObject {
  Q_OBJECT

 private slots:
  void helpMenuHasTheManualAboveTheLinks();
  void programFindsTheBuiltManual();
  void installedManualIsUnderThePrefix();
  void installedManualOpens();
  void manualUrlCarriesTheAnchorInAFile_data();
  void manualUrlCarriesTheAnchorInAFile();
  void manualOpensTheIndex();
  void f1OpensThePartOnTheTab_data();
  void f1OpensThePartOnTheTab();
  void f1InADialogOpensItsPart_data();
  void f1InADialogOpensItsPart();
  void missingManualSaysWhereItLooked();
  void noBrowserIsSaid();
  void shortcutsListedFromTheActions();
};

namespace {

const QString kBuiltManual = QStringLiteral(CORVEX_MANUAL_DIR);

// The window's own wiring, with the manual looked for where the program
// in the build tree looks for it.
struct HelpRig : WindowRig {
  HelpRig() {
    window->set_manual_folders(ManualFolders(QStringLiteral(CORVEX_APP_DIR)));
    window->show();
    window->activateWindow();
  }
};

// The address names a file of the manual at `folder` that is there, and
// leads to `page` at `anchor`: the page itself, or, for a part with an
// anchor, the file that sends the browser on to it, for the desktop's
// opener may drop an anchor (xdg-open does). The page has an element with
// the anchor's id.
void VerifyOnPage(const QUrl& url, const QString& page, const QString& anchor,
                  const QString& folder = kBuiltManual) {
  QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
  QVERIFY2(!url.hasFragment(), qPrintable(url.toString()));
  const QFileInfo handed(url.toLocalFile());
  QVERIFY2(handed.isFile(), qPrintable(handed.filePath()));
  QVERIFY2(handed.absoluteFilePath().startsWith(QFileInfo(folder).absoluteFilePath() + '/'),
           qPrintable(handed.absoluteFilePath()));
  QUrl target = url;
  if (!anchor.isEmpty()) {
    QFile file(handed.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    static const QRegularExpression kRefresh(
        QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=([^\"]*)\">"));
    const QRegularExpressionMatch refresh = kRefresh.match(QString::fromUtf8(file.readAll()));
    QVERIFY2(refresh.hasMatch(), qPrintable(handed.filePath()));
    target = url.resolved(QUrl(refresh.captured(1)));
    QCOMPARE(target.fragment(), anchor);
  }
  const QFileInfo shown(target.toLocalFile());
  QCOMPARE(shown.fileName(), page);
  QCOMPARE(shown.absolutePath(), QFileInfo(folder).absoluteFilePath());
  QFile file(shown.filePath());
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(shown.filePath()));
  if (!anchor.isEmpty()) {
    QVERIFY2(file.readAll().contains(QStringLiteral("id=\"%1\"").arg(anchor).toUtf8()),
             qPrintable(anchor + " on " + page));
  }
}

void WriteFile(const QString& path, const QByteArray& text) {
  QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

QTreeWidgetItem* Row(QTreeWidget* list, const QString& group, const QString& what) {
  for (int g = 0; g < list->topLevelItemCount(); ++g) {
    QTreeWidgetItem* top = list->topLevelItem(g);
    if (top->text(0) != group) continue;
    for (int r = 0; r < top->childCount(); ++r) {
      if (top->child(r)->text(0) == what) return top->child(r);
    }
  }
  return nullptr;
}

QString Native(const char* keys) {
  return QKeySequence(QString::fromLatin1(keys)).toString(QKeySequence::NativeText);
}

}  // namespace

// New entries come first; the contact links and About stay as they were.
void ManualTest::helpMenuHasTheManualAboveTheLinks() {
  WindowRig rig;
  QMenu* help = rig.Find<QMenu>("mnuHelp");
  QVERIFY(help);
  QStringList names;
  for (QAction* entry : help->actions()) {
    names << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
  }
  QCOMPARE(names, (QStringList{"mnuManual", "mnuManualHere", "mnuShortcuts", "-", "mnuWebsite",
                               "mnuEmail", "-", "mnuAbout"}));
  QCOMPARE(rig.Find<QAction>("mnuManual")->text(), QStringLiteral("&Manual"));
  QCOMPARE(rig.Find<QAction>("mnuManualHere")->shortcut(), QKeySequence(Qt::Key_F1));
  QCOMPARE(rig.Find<QAction>("mnuShortcuts")->text(), QStringLiteral("&Keyboard Shortcuts"));
}

// The program in src/app finds the build tree's manual by its relative way
// there, after the installed place, which a build tree lacks.
void ManualTest::programFindsTheBuiltManual() {
  const QStringList folders = ManualFolders(QStringLiteral(CORVEX_APP_DIR));
  QCOMPARE(folders.size(), 2);
  QCOMPARE(folders[1], QDir::cleanPath(kBuiltManual));
  QCOMPARE(FindManual(folders), QDir::cleanPath(kBuiltManual));
  QVERIFY(QFileInfo::exists(kBuiltManual + QStringLiteral("/index.html")));
}

// Installed, the program in PREFIX/bin looks in PREFIX's documentation
// folder, wherever PREFIX is, and nowhere else: it is in no build tree.
void ManualTest::installedManualIsUnderThePrefix() {
  for (const QString& prefix : {QStringLiteral("/usr"), QStringLiteral("/opt/corvex test")}) {
    const QStringList folders = ManualFolders(prefix + QStringLiteral("/" CORVEX_INSTALL_BINDIR));
    QCOMPARE(folders, QStringList{prefix + QStringLiteral("/" CORVEX_INSTALL_DOCDIR "/manual")});
  }
}

// The manual installed (`cmake --install --component manual`) into a
// prefix of its own: the program in that prefix's bin finds it, Help >
// Manual hands the desktop its index and F1 the file there that leads to
// the tab's part.
void ManualTest::installedManualOpens() {
  const QTemporaryDir prefix;
  QVERIFY(prefix.isValid());
  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(
      QStringLiteral(CORVEX_CMAKE_COMMAND),
      {QStringLiteral("--install"), QStringLiteral(CORVEX_BUILD_DIR), QStringLiteral("--component"),
       QStringLiteral("manual"), QStringLiteral("--prefix"), prefix.path()});
  QVERIFY(install.waitForFinished(120000));
  QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
           install.readAll().constData());
  const QString installed = prefix.filePath(QStringLiteral(CORVEX_INSTALL_DOCDIR "/manual"));

  DesktopCatcher desktop;
  WindowRig rig;
  rig.window->set_manual_folders(
      ManualFolders(prefix.filePath(QStringLiteral(CORVEX_INSTALL_BINDIR))));
  rig.Find<QAction>("mnuManual")->trigger();
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(2);
  rig.Find<QAction>("mnuManualHere")->trigger();
  QVERIFY(rig.messages.empty());
  QCOMPARE(desktop.urls.size(), std::size_t{2});
  VerifyOnPage(desktop.urls[0], QStringLiteral("index.html"), {}, installed);
  VerifyOnPage(desktop.urls[1], QStringLiteral("window.html"), QStringLiteral("schedule"),
               installed);
}

// The part with an anchor goes as the file that leads to it where the
// manual has that file; a manual without it (made before it had them) gets
// the page with the anchor, as the desktop may still keep it.
void ManualTest::manualUrlCarriesTheAnchorInAFile_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("anchor");
  QTest::addColumn<QString>("file");  // relative to the folder
  QTest::addColumn<QString>("fragment");
  QTest::addRow("part with its file") << "window.html"
                                      << "basic"
                                      << "sections/window/basic.html" << QString();
  QTest::addRow("part without a file") << "window.html"
                                       << "psn"
                                       << "window.html"
                                       << "psn";
  QTest::addRow("page without an anchor")
      << "monitor.html" << QString() << "monitor.html" << QString();
}

void ManualTest::manualUrlCarriesTheAnchorInAFile() {
  QFETCH(QString, page);
  QFETCH(QString, anchor);
  QFETCH(QString, file);
  QFETCH(QString, fragment);
  const QTemporaryDir folder;
  WriteFile(folder.filePath(QStringLiteral("sections/window/basic.html")), "<p>basic</p>");
  const QByteArray page_name = page.toLatin1();
  const QByteArray anchor_name = anchor.toLatin1();
  const QUrl url = ManualUrl(folder.path(), {page_name.constData(), anchor_name.constData()});
  QCOMPARE(url.adjusted(QUrl::RemoveFragment), QUrl::fromLocalFile(folder.filePath(file)));
  QCOMPARE(url.fragment(), fragment);
}

void ManualTest::manualOpensTheIndex() {
  DesktopCatcher desktop;
  HelpRig rig;
  rig.Find<QAction>("mnuManual")->trigger();
  QCOMPARE(desktop.urls.size(), std::size_t{1});
  VerifyOnPage(desktop.urls[0], QStringLiteral("index.html"), {});
  QVERIFY(rig.messages.empty());
}

void ManualTest::f1OpensThePartOnTheTab_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<QString>("dock");  // the dock that has the focus, if any
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("anchor");
  QTest::addRow("Basic") << 0 << QString() << "window.html"
                         << "basic";
  QTest::addRow("PSN") << 1 << QString() << "window.html"
                       << "psn";
  QTest::addRow("Schedule") << 2 << QString() << "window.html"
                            << "schedule";
  QTest::addRow("Radiotext") << 3 << QString() << "window.html"
                             << "radiotext";
  QTest::addRow("Line Monitor over PSN") << 1 << "dockMonitor"
                                         << "monitor.html" << QString();
  QTest::addRow("Receiver Preview over Basic") << 0 << "dockPreview"
                                               << "preview.html" << QString();
}

void ManualTest::f1OpensThePartOnTheTab() {
  QFETCH(int, tab);
  QFETCH(QString, dock);
  QFETCH(QString, page);
  QFETCH(QString, anchor);
  DesktopCatcher desktop;
  HelpRig rig;
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(tab);
  QWidget* focus = rig.Find<QTabWidget>("SSTabMain")->currentWidget();
  if (!dock.isEmpty()) {
    auto* panel = rig.Find<QDockWidget>(dock.toLatin1().constData());
    panel->show();
    focus = panel->widget();
    for (QWidget* child : panel->findChildren<QWidget*>()) {
      if (child->focusPolicy() != Qt::NoFocus && child->isVisible()) {
        focus = child;
        break;
      }
    }
  }
  focus->setFocus();
  QTRY_VERIFY(focus->hasFocus() || dock.isEmpty());
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : rig.window.get(),
                  Qt::Key_F1);
  QCOMPARE(desktop.urls.size(), std::size_t{1});
  VerifyOnPage(desktop.urls[0], page, anchor);
  QVERIFY(rig.messages.empty());
}

void ManualTest::f1InADialogOpensItsPart_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QString>("page");  // empty: nothing is opened
  QTest::addColumn<QString>("anchor");
  QTest::addRow("clock") << "frmClock"
                         << "window.html"
                         << "modify-rds-time-and-date";
  QTest::addRow("generators' input box") << "InputBox"
                                         << "window.html"
                                         << "insert-text-and-scrolling-text";
  QTest::addRow("compare") << "dlgCompare"
                           << "window.html"
                           << "compare-with-encoder";
  QTest::addRow("find encoder") << "dlgFindEncoder"
                                << "window.html"
                                << "find-encoder";
  QTest::addRow("status history") << "dlgStatusHistory"
                                  << "window.html"
                                  << "status-history";
  QTest::addRow("keyboard shortcuts") << "dlgShortcuts"
                                      << "window.html"
                                      << "help-and-keys";
  QTest::addRow("network port") << "frmNetworkPort"
                                << "network.html"
                                << "choosing-the-port";
  QTest::addRow("station service") << "frmStationService"
                                   << "station.html"
                                   << "the-window";
  QTest::addRow("about: no part of its own") << "frmAbout" << QString() << QString();
}

void ManualTest::f1InADialogOpensItsPart() {
  QFETCH(QString, dialog);
  QFETCH(QString, page);
  QFETCH(QString, anchor);
  DesktopCatcher desktop;
  HelpRig rig;
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  // Each dialog as the window opens it, or built over the window as its
  // menu entry builds it; shown without a modal loop.
  std::unique_ptr<QDialog> own;
  if (dialog == QLatin1String("frmClock")) {
    rig.Find<QDialog>("frmClock")->show();
  } else if (dialog == QLatin1String("dlgFindEncoder")) {
    rig.Find<QAction>("mnuFindEncoder")->trigger();
  } else if (dialog == QLatin1String("dlgStatusHistory")) {
    rig.Find<QAction>("mnuStatusHistory")->trigger();
  } else if (dialog == QLatin1String("dlgShortcuts")) {
    rig.Find<QAction>("mnuShortcuts")->trigger();
  } else if (dialog == QLatin1String("InputBox")) {
    own = std::make_unique<TextInputDialog>(QStringLiteral("Text"), 400, rig.window.get());
  } else if (dialog == QLatin1String("frmNetworkPort")) {
    own = std::make_unique<NetworkPortDialog>(QString(), rig.window->menuBar());
  } else if (dialog == QLatin1String("frmStationService")) {
    own = std::make_unique<StationServiceDialog>(StationChoice{}, rig.window->menuBar());
  } else if (dialog == QLatin1String("dlgCompare")) {
    // As Connection > Compare with Encoder shows it after its read.
    Difference pi;
    pi.section = "Basic";
    pi.item = "PI";
    pi.file_value = "C201";
    pi.encoder_value = "C202";
    own = std::make_unique<CompareDialog>(*rig.window, std::vector<Difference>{pi}, EncoderConfig{},
                                          rig.window.get());
  } else if (dialog == QLatin1String("frmAbout")) {
    own = std::make_unique<AboutDialog>(rig.window.get());
  }
  if (own) own->show();
  auto* shown = rig.window->findChild<QDialog*>(dialog);
  QVERIFY(shown);
  QVERIFY(shown->isVisible());
  // A dialog counts as active with its owner (QWindow::isActive); wait for
  // the dialog itself to have the keyboard.
  shown->activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), shown);
  QWidget* target = shown->focusWidget() ? shown->focusWidget() : shown;
  QTest::keyClick(target, Qt::Key_F1);
  if (page.isEmpty()) {
    QVERIFY(desktop.urls.empty());
  } else {
    QCOMPARE(desktop.urls.size(), std::size_t{1});
    VerifyOnPage(desktop.urls[0], page, anchor);
  }
  QVERIFY(rig.messages.empty());
  shown->close();
}

// Neither place holds the manual: nothing goes to the desktop, and the
// message names both places.
void ManualTest::missingManualSaysWhereItLooked() {
  DesktopCatcher desktop;
  WindowRig rig;
  const QTemporaryDir scratch;
  const QStringList nowhere{scratch.filePath(QStringLiteral("share/doc/velmora-corvex/manual")),
                            scratch.filePath(QStringLiteral("docs/manual"))};
  // A folder without the index is no manual either.
  QVERIFY(QDir().mkpath(nowhere[1]));
  rig.window->set_manual_folders(nowhere);
  rig.Find<QAction>("mnuManual")->trigger();
  rig.Find<QAction>("mnuManualHere")->trigger();
  QVERIFY(desktop.urls.empty());
  QCOMPARE(rig.messages.size(), std::size_t{2});
  const std::string expected = "The manual was not found. It was looked for in:\n" +
                               QDir::toNativeSeparators(nowhere[0]).toStdString() + "\n" +
                               QDir::toNativeSeparators(nowhere[1]).toStdString();
  QCOMPARE(rig.messages[0], expected);
  QCOMPARE(rig.messages[1], expected);
}

// The desktop could not start a browser: the web site's message.
void ManualTest::noBrowserIsSaid() {
  HelpRig rig;
  std::vector<QUrl> handed;
  rig.window->set_url_opener([&handed](const QUrl& url) {
    handed.push_back(url);
    return false;
  });
  rig.Find<QAction>("mnuManual")->trigger();
  QCOMPARE(handed.size(), std::size_t{1});
  QCOMPARE(rig.messages, std::vector<std::string>{kNoBrowserMessage});
}

// The list is read from the actions and controls: Save As with its
// Ctrl+Shift+S and the letters that reach it, the line monitor's buttons,
// Esc; a key changed on an action shows in the list opened again.
void ManualTest::shortcutsListedFromTheActions() {
  HelpRig rig;
  rig.Find<QAction>("mnuShortcuts")->trigger();
  auto* dialog = rig.Find<QDialog>("dlgShortcuts");
  QVERIFY(dialog);
  QVERIFY(dialog->isVisible());
  QVERIFY(!dialog->isModal());
  auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lstShortcuts"));
  QVERIFY(list);

  const QTreeWidgetItem* save_as =
      Row(list, QStringLiteral("File menu"), QStringLiteral("Save As"));
  QVERIFY(save_as);
  QVERIFY2(save_as->text(1).split(QStringLiteral(", ")).contains(Native("Ctrl+Shift+S")),
           qPrintable(save_as->text(1)));
  QCOMPARE(save_as->text(2), Native("Alt+F") + QStringLiteral(", A"));

  struct Expected {
    const char* group;
    const char* what;
    QString keys;
    QString mnemonic;
  };
  const Expected expected[] = {
      {"Line Monitor", "Pause", {}, Native("Alt+P")},
      {"Line Monitor", "Clear", {}, Native("Alt+A")},
      {"View menu", "Line Monitor", {}, Native("Alt+V") + QStringLiteral(", L")},
      {"Help menu", "Manual for This Tab", Native("F1"), Native("Alt+H") + QStringLiteral(", T")},
      {"Edit menu", "Redo", Native("Ctrl+Shift+Z") + QStringLiteral(", ") + Native("Ctrl+Y"),
       Native("Alt+E") + QStringLiteral(", R")},
      {"Window", "Cancel the exchange with the encoder", Native("Esc"), {}},
      {"Basic tab", "Read", {}, Native("Alt+R")},
      {"PSN tab", "Loop delay", {}, Native("Alt+D")},
  };
  for (const Expected& e : expected) {
    const QTreeWidgetItem* row =
        Row(list, QString::fromLatin1(e.group), QString::fromLatin1(e.what));
    QVERIFY2(row, e.what);
    QCOMPARE(row->text(1), e.keys);
    QCOMPARE(row->text(2), e.mnemonic);
  }
  // Entries with neither a key nor a letter are not listed (Com1).
  QVERIFY(!Row(list, QStringLiteral("Options menu"), QStringLiteral("Com1")));
  // The dialogs' own buttons are theirs, not the window's.
  for (const ShortcutRow& row : WindowShortcuts(*rig.window)) {
    QVERIFY2(row.what != QLatin1String("OK"), qPrintable(row.where));  // frmClock's
  }

  rig.Find<QAction>("mnuSaveAs")->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
  rig.Find<QAction>("mnuShortcuts")->trigger();
  QCOMPARE(rig.window->findChildren<QDialog*>(QStringLiteral("dlgShortcuts")).size(), 1);
  save_as = Row(list, QStringLiteral("File menu"), QStringLiteral("Save As"));
  QVERIFY(save_as);
  QCOMPARE(save_as->text(1), Native("Ctrl+Alt+S"));
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::ManualTest)
#include "manual_test.moc"
