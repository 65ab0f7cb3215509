#pragma once
// Options > Language: "System" first, then the window's languages by their
// own names (language.h). The check mark is the remembered choice; a choice
// is remembered at once and speaks from the next start of the program, which
// the operator is told in the language chosen.

#include <QObject>
#include <QString>
#include <functional>

class QActionGroup;
class QMenu;

namespace corvex {

class LanguageMenu : public QObject {
  Q_OBJECT

 public:
  // Where the choice is remembered (empty: the user's settings), asked each
  // time, as the window's settings path may change after the menu is built.
  using SettingsPath = std::function<QString()>;
  // Tells the operator `text` (a message box in the window).
  using Notice = std::function<void(const QString& text)>;

  // Adds the submenu "&Language" (mnuLanguage) to `menu`: mnuLanguageSystem,
  // then mnuLanguage_CODE for each language (mnuLanguage_de).
  LanguageMenu(QMenu* menu, SettingsPath settings_path, Notice notice, QObject* parent);

  // Checks the entry of the remembered choice (as the menu opens).
  void ShowChoice();
  QActionGroup* group() const { return group_; }

  // The note after a choice of `code` (empty: the system's), in that
  // language where its translation has it.
  static QString ChangeNote(const QString& code);

 private:
  void Choose(const QString& code);

  QMenu* menu_ = nullptr;
  QActionGroup* group_ = nullptr;
  SettingsPath settings_path_;
  Notice notice_;
};

}  // namespace corvex
