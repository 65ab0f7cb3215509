/*
 * Gives every settings scope one slot in a flat numbering. Slot 0 is the basic tab, then come the
 * PS pages, then the schedule days, and RadioText is last. AllSettingsScopes holds the inverse
 * table, from slot back to scope.
 */
#include "ui/settings_scope.h"

#include "core/operations/transactions.h"

namespace corvex {

namespace {

constexpr int kFirstPsScope = 1;
// PS page p sits at slot 1 + p; schedule day d follows at kFirstScheduleScope + d.
constexpr int kFirstScheduleScope = kFirstPsScope + kPsPages;
constexpr int kRadioTextScope = kFirstScheduleScope + kScheduleDays;

}  // namespace

int ScopeSlot(SettingsScope scope) {
  switch (scope.tab) {
    case MainTab::kBasic:
      return 0;
    case MainTab::kPsn:
      return kFirstPsScope + scope.index;
    case MainTab::kSchedule:
      return kFirstScheduleScope + scope.index;
    case MainTab::kRadioText:
      return kRadioTextScope;
  }
  // Reached only for a tab value outside the four cases.
  return 0;
}

const std::array<SettingsScope, kSettingsScopes>& AllSettingsScopes() {
  // Built once, on the first call, and shared by every caller after that.
  static const std::array<SettingsScope, kSettingsScopes> scopes = [] {
    std::array<SettingsScope, kSettingsScopes> all{};
    all[0] = {MainTab::kBasic, 0};
    for (int p = 0; p < kPsPages; ++p) all[kFirstPsScope + p] = {MainTab::kPsn, p};
    for (int d = 0; d < kScheduleDays; ++d) all[kFirstScheduleScope + d] = {MainTab::kSchedule, d};
    all[kRadioTextScope] = {MainTab::kRadioText, 0};
    return all;
  }();
  return scopes;
}

std::string ScopeName(SettingsScope scope) { return StepName(scope.tab, scope.index, scope.index); }

}  // namespace corvex
