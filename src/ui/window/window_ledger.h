#pragma once
// The window's record of what the encoder holds (core/operations/
// encoder_ledger.h), brought up to date after each of its transactions, by
// the transaction's descriptor (its kind and the page, day or entry it
// worked on).

#include "core/operations/encoder_ledger.h"
#include "core/results.h"
#include "core/session.h"
#include "ui/window_transaction.h"

namespace corvex {

// Which ledger step the window's transaction is, and its page, day or entry;
// one the record cannot follow (an entry out of range) is LedgerStep::kOther
// with index -1.
struct NamedStep {
  LedgerStep step = LedgerStep::kOther;
  int index = -1;
};
NamedStep LedgerStepOf(const WindowTransaction& transaction);

// After `transaction` ended with `result`. Send Changes keeps the ledger
// itself and Compare with Encoder is noted with what it read; a successful
// transaction the record cannot follow makes the record doubtful.
void NoteWindowTransaction(EncoderLedger& ledger, const WindowTransaction& transaction,
                           const Session& session, const TransactionResult& result);

}  // namespace corvex
