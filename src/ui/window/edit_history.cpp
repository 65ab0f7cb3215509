/*
 * Compares settings scope by scope with the live switches and the shading left out, and builds
 * three things on that comparison: the undo history, the record of what the encoder confirmed, and
 * the test for unkept edits. Record turns the snapshot after the last step into a new undo step
 * only when SameEdits finds a difference. Undo and Redo move snapshots between the two stacks and
 * give each one the switches of the current settings through WithSwitchesOf. EncoderRecord copies
 * each confirmed scope into its own snapshot and marks that scope's slot as known.
 */
#include "ui/window/edit_history.h"

#include <utility>

#include "core/operations/transactions.h"

namespace corvex {

namespace {

// A page or day index out of range makes the scope invalid, and callers check this before any
// array is indexed with it.
bool ValidScope(SettingsScope scope) {
  switch (scope.tab) {
    case MainTab::kPsn:
      return IsValidPage(scope.index);
    case MainTab::kSchedule:
      return IsValidDay(scope.index);
    case MainTab::kBasic:
    case MainTab::kRadioText:
      return true;
  }
  return false;
}

// The Basic tab's values, TA aside (a live switch, never in a file).
bool SameBasic(const EncoderConfig& a, const EncoderConfig& b) {
  // Copying b's TA into a's copy makes the equality ignore TA alone; the clock sits outside basic,
  // so it is compared apart.
  BasicSettings basic = a.basic;
  basic.traffic_announce = b.basic.traffic_announce;
  return basic == b.basic && a.clock == b.clock;
}

// Only the one page or day named by the scope is copied; Confirm checks ValidScope first.
void CopyScope(const EncoderConfig& from, EncoderConfig& to, SettingsScope scope) {
  switch (scope.tab) {
    case MainTab::kBasic:
      to.basic = from.basic;
      to.clock = from.clock;
      break;
    case MainTab::kPsn:
      to.ps.pages[scope.index] = from.ps.pages[scope.index];
      to.ps.loop_delay[scope.index] = from.ps.loop_delay[scope.index];
      break;
    case MainTab::kSchedule:
      to.schedule.days[scope.index] = from.schedule.days[scope.index];
      break;
    case MainTab::kRadioText:
      to.radiotext = from.radiotext;
      break;
  }
}

// Taken by value so that Undo and Redo can move a stored snapshot in and get it back with the
// three switches of `current`.
EncoderConfig WithSwitchesOf(EncoderConfig config, const EncoderConfig& current) {
  config.basic.traffic_announce = current.basic.traffic_announce;
  config.clock_enable = current.clock_enable;
  config.radiotext_enable = current.radiotext_enable;
  return config;
}

}  // namespace

bool SameScope(const EncoderConfig& a, const EncoderConfig& b, SettingsScope scope) {
  // An invalid scope never counts as a difference, so it can neither make a step nor mark edits
  // unkept.
  if (!ValidScope(scope)) return true;
  switch (scope.tab) {
    case MainTab::kBasic:
      return SameBasic(a, b);
    case MainTab::kPsn:
      // For a PS page only its cells and its loop delay count; anything else the page holds is
      // left out.
      return a.ps.pages[scope.index].cells == b.ps.pages[scope.index].cells &&
             a.ps.loop_delay[scope.index] == b.ps.loop_delay[scope.index];
    case MainTab::kSchedule:
      return a.schedule.days[scope.index].cells == b.schedule.days[scope.index].cells;
    case MainTab::kRadioText:
      return a.radiotext.grid.cells == b.radiotext.grid.cells;
  }
  return true;
}

bool SameEdits(const EncoderConfig& a, const EncoderConfig& b) {
  for (const SettingsScope& scope : AllSettingsScopes()) {
    if (!SameScope(a, b, scope)) return false;
  }
  return true;
}

// The live switches are what the encoder does now, not settings the
// operator prepared: switching one is no edit to save.
bool SameFileContent(const EncoderConfig& a, const EncoderConfig& b) { return SameEdits(a, b); }

void EditHistory::Reset(const EncoderConfig& config) {
  undo_.clear();
  redo_.clear();
  last_ = config;
}

bool EditHistory::Record(const EncoderConfig& config, const std::string& name) {
  if (SameEdits(config, last_)) {
    last_ = config;  // the switches and the shading follow without a step
    return false;
  }
  // The old snapshot, moved out of last_, becomes the state before the step; with the default
  // limit of 100, the 101st step drops the oldest from the front.
  undo_.push_back({name, std::move(last_)});
  while (undo_.size() > limit_) undo_.pop_front();
  redo_.clear();
  last_ = config;
  return true;
}

std::string EditHistory::UndoName() const {
  return undo_.empty() ? std::string() : undo_.back().name;
}

std::string EditHistory::RedoName() const {
  return redo_.empty() ? std::string() : redo_.back().name;
}

std::optional<EncoderConfig> EditHistory::Undo(const EncoderConfig& current) {
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  // `current` goes onto the redo stack as the state after the step, so Redo can bring it back; an
  // edit Record has not seen would be kept there unrecorded.
  redo_.push_back({step.name, current});
  last_ = WithSwitchesOf(std::move(step.config), current);
  return last_;
}

std::optional<EncoderConfig> EditHistory::Redo(const EncoderConfig& current) {
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back({step.name, current});
  last_ = WithSwitchesOf(std::move(step.config), current);
  return last_;
}

void EncoderRecord::Confirm(const EncoderConfig& config, SettingsScope scope) {
  if (!ValidScope(scope)) return;
  CopyScope(config, confirmed_, scope);
  // The slot stays false until the first Confirm, so the default values in confirmed_ never count
  // as held by the encoder.
  known_[ScopeSlot(scope)] = true;
}

bool EncoderRecord::Holds(const EncoderConfig& config, SettingsScope scope) const {
  if (!ValidScope(scope)) return false;
  return known_[ScopeSlot(scope)] && SameScope(config, confirmed_, scope);
}

bool HoldsUnkeptEdits(const EncoderConfig& current, const EncoderConfig& saved,
                      const EncoderRecord& encoder, SettingsScope scope) {
  // If the scope equals `saved` it is false at once; otherwise it is true only when the encoder
  // has not confirmed exactly these values.
  return !SameScope(current, saved, scope) && !encoder.Holds(current, scope);
}

}  // namespace corvex
