/*
 * Derives the window's view of a transaction descriptor: the transaction a live switch runs, the
 * caption the status bar shows, and whether the kind reads from the encoder. Captions of RadioText
 * entries show the 0-based index plus one. The live switches take their caption from
 * LiveSwitchName, so that text is defined in one place.
 */
#include "ui/window_transaction.h"

#include "ui/live_switches.h"

namespace corvex {

// kRadioText breaks to the shared return, so it and any value not listed give kRadioTextSwitch.
WindowTransaction LiveTransaction(LiveSwitch which) {
  switch (which) {
    case LiveSwitch::kTrafficAnnounce:
      return {WindowTransaction::Kind::kTrafficAnnouncement};
    case LiveSwitch::kClock:
      return {WindowTransaction::Kind::kClockSwitch};
    case LiveSwitch::kRadioText:
      break;
  }
  return {WindowTransaction::Kind::kRadioTextSwitch};
}

std::string Caption(const WindowTransaction& transaction) {
  using Kind = WindowTransaction::Kind;
  switch (transaction.kind) {
    case Kind::kReadAll:
      return "Read All";
    case Kind::kSendAll:
      return "Send All";
    case Kind::kSendChanges:
      return "Send Changes";
    case Kind::kCompare:
      return "Compare with Encoder";
    case Kind::kReadBasic:
      return "Read Basic";
    case Kind::kSendBasic:
      return "Send Basic";
    case Kind::kReadPsn:
      return "Read PSN";
    case Kind::kSendPsn:
      return "Send PSN";
    case Kind::kMakeActive:
      return "Make Active";
    case Kind::kReadSchedule:
      return "Read Schedule";
    case Kind::kSendSchedule:
      return "Send Schedule";
    case Kind::kReadRadioText:
      return "Read Radiotext";
    case Kind::kSendRadioText:
      return "Send Radiotext";
    case Kind::kReadRadioTextEntry:
      // Index 6 gives "Read Radiotext entry 7", the form that EntryOf in window_ledger.cpp parses
      // back to 6.
      return "Read Radiotext entry " + std::to_string(transaction.index + 1);
    case Kind::kSendRadioTextEntry:
      return "Send Radiotext entry " + std::to_string(transaction.index + 1);
    case Kind::kTrafficAnnouncement:
    case Kind::kClockSwitch:
    case Kind::kRadioTextSwitch:
      break;
  }
  // The live switches are called as the last live change names them.
  const LiveSwitch which = transaction.kind == Kind::kTrafficAnnouncement
                               ? LiveSwitch::kTrafficAnnounce
                           : transaction.kind == Kind::kClockSwitch ? LiveSwitch::kClock
                                                                    : LiveSwitch::kRadioText;
  // Only the three live-switch kinds reach here; the chain maps each back to its LiveSwitch, and
  // any other kind would fall to kRadioText.
  return LiveSwitchName(which);
}

bool IsRead(WindowTransaction::Kind kind) {
  using Kind = WindowTransaction::Kind;
  // kCompare reads into a copy and kMakeActive only switches the page, so neither counts as a read
  // here.
  return kind == Kind::kReadAll || kind == Kind::kReadBasic || kind == Kind::kReadPsn ||
         kind == Kind::kReadSchedule || kind == Kind::kReadRadioText ||
         kind == Kind::kReadRadioTextEntry;
}

}  // namespace corvex
