/*
 * Builds the exclusive, checkable Language submenu from kWindowLanguages, with a System entry
 * whose data is an empty code. Triggering an entry remembers its code through RememberLanguage.
 * ShowChoice re-reads the settings each time the menu opens to place the check mark. A note goes
 * through the Notice callback only when the next start would change the installed language.
 */
#include "ui/language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTranslator>

#include "ui/language.h"

namespace corvex {

namespace {

QString OwnName(const QString& code) {
  for (const WindowLanguage& language : kWindowLanguages) {
    if (code == QLatin1String(language.code)) return QString::fromUtf8(language.own_name);
  }
  // A code not in the list is shown as the code itself.
  return code;
}

}  // namespace

LanguageMenu::LanguageMenu(QMenu* menu, SettingsPath settings_path, Notice notice, QObject* parent)
    : QObject(parent), settings_path_(std::move(settings_path)), notice_(std::move(notice)) {
  menu_ = menu->addMenu(tr("&Language"));
  menu_->setObjectName(QStringLiteral("mnuLanguage"));
  menu_->menuAction()->setObjectName(QStringLiteral("mnuLanguage"));
  group_ = new QActionGroup(this);
  group_->setExclusive(true);
  // "System" names the language the system's locale gives now.
  QAction* system = menu_->addAction(tr("System (%1)").arg(OwnName(SystemLanguage())));
  system->setObjectName(QStringLiteral("mnuLanguageSystem"));
  system->setData(QString());
  menu_->addSeparator();
  group_->addAction(system);
  for (const WindowLanguage& language : kWindowLanguages) {
    QAction* entry = menu_->addAction(QString::fromUtf8(language.own_name));
    entry->setObjectName(QStringLiteral("mnuLanguage_") + QString::fromLatin1(language.code));
    entry->setData(QString::fromLatin1(language.code));
    group_->addAction(entry);
  }
  for (QAction* entry : group_->actions()) {
    entry->setCheckable(true);
    connect(entry, &QAction::triggered, this, [this, entry] { Choose(entry->data().toString()); });
  }
  // The settings are read again each time the menu opens, so the check mark follows changes made
  // elsewhere.
  connect(menu_, &QMenu::aboutToShow, this, &LanguageMenu::ShowChoice);
  ShowChoice();
}

void LanguageMenu::ShowChoice() {
  QString chosen = ChosenLanguage(settings_path_());
  // A remembered code this program does not know checks System, just as StartLanguage falls back
  // to the system's language.
  if (!IsWindowLanguage(chosen)) chosen.clear();
  for (QAction* entry : group_->actions()) {
    entry->setChecked(entry->data().toString() == chosen);
  }
}

void LanguageMenu::Choose(const QString& code) {
  // The old choice is read before the new one is written, to tell a repeated choice from a new
  // one.
  const QString before = ChosenLanguage(settings_path_());
  RememberLanguage(code, settings_path_());
  ShowChoice();
  // The language the window would start in now; nothing to say when it is
  // the one it speaks.
  if (code == before) return;
  const QString next = code.isEmpty() ? SystemLanguage() : code;
  // For example, take a window speaking German from the locale when de is chosen: before is empty
  // and next is de, which is already installed, so no note is shown.
  if (next == InstalledLanguage()) return;
  if (notice_) notice_(ChangeNote(next));
}

QString LanguageMenu::ChangeNote(const QString& code) {
  const char* const source =
      QT_TR_NOOP("The window speaks %1 from the next start of Velmora Corvex.");
  QString text;
  // The translator is loaded only locally and never installed, so just this one text appears in
  // the new language.
  QTranslator translator;
  if (code != QLatin1String(kEnglish) &&
      translator.load(QStringLiteral("corvex_") + code, QString::fromLatin1(kTranslationsFolder))) {
    text = translator.translate("corvex::LanguageMenu", source);
  }
  // English, a translation that fails to load, or one that lacks the text all give the English
  // source.
  if (text.isEmpty()) text = QString::fromUtf8(source);
  return text.arg(OwnName(code));
}

}  // namespace corvex
