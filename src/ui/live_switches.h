#pragma once
// The three live switches (TA, clock, RadioText) as the encoder last
// confirmed them. The model holds what the operator or a file asked for; a
// switch shows on or off only once the encoder took that value (a live send,
// or a read or send that carries the switch), and "not known" before that:
// at start-up and after Clear, New or Open.

#include <array>
#include <cstddef>
#include <optional>

#include "core/config.h"
#include "core/transaction_id.h"

namespace corvex {

enum class LiveSwitch : int { kTrafficAnnounce = 0, kClock = 1, kRadioText = 2 };
inline constexpr std::array<LiveSwitch, 3> kLiveSwitches{
    LiveSwitch::kTrafficAnnounce, LiveSwitch::kClock, LiveSwitch::kRadioText};

// Which switches a transaction or a step of Read All / Send All carries.
struct SwitchSet {
  bool ta = false;
  bool clock = false;
  bool radiotext = false;
  bool Has(LiveSwitch which) const {
    switch (which) {
      case LiveSwitch::kTrafficAnnounce:
        return ta;
      case LiveSwitch::kClock:
        return clock;
      case LiveSwitch::kRadioText:
        return radiotext;
    }
    return false;
  }
};
inline constexpr SwitchSet kAllSwitches{true, true, true};
// The flag bank holds the clock and the RadioText switch.
inline constexpr SwitchSet kFlagBank{false, true, true};

// The model's value of a switch.
bool& SwitchValue(EncoderConfig& config, LiveSwitch which);
bool SwitchValue(const EncoderConfig& config, LiveSwitch which);

// The transaction name of a live send ("Traffic announcement", ...), also
// the start of the status bar's last live change.
const char* LiveSwitchName(LiveSwitch which);

// The transaction of a live switch set to `on`.
TransactionId LiveTransaction(LiveSwitch which, bool on);

class ConfirmedSwitches {
 public:
  // The encoder took the model's values of `carried`.
  void Confirm(SwitchSet carried, const EncoderConfig& config);
  void Confirm(LiveSwitch which, bool on) { state_[Index(which)] = on; }
  void Forget(SwitchSet which);
  // Whether the encoder confirmed any switch since start or the last Forget.
  bool AnyConfirmed() const {
    return state_[0].has_value() || state_[1].has_value() || state_[2].has_value();
  }
  // What the encoder last confirmed, whatever the model asks for now
  // (nothing: not known).
  std::optional<bool> Known(LiveSwitch which) const { return state_[Index(which)]; }
  // What the switch shows: the confirmed value while the model still holds
  // it, otherwise not known (nothing).
  std::optional<bool> Shown(LiveSwitch which, const EncoderConfig& config) const;

 private:
  static std::size_t Index(LiveSwitch which) { return static_cast<std::size_t>(which); }
  std::array<std::optional<bool>, 3> state_{};
};

}  // namespace corvex
