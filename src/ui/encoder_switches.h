#pragma once
// The three live switches (TA, clock, RadioText) as the encoder last
// confirmed them. The model holds what the operator or a file asked for; a
// switch shows on or off only once the encoder took that value (a live send,
// or a read or send that carries the switch), and "not known" before that:
// at start-up and after Clear, New or Open.

#include <QColor>
#include <QPalette>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/config.h"
#include "core/session.h"
#include "ui/window_transaction.h"

class QPushButton;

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

// What a transaction carries: Read Basic and Send Basic all three; Read
// Radiotext, Send Radiotext and the live RadioText switch the flag bank;
// others none (a live switch confirms its own value itself).
SwitchSet SwitchesCarried(const WindowTransaction& transaction);
// What a step of Read All / Send All on `tab` carries: the Basic step all
// three, the Radiotext step the flag bank, the others none.
SwitchSet SwitchesCarried(MainTab tab);

// The model's value of a switch.
bool& SwitchValue(EncoderConfig& config, LiveSwitch which);
bool SwitchValue(const EncoderConfig& config, LiveSwitch which);

// The transaction name of a live send ("Traffic announcement", ...), also
// the start of the status bar's last live change.
const char* LiveSwitchName(LiveSwitch which);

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
  // What the switch shows: the confirmed value while the model still holds
  // it, otherwise not known (nothing).
  std::optional<bool> Shown(LiveSwitch which, const EncoderConfig& config) const;

 private:
  static std::size_t Index(LiveSwitch which) { return static_cast<std::size_t>(which); }
  std::array<std::optional<bool>, 3> state_{};
};

// The tooltip of a switch whose state the encoder has not confirmed.
inline constexpr char kSwitchNotKnownTip[] =
    "The encoder's state is not known until a read or send";

// Shows `state` on a live switch: pressed for on; a mark beside the caption
// (on, off, "?") so that the state never depends on colour alone; the
// tooltip; and the property "encoderState" ("on", "off", "unknown") that the
// style sheet draws from. Not pressed while not known, so that a click sends
// on.
void ShowLiveSwitch(QPushButton* button, std::optional<bool> state);
// "on", "off" or "unknown".
QString SwitchStateName(std::optional<bool> state);

// What a switch's mark stands on under `palette`, pressed or released, and
// the colour it is drawn in: the first of the button (or highlighted) text,
// the window text, black and white that keeps the contrast of text
// (kMinTextContrast, grid_colours.h) on all of them, else the one that
// comes closest.
std::vector<QColor> SwitchMarkBackgrounds(const QPalette& palette, bool pressed);
QColor SwitchMarkColour(const QPalette& palette, bool pressed);

}  // namespace corvex
