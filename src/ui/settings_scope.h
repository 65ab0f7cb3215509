#pragma once
// The scopes of the settings that a read or send works on: a tab, a PS page
// or a schedule day.

#include <array>
#include <string>

#include "core/config.h"
#include "core/session.h"

namespace corvex {

// The scope of one tab transaction: the settings of a tab, a PS page or a
// schedule day, which it reads or sends.
struct SettingsScope {
  MainTab tab = MainTab::kBasic;
  int index = 0;  // the PS page or the schedule day; 0 for Basic and RadioText
  friend bool operator==(const SettingsScope&, const SettingsScope&) = default;
};

inline constexpr int kSettingsScopes = 1 + kPsPages + kScheduleDays + 1;

// The 19 scopes in the order Read All and Send All walk them.
const std::array<SettingsScope, kSettingsScopes>& AllSettingsScopes();
// Where `scope` stands in AllSettingsScopes.
int ScopeSlot(SettingsScope scope);
// "Basic", "PSN page 6", "Schedule Monday", "Radiotext": as Read All names
// its steps.
std::string ScopeName(SettingsScope scope);

}  // namespace corvex
