#pragma once
// What a transaction with the encoder is, as every program names it: the
// window, the command line, a fleet's sites, the record of what the encoder
// holds and the station service's queue, log and wire. A kind and the page,
// day or entry it works on, never a caption parsed back: the texts each
// program shows are made from it here, once.

#include <cstdint>
#include <optional>
#include <string>

namespace corvex {

// The numbers travel on the station service's wire: a kind keeps its number.
enum class TransactionKind : std::uint8_t {
  kOther = 0,  // a transaction the service cannot name (a client it does not know)
  kCheck = 1,  // the link check and connect alone
  kReadAll = 2,
  kSendAll = 3,
  kSendChanges = 4,
  kCompare = 5,  // Compare with Encoder, `corvex-cli diff`: a Read All into a copy
  kReadBasic = 6,
  kSendBasic = 7,
  kReadPsn = 8,  // index: the PS page
  kSendPsn = 9,
  kMakeActive = 10,    // index: the PS page made active
  kReadSchedule = 11,  // index: the schedule day
  kSendSchedule = 12,
  kReadRadioText = 13,
  kSendRadioText = 14,
  kReadRadioTextEntry = 15,  // index: the RadioText entry (0-based)
  kSendRadioTextEntry = 16,
  kTrafficAnnouncement = 17,  // the live switches: `on` says which way
  kClockSwitch = 18,
  kRadioTextSwitch = 19,
  kFeedEntry = 20,   // the live feed's write of its entry (index)
  kFleetCheck = 21,  // a fleet's action at one site
  kFleetDiff = 22,
  kFleetSendAll = 23,
  kFleetReadAll = 24,
  kFeedPsPage = 25,  // the live feed's text scrolled through a PS page (index)
};
inline constexpr std::uint8_t kLastTransactionKind = 25;

struct TransactionId {
  TransactionKind kind = TransactionKind::kOther;
  int index = 0;    // the page, day or entry; 0 where the kind has none
  bool on = false;  // a live switch's new state
  friend bool operator==(const TransactionId&, const TransactionId&) = default;
};

// The kind that the number names, or nothing for a number no kind has.
std::optional<TransactionKind> TransactionKindOf(std::uint8_t number);

// Whether the page, day or entry is one the kind can have (0 for the kinds
// without one).
bool HasValidIndex(const TransactionId& id);

// A live transaction: a switch (TA, clock enable, RadioText enable) or the
// live feed's write of its own entry. It acts on air at once and goes
// between two frames of another program's transaction.
bool IsLive(TransactionKind kind);
inline bool IsLive(const TransactionId& id) { return IsLive(id.kind); }

// Whether it reads from the encoder into the settings (Compare reads into a
// copy and is none).
bool IsRead(TransactionKind kind);

// Whether it writes to the encoder: a send, Make Active, a live switch, the
// feed's writes. (A client the service does not know, kOther, may do
// either: its frames tell.)
bool Writes(TransactionKind kind);

// What the window's status bar calls it: "Read PSN", "Send Radiotext entry
// 7", "Make Active", "Traffic announcement", "Compare with Encoder".
std::string Caption(const TransactionId& id);

// What the command line calls it in its messages: "Read PSN page 3",
// "Activate page 3", "Clock enable", "Compare".
std::string OperationName(const TransactionId& id);

// What the station service's queue, log and status call it: the command
// line's name, a live switch with its new state ("Traffic announcement on"),
// the feed's entry ("feed, Radiotext entry 1"), a fleet's action ("fleet
// send-all").
std::string ServiceName(const TransactionId& id);

}  // namespace corvex
