#pragma once
// The window's record of what the encoder holds (core/operations/
// encoder_ledger.h), brought up to date after each of its transactions,
// which the window knows by the name it runs them under ("Read PSN", "Send
// Radiotext entry 7", "Clock"), with the page and day bound at the start.

#include <string>

#include "core/operations/encoder_ledger.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex {

// The transaction of Connection > Compare with Encoder.
inline constexpr char kCompareTransactionName[] = "Compare with Encoder";

// Which ledger step the window's transaction `name` is, and its page, day or
// entry; a name the window does not run is LedgerStep::kOther with index -1.
struct NamedStep {
  LedgerStep step = LedgerStep::kOther;
  int index = -1;
};
NamedStep LedgerStepOf(const std::string& name, const ViewState& at_start);

// After the transaction `name` ended with `result`. Send Changes keeps the
// ledger itself and Compare with Encoder is noted with what it read; a
// successful transaction the window does not know makes the record doubtful.
void NoteWindowTransaction(EncoderLedger& ledger, const std::string& name,
                           const ViewState& at_start, const Session& session,
                           const TransactionResult& result);

}  // namespace corvex
