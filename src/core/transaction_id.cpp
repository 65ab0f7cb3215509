/*
 * Maps a transaction's kind and 0-based index to the checks and texts every program shares.
 * TransactionKindOf turns a wire number back into a kind, HasValidIndex checks the index against
 * that kind, and IsLive, IsRead and Writes sort kinds into classes. Three naming functions build
 * on each other: Caption overrides a few kinds and otherwise falls back to OperationName, and
 * ServiceName takes OperationName and adds a switch's new state.
 */
#include "core/transaction_id.h"

#include "core/config.h"
#include "core/limits.h"

namespace corvex {

namespace {

using Kind = TransactionKind;

// Index 2 is shown as "3", so a 0-based page reads as in "Read PSN page 3".
std::string Number(int index) { return std::to_string(index + 1); }

// A day outside the valid range gives an empty name rather than reading past the end of kDayNames.
std::string DayName(int day) {
  return IsValidDay(day) ? std::string(kDayNames[static_cast<std::size_t>(day)]) : std::string();
}

}  // namespace

// The enum's numbers run 0..kLastTransactionKind without gaps, so the cast is enough; 26 and above
// give nothing.
std::optional<TransactionKind> TransactionKindOf(std::uint8_t number) {
  if (number > kLastTransactionKind) return std::nullopt;
  return static_cast<TransactionKind>(number);
}

// Every kind not listed here takes no page, day or entry, so only index 0 passes for it.
bool HasValidIndex(const TransactionId& id) {
  switch (id.kind) {
    case Kind::kReadPsn:
    case Kind::kSendPsn:
    case Kind::kMakeActive:
    case Kind::kFeedPsPage:
      return IsValidPage(id.index);
    case Kind::kReadSchedule:
    case Kind::kSendSchedule:
      return IsValidDay(id.index);
    case Kind::kReadRadioTextEntry:
    case Kind::kSendRadioTextEntry:
    case Kind::kFeedEntry:
      return id.index >= 0 && id.index < kRadioTextEntries;
    default:
      return id.index == 0;
  }
}

// Three switches and the feed's entry write; kFeedPsPage is not in this list.
bool IsLive(TransactionKind kind) {
  return kind == Kind::kTrafficAnnouncement || kind == Kind::kClockSwitch ||
         kind == Kind::kRadioTextSwitch || kind == Kind::kFeedEntry;
}

// kCompare reads into a copy and is left out, as are all the fleet kinds.
bool IsRead(TransactionKind kind) {
  return kind == Kind::kReadAll || kind == Kind::kReadBasic || kind == Kind::kReadPsn ||
         kind == Kind::kReadSchedule || kind == Kind::kReadRadioText ||
         kind == Kind::kReadRadioTextEntry;
}

// Each enumerator is named and there is no default, so a new kind has to be placed on one side or
// the other.
bool Writes(TransactionKind kind) {
  switch (kind) {
    case Kind::kSendAll:
    case Kind::kSendChanges:
    case Kind::kSendBasic:
    case Kind::kSendPsn:
    case Kind::kMakeActive:
    case Kind::kSendSchedule:
    case Kind::kSendRadioText:
    case Kind::kSendRadioTextEntry:
    case Kind::kTrafficAnnouncement:
    case Kind::kClockSwitch:
    case Kind::kRadioTextSwitch:
    case Kind::kFeedEntry:
    case Kind::kFleetSendAll:
    case Kind::kFeedPsPage:
      return true;
    case Kind::kOther:
    case Kind::kCheck:
    case Kind::kReadAll:
    case Kind::kCompare:
    case Kind::kReadBasic:
    case Kind::kReadPsn:
    case Kind::kReadSchedule:
    case Kind::kReadRadioText:
    case Kind::kReadRadioTextEntry:
    case Kind::kFleetCheck:
    case Kind::kFleetDiff:
    case Kind::kFleetReadAll:
      break;
  }
  return false;
}

// The status bar drops the page and day (for example "Read PSN") and shortens the switches' names;
// every other kind uses OperationName.
std::string Caption(const TransactionId& id) {
  switch (id.kind) {
    case Kind::kCompare:
      return "Compare with Encoder";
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
    case Kind::kClockSwitch:
      return "Clock";
    case Kind::kRadioTextSwitch:
      return "Radiotext";
    default:
      return OperationName(id);
  }
}

std::string OperationName(const TransactionId& id) {
  switch (id.kind) {
    case Kind::kOther:
      return {};
    case Kind::kCheck:
      return "Check";
    case Kind::kReadAll:
      return "Read All";
    case Kind::kSendAll:
      return "Send All";
    case Kind::kSendChanges:
      return "Send Changes";
    case Kind::kCompare:
      return "Compare";
    case Kind::kReadBasic:
      return "Read Basic";
    case Kind::kSendBasic:
      return "Send Basic";
    case Kind::kReadPsn:
      return "Read PSN page " + Number(id.index);
    case Kind::kSendPsn:
      return "Send PSN page " + Number(id.index);
    case Kind::kMakeActive:
      return "Activate page " + Number(id.index);
    case Kind::kReadSchedule:
      // An invalid day leaves out the day's name instead of adding an empty one.
      return IsValidDay(id.index) ? "Read Schedule " + DayName(id.index) : "Read Schedule";
    case Kind::kSendSchedule:
      return IsValidDay(id.index) ? "Send Schedule " + DayName(id.index) : "Send Schedule";
    case Kind::kReadRadioText:
      return "Read Radiotext";
    case Kind::kSendRadioText:
      return "Send Radiotext";
    case Kind::kReadRadioTextEntry:
      return "Read Radiotext entry " + Number(id.index);
    case Kind::kSendRadioTextEntry:
      return "Send Radiotext entry " + Number(id.index);
    case Kind::kTrafficAnnouncement:
      return "Traffic announcement";
    case Kind::kClockSwitch:
      return "Clock enable";
    case Kind::kRadioTextSwitch:
      return "RadioText enable";
    case Kind::kFeedEntry:
      return "feed, Radiotext entry " + Number(id.index);
    case Kind::kFleetCheck:
      return "fleet check";
    case Kind::kFleetDiff:
      return "fleet diff";
    case Kind::kFleetSendAll:
      return "fleet send-all";
    case Kind::kFleetReadAll:
      return "fleet read-all";
    case Kind::kFeedPsPage:
      return "feed, PS page " + Number(id.index);
  }
  // Reached only for a value outside the enum, such as a byte cast without TransactionKindOf.
  return {};
}

// kOther's empty name becomes "transaction". With on true, a TA gives "Traffic announcement on".
std::string ServiceName(const TransactionId& id) {
  std::string name = OperationName(id);
  if (name.empty()) return "transaction";
  // kFeedEntry is live but is not a switch, so it gets no on or off and stays "feed, Radiotext
  // entry N".
  if (IsLive(id) && id.kind != Kind::kFeedEntry) name += id.on ? " on" : " off";
  return name;
}

}  // namespace corvex
