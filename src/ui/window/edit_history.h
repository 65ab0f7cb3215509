#pragma once
// What the window keeps so that no work is lost: the edit history behind
// Undo and Redo, and the scopes of the settings that a read or send works on
// (a tab, a PS page, a schedule day), with what the encoder last confirmed
// of each.
//
// Three kinds of value in EncoderConfig are no operator edit:
// - the cell shading, which is display state and is not in a settings file;
// - the TA switch, which a settings file always holds released;
// - the clock and RadioText enable switches, which go to the encoder the
//   moment they are pressed.
// The shading and TA never make the settings "modified"; none of the three
// makes an undo step, and Undo and Redo leave the switches as they are, so
// that they keep showing what the encoder was last told.

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/session.h"
#include "ui/settings_scope.h"

namespace corvex {

// True when `a` and `b` hold the same of `scope` (the switches and the
// shading left out).
bool SameScope(const EncoderConfig& a, const EncoderConfig& b, SettingsScope scope);
// True when `a` and `b` hold the same settings as far as saving goes: the
// live switches (TA, clock and RadioText enable) and the shading left out.
bool SameFileContent(const EncoderConfig& a, const EncoderConfig& b);
// True when `a` and `b` differ in no operator edit (the switches and the
// shading left out).
bool SameEdits(const EncoderConfig& a, const EncoderConfig& b);

// Undo and Redo over whole snapshots of the settings (about 40 KB each).
//
// The history holds the settings as they were after the last recorded step.
// Record compares the settings now with them: what changed since becomes
// one step. So an edit that no control reported on its own (text typed and
// not yet committed) is never lost; it joins the next step, or becomes its
// own step when Undo is chosen.
class EditHistory {
 public:
  static constexpr std::size_t kDefaultLimit = 100;

  explicit EditHistory(std::size_t limit = kDefaultLimit) : limit_(limit) {}

  // Starts again from `config` with no steps (start-up, New, Open).
  void Reset(const EncoderConfig& config);
  // The settings are now `config`. When they differ in an edit from the
  // state after the last step, one step named `name` is recorded, the
  // oldest step is dropped beyond the limit, and the steps that could be
  // redone are gone. Returns whether a step was recorded.
  bool Record(const EncoderConfig& config, const std::string& name);

  // True when `config` differs in an edit from the state after the last
  // step: an edit that Record has not seen yet.
  bool Pending(const EncoderConfig& config) const { return !SameEdits(config, last_); }
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The name of the step that Undo or Redo would take back or make again;
  // empty when there is none.
  std::string UndoName() const;
  std::string RedoName() const;

  // The settings before the last step, with the switches of `current`;
  // nothing when there is no step. `current` must have been recorded.
  std::optional<EncoderConfig> Undo(const EncoderConfig& current);
  // The settings after the step that the last Undo took back, with the
  // switches of `current`; nothing when there is no such step.
  std::optional<EncoderConfig> Redo(const EncoderConfig& current);

 private:
  struct Step {
    std::string name;
    EncoderConfig config;  // before the step (undo), after it (redo)
  };

  std::size_t limit_;
  std::deque<Step> undo_;
  std::vector<Step> redo_;
  EncoderConfig last_;  // the settings after the last step
};

// What the encoder was last seen to hold, scope by scope: the scope as it was
// after the last read of it that ended well, or the last send of it that
// ended well. Undo and Redo never change it, since they never talk to the
// encoder; New and Open leave it too.
class EncoderRecord {
 public:
  // The encoder now holds `scope` as `config` has it.
  void Confirm(const EncoderConfig& config, SettingsScope scope);
  // True when the encoder was seen to hold `scope` as `config` has it.
  bool Holds(const EncoderConfig& config, SettingsScope scope) const;

 private:
  EncoderConfig confirmed_;
  std::array<bool, kSettingsScopes> known_{};
};

// Edits in `scope` that would be lost to a read of it: the scope differs both
// from what the settings file held when last opened or saved (`saved`) and
// from what the encoder last confirmed. An edit that went out to the
// encoder, or that is in the file, can be got back; only one that is in
// neither is the operator's work alone.
bool HoldsUnkeptEdits(const EncoderConfig& current, const EncoderConfig& saved,
                      const EncoderRecord& encoder, SettingsScope scope);

}  // namespace corvex
