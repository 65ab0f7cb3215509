#include "ui/window/encoder_switches.h"

namespace corvex {

SwitchSet SwitchesCarried(const WindowTransaction& transaction) {
  using Kind = WindowTransaction::Kind;
  switch (transaction.kind) {
    case Kind::kReadBasic:
    case Kind::kSendBasic:
      return kAllSwitches;
    case Kind::kReadRadioText:
    case Kind::kSendRadioText:
    case Kind::kRadioTextSwitch:
      return kFlagBank;
    default:
      return {};
  }
}

SwitchSet SwitchesCarried(MainTab tab) {
  switch (tab) {
    case MainTab::kBasic:
      return kAllSwitches;
    case MainTab::kRadioText:
      return kFlagBank;
    case MainTab::kPsn:
    case MainTab::kSchedule:
      break;
  }
  return {};
}

}  // namespace corvex
