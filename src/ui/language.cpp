/*
 * Works out and installs the window's language. The system's language follows the locale variables
 * in gettext's order. A remembered choice in the user's settings overrides it when it names a
 * known language. InstallLanguage swaps the program's and Qt's translators, which are kept in one
 * process-wide Installed record, so each install first removes the previous pair.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <memory>

#include "settings/remembered_link.h"

namespace corvex {

namespace {

// The translators installed now, so that the next language replaces them.
struct Installed {
  // The code is English until a translation has been installed, and English again after each
  // failed install.
  QString code = QString::fromLatin1(kEnglish);
  std::unique_ptr<QTranslator> program;
  std::unique_ptr<QTranslator> qt;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

// The language of a locale or LANGUAGE entry: "de_AT.UTF-8@euro" gives "de".
QString LanguageOf(const QString& entry) {
  // The entry is cut at each of '_', '.' and '@' in turn, then lowercased, so "PL_pl" gives "pl".
  QString code = entry.trimmed();
  for (const QChar end : {QLatin1Char('_'), QLatin1Char('.'), QLatin1Char('@')}) {
    const qsizetype at = code.indexOf(end);
    if (at >= 0) code.truncate(at);
  }
  return code.toLower();
}

void Remove(std::unique_ptr<QTranslator>& translator) {
  if (!translator) return;
  // The application keeps the raw pointer, so the translator is unregistered before it is deleted.
  QCoreApplication::removeTranslator(translator.get());
  translator.reset();
}

}  // namespace

bool IsWindowLanguage(const QString& code) {
  for (const WindowLanguage& language : kWindowLanguages) {
    if (code == QLatin1String(language.code)) return true;
  }
  return false;
}

QString SystemLanguage(const QString& language, const QString& lc_all, const QString& lc_messages,
                       const QString& lang) {
  const QString english = QString::fromLatin1(kEnglish);
  QString locale = lc_all;
  if (locale.isEmpty()) locale = lc_messages;
  if (locale.isEmpty()) locale = lang;
  // A C or POSIX locale means English even when LANGUAGE lists other languages.
  if (locale.isEmpty() || locale == QLatin1String("C") || locale.startsWith(QLatin1String("C.")) ||
      locale == QLatin1String("POSIX")) {
    return english;
  }
  // LANGUAGE is read first, skipping empty entries from doubled colons, and the locale comes last.
  // For example, LANGUAGE "sv:de" with LANG "fr_FR.UTF-8" gives "de", because sv is not a window
  // language.
  QStringList entries = language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  entries.append(locale);
  for (const QString& entry : entries) {
    const QString code = LanguageOf(entry);
    if (IsWindowLanguage(code)) return code;
  }
  return english;
}

QString SystemLanguage() {
  return SystemLanguage(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                        qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}

QString ChosenLanguage(const QString& settings_path) {
  // A missing key yields an empty string, which means the system's language.
  return OpenUserSettings(settings_path)
      ->value(QString::fromLatin1(kLanguageSettingKey))
      .toString();
}

void RememberLanguage(const QString& code, const QString& settings_path) {
  const auto settings = OpenUserSettings(settings_path);
  // An empty code removes the key rather than storing an empty value.
  if (code.isEmpty()) {
    settings->remove(QString::fromLatin1(kLanguageSettingKey));
  } else {
    settings->setValue(QString::fromLatin1(kLanguageSettingKey), code);
  }
}

QString StartLanguage(const QString& settings_path) {
  const QString chosen = ChosenLanguage(settings_path);
  // A choice this program does not know (a later version's) is no choice.
  if (IsWindowLanguage(chosen)) return chosen;
  return SystemLanguage();
}

bool InstallLanguage(const QString& code) {
  Installed& installed = Current();
  // Both old translators are removed and the code falls back to English before anything is loaded,
  // so every failure below leaves an English window.
  Remove(installed.program);
  Remove(installed.qt);
  installed.code = QString::fromLatin1(kEnglish);
  if (code == QLatin1String(kEnglish) || !IsWindowLanguage(code)) {
    // Returns true only for English; an unknown code installs nothing and returns false.
    return code == QLatin1String(kEnglish);
  }
  auto program = std::make_unique<QTranslator>();
  if (!program->load(QStringLiteral("corvex_") + code, QString::fromLatin1(kTranslationsFolder))) {
    return false;
  }
  QCoreApplication::installTranslator(program.get());
  installed.program = std::move(program);
  auto qt = std::make_unique<QTranslator>();
  // Qt's own translation is optional: when it does not load, the program's translation still
  // counts as installed.
  if (qt->load(QStringLiteral("qtbase_") + code,
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    installed.qt = std::move(qt);
  }
  installed.code = code;
  return true;
}

QString InstalledLanguage() { return Current().code; }

}  // namespace corvex
