#include "ui/window/encoder_switches.h"

namespace corvex {

SwitchSet SwitchesCarried(const TransactionId& transaction) {
  using Kind = TransactionKind;
  switch (transaction.kind) {
    case Kind::kReadBasic:
    case Kind::kSendBasic:
      return kAllSwitches;
    case Kind::kReadRadioText:
    case Kind::kSendRadioText:
      return kFlagBank;
    // A live switch sends its own frame alone and is confirmed by the send
    // itself; the other flag of the bank went nowhere.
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
