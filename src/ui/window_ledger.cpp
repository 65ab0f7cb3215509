/*
 * Works out which ledger step a window transaction is from the caption it runs under, then notes
 * it on the encoder ledger. Fixed captions match a table and get index 0. The PSN and Schedule
 * captions take their page or day from the ViewState given at the start, not from the name.
 * RadioText entry captions carry a 1-based number after a prefix, which becomes a 0-based index. A
 * name matching none of these gets index -1, which NoteWindowTransaction turns into clearing the
 * ledger unless the transaction was refused.
 */
#include "ui/window_ledger.h"

#include <charconv>
#include <string_view>

#include "core/radiotext/radiotext.h"

namespace corvex {

namespace {

constexpr std::string_view kSendEntry = "Send Radiotext entry ";
constexpr std::string_view kReadEntry = "Read Radiotext entry ";

// "Send Radiotext entry 7" → 6.
int EntryOf(std::string_view name, std::string_view prefix) {
  int number = 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  const auto [end, ec] = std::from_chars(first, last, number);
  // Trailing text, a number outside 1..kRadioTextEntries or no digits all give -1: "entry 7x"
  // stops before the end, and "entry 0" is below 1, while "entry 07" still reads as 7 and gives 6.
  if (ec != std::errc() || end != last || number < 1 || number > kRadioTextEntries) return -1;
  return number - 1;
}

}  // namespace

NamedStep LedgerStepOf(const std::string& name, const ViewState& at_start) {
  struct Plain {
    std::string_view name;
    LedgerStep step;
  };
  // Matching is by whole-string equality, so "Radiotext" never catches "Read Radiotext" and the
  // order of rows does not matter.
  static constexpr Plain kPlain[] = {
      {"Read All", LedgerStep::kReadAll},
      {"Send All", LedgerStep::kSendAll},
      {"Read Basic", LedgerStep::kReadBasic},
      {"Send Basic", LedgerStep::kSendBasic},
      {"Read Radiotext", LedgerStep::kReadRadioText},
      {"Send Radiotext", LedgerStep::kSendRadioText},
      {"Traffic announcement", LedgerStep::kTrafficAnnouncement},
      {"Clock", LedgerStep::kClockEnable},
      {"Radiotext", LedgerStep::kRadioTextEnable},
      {"Make Active", LedgerStep::kOther},
  };
  for (const Plain& plain : kPlain) {
    if (name == plain.name) return {plain.step, 0};
  }
  // The page or day is bound at the start, so a later move of the view does not shift which page
  // is recorded.
  if (name == "Read PSN") return {LedgerStep::kReadPsn, at_start.ps_page};
  if (name == "Send PSN") return {LedgerStep::kSendPsn, at_start.ps_page};
  if (name == "Read Schedule") return {LedgerStep::kReadSchedule, at_start.schedule_day};
  if (name == "Send Schedule") return {LedgerStep::kSendSchedule, at_start.schedule_day};
  const std::string_view text = name;
  if (text.starts_with(kSendEntry)) {
    if (const int entry = EntryOf(text, kSendEntry); entry >= 0) {
      return {LedgerStep::kSendRadioTextEntry, entry};
    }
  }
  if (text.starts_with(kReadEntry)) {
    if (const int entry = EntryOf(text, kReadEntry); entry >= 0) {
      return {LedgerStep::kReadRadioTextEntry, entry};
    }
  }
  // Unknown names, and entry captions whose number fails EntryOf, end here with index -1.
  return {LedgerStep::kOther, -1};
}

void NoteWindowTransaction(EncoderLedger& ledger, const std::string& name,
                           const ViewState& at_start, const Session& session,
                           const TransactionResult& result) {
  // Send Changes keeps the ledger itself; Compare with Encoder reads into a
  // copy, which the window notes as a Read All (AppContext::EncoderRead).
  if (name == "Send Changes" || name == kCompareTransactionName) return;
  const NamedStep named = LedgerStepOf(name, at_start);
  // Only the index sign decides; the kOther step with index 0 from "Make Active" is still noted.
  if (named.index < 0) {
    // Something went out that the record cannot follow.
    if (result.status != TransactionStatus::kRefused) ledger.Clear();
    return;
  }
  NoteTransaction(ledger, session, result, named.step, named.index);
}

}  // namespace corvex
