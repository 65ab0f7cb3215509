/*
 * Maps each live switch to its field in the encoder config, its transaction name and its
 * transaction. ConfirmedSwitches keeps a known-or-unknown value for each switch, indexed by the
 * enum's value.
 */
#include "ui/live_switches.h"

#include <QtGlobal>

namespace corvex {

bool& SwitchValue(EncoderConfig& config, LiveSwitch which) {
  switch (which) {
    case LiveSwitch::kTrafficAnnounce:
      return config.basic.traffic_announce;
    case LiveSwitch::kClock:
      return config.clock_enable;
    case LiveSwitch::kRadioText:
      break;
  }
  // kRadioText and any value outside the enum end here.
  return config.radiotext_enable;
}

bool SwitchValue(const EncoderConfig& config, LiveSwitch which) {
  // Reuses the mutable overload's mapping; the result is returned by value, so config is only
  // read.
  return SwitchValue(const_cast<EncoderConfig&>(config), which);
}

const char* LiveSwitchName(LiveSwitch which) {
  switch (which) {
    case LiveSwitch::kTrafficAnnounce:
      return QT_TRANSLATE_NOOP("corvex::StatusTexts", "Traffic announcement");
    case LiveSwitch::kClock:
      return QT_TRANSLATE_NOOP("corvex::StatusTexts", "Clock");
    case LiveSwitch::kRadioText:
      break;
  }
  return QT_TRANSLATE_NOOP("corvex::StatusTexts", "Radiotext");
}

TransactionId LiveTransaction(LiveSwitch which, bool on) {
  switch (which) {
    case LiveSwitch::kTrafficAnnounce:
      return {TransactionKind::kTrafficAnnouncement, 0, on};
    case LiveSwitch::kClock:
      return {TransactionKind::kClockSwitch, 0, on};
    case LiveSwitch::kRadioText:
      break;
  }
  return {TransactionKind::kRadioTextSwitch, 0, on};
}

void ConfirmedSwitches::Confirm(SwitchSet carried, const EncoderConfig& config) {
  for (LiveSwitch which : kLiveSwitches) {
    // Switches that were not carried keep whatever was confirmed before.
    if (carried.Has(which)) state_[Index(which)] = SwitchValue(config, which);
  }
}

void ConfirmedSwitches::Forget(SwitchSet which) {
  for (LiveSwitch one : kLiveSwitches) {
    if (which.Has(one)) state_[Index(one)].reset();
  }
}

std::optional<bool> ConfirmedSwitches::Shown(LiveSwitch which, const EncoderConfig& config) const {
  const std::optional<bool>& confirmed = state_[Index(which)];
  // The switch is also unknown when the model has moved away from the confirmed value. For
  // example, a clock confirmed on and then unticked in the model shows not known until it is sent.
  if (!confirmed || *confirmed != SwitchValue(config, which)) return std::nullopt;
  return confirmed;
}

}  // namespace corvex
