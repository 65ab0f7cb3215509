/*
 * Works out which ledger step a window transaction descriptor stands for, with its page, day or
 * entry, and passes it to NoteTransaction on the encoder ledger. NoteWindowTransaction skips Send
 * Changes and Compare, asks LedgerStepOf for the step and clears the ledger when the index comes
 * back -1, unless the transaction was refused. Only RadioText entry indexes are checked for range;
 * PS pages and schedule days pass through as the descriptor holds them.
 */
#include "ui/window/window_ledger.h"

#include "core/radiotext/radiotext.h"

namespace corvex {

namespace {

// Bounds a 0-based entry: with index equal to kRadioTextEntries, or -1, it is false.
bool IsEntry(int index) { return index >= 0 && index < kRadioTextEntries; }

}  // namespace

NamedStep LedgerStepOf(const WindowTransaction& transaction) {
  using Kind = WindowTransaction::Kind;
  const int index = transaction.index;
  switch (transaction.kind) {
    case Kind::kReadAll:
      return {LedgerStep::kReadAll, 0};
    case Kind::kSendAll:
      return {LedgerStep::kSendAll, 0};
    case Kind::kReadBasic:
      return {LedgerStep::kReadBasic, 0};
    case Kind::kSendBasic:
      return {LedgerStep::kSendBasic, 0};
    case Kind::kReadPsn:
      return {LedgerStep::kReadPsn, index};
    case Kind::kSendPsn:
      return {LedgerStep::kSendPsn, index};
    case Kind::kReadSchedule:
      return {LedgerStep::kReadSchedule, index};
    case Kind::kSendSchedule:
      return {LedgerStep::kSendSchedule, index};
    case Kind::kReadRadioText:
      return {LedgerStep::kReadRadioText, 0};
    case Kind::kSendRadioText:
      return {LedgerStep::kSendRadioText, 0};
    case Kind::kReadRadioTextEntry:
      // An entry out of range breaks to the final return, so its index is -1 and the caller clears
      // the ledger instead of noting an entry it cannot place.
      if (!IsEntry(index)) break;
      return {LedgerStep::kReadRadioTextEntry, index};
    case Kind::kSendRadioTextEntry:
      if (!IsEntry(index)) break;
      return {LedgerStep::kSendRadioTextEntry, index};
    case Kind::kTrafficAnnouncement:
      return {LedgerStep::kTrafficAnnouncement, 0};
    case Kind::kClockSwitch:
      return {LedgerStep::kClockEnable, 0};
    case Kind::kRadioTextSwitch:
      return {LedgerStep::kRadioTextEnable, 0};
    // The active page is no item of the record.
    case Kind::kMakeActive:
      // Index 0, not -1, keeps Make Active away from the clearing path in NoteWindowTransaction.
      return {LedgerStep::kOther, 0};
    case Kind::kSendChanges:
    case Kind::kCompare:
      break;
  }
  // Index -1 is the one marker NoteWindowTransaction tests; every kind not returned above lands
  // here.
  return {LedgerStep::kOther, -1};
}

void NoteWindowTransaction(EncoderLedger& ledger, const WindowTransaction& transaction,
                           const Session& session, const TransactionResult& result) {
  // Send Changes keeps the ledger itself; Compare with Encoder reads into a
  // copy, which the window notes as a Read All (AppContext::EncoderRead).
  if (transaction.kind == WindowTransaction::Kind::kSendChanges ||
      transaction.kind == WindowTransaction::Kind::kCompare) {
    return;
  }
  const NamedStep named = LedgerStepOf(transaction);
  if (named.index < 0) {
    // Something went out that the record cannot follow.
    if (result.status != TransactionStatus::kRefused) ledger.Clear();
    return;
  }
  // Kinds without a page, day or entry arrive here with index 0.
  NoteTransaction(ledger, session, result, named.step, named.index);
}

}  // namespace corvex
