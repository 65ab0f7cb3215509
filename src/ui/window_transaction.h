#pragma once
// What a transaction of the window is: its kind and the page, day or entry
// it works on. The window records, confirms and reports a transaction by
// this descriptor; its caption ("Read PSN", "Send Radiotext entry 7") is
// only what the status bar shows, so a caption may change without changing
// what a transaction means to the record of the encoder.

#include <cstdint>
#include <string>

namespace corvex {

enum class LiveSwitch : int;

struct WindowTransaction {
  enum class Kind : std::uint8_t {
    kReadAll,
    kSendAll,
    kSendChanges,
    kCompare,  // Connection > Compare with Encoder
    kReadBasic,
    kSendBasic,
    kReadPsn,  // index: the PS page
    kSendPsn,
    kMakeActive,    // index: the PS page made active
    kReadSchedule,  // index: the schedule day
    kSendSchedule,
    kReadRadioText,
    kSendRadioText,
    kReadRadioTextEntry,  // index: the RadioText entry (0-based)
    kSendRadioTextEntry,
    kTrafficAnnouncement,  // the live switches
    kClockSwitch,
    kRadioTextSwitch,
  };
  Kind kind = Kind::kReadAll;
  int index = 0;  // the page, day or entry; 0 where the kind has none
  friend bool operator==(const WindowTransaction&, const WindowTransaction&) = default;
};

// The transaction of a live switch.
WindowTransaction LiveTransaction(LiveSwitch which);

// What the status bar calls the transaction: "Read PSN", "Send Radiotext
// entry 7", "Clock".
std::string Caption(const WindowTransaction& transaction);

// Whether the transaction reads from the encoder into the settings (Compare
// with Encoder reads into a copy and is none).
bool IsRead(WindowTransaction::Kind kind);

}  // namespace corvex
