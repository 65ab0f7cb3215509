#pragma once
// The window's language. The texts in the code are English, and English is
// what the window speaks unless a translation built into the program (Qt
// resources, :/corvex/i18n/corvex_LANG.qm) is chosen: by the system's
// locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, read as gettext reads them)
// or, over it, by Options > Language, which is remembered in the user's
// settings. Qt's own dialogs (file dialogs, the standard buttons) come in the
// same language from Qt's qtbase_LANG.qm in the system's translations folder.
//
// The language is taken once, before the window is built: a choice in the
// menu is remembered and speaks from the next start, so that a window never
// shows two languages at once. The command line and the logs stay English.

#include <QString>
#include <array>

namespace corvex {

// A language of the window: its code (the .qm file's suffix) and its name in
// its own language, as Options > Language lists it.
struct WindowLanguage {
  const char* code;
  const char* own_name;  // UTF-8
};

// English first (the texts of the code), then the translations.
inline constexpr std::array<WindowLanguage, 8> kWindowLanguages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Fran\u00e7ais"},
    {"es", "Espa\u00f1ol"},
    {"it", "Italiano"},
    {"pl", "Polski"},
    {"cs", "\u010ce\u0161tina"},
    {"nl", "Nederlands"},
}};
inline constexpr char kEnglish[] = "en";

// Where the translations are built into the program (src/ui/CMakeLists.txt).
inline constexpr char kTranslationsFolder[] = ":/corvex/i18n";

// The settings key of the choice; no value (or an empty one) is "System".
inline constexpr char kLanguageSettingKey[] = "window/language";

// True when `code` is one of kWindowLanguages.
bool IsWindowLanguage(const QString& code);

// The language the system's locale asks for, as gettext reads it: LC_ALL,
// else LC_MESSAGES, else LANG names the locale; "C" or "POSIX" (or none)
// means English, and LANGUAGE is then passed over as gettext does. Otherwise
// LANGUAGE, a list such as "de_AT:de:en", is read first, in its order, and
// then the locale itself. The first entry whose language is a window
// language wins ("en" among them, which ends the search in English); none
// gives English.
QString SystemLanguage(const QString& language, const QString& lc_all, const QString& lc_messages,
                       const QString& lang);
// The same from this process's environment.
QString SystemLanguage();

// The language chosen in Options > Language; empty: the system's.
QString ChosenLanguage(const QString& settings_path = {});
// Remembers the choice (empty: the system's).
void RememberLanguage(const QString& code, const QString& settings_path = {});
// The language the window starts in: the choice when it names a window
// language, else the system's.
QString StartLanguage(const QString& settings_path = {});

// Puts the program's translation and Qt's own for `code` into the
// application, in place of those installed before; English removes them.
// False when the program's translation cannot be loaded (the window then
// stays English); Qt's own missing (no qt6-translations-l10n) is no failure,
// its dialogs then speak English.
bool InstallLanguage(const QString& code);
// The language installed last (English before any).
QString InstalledLanguage();

}  // namespace corvex
